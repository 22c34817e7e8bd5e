// An information layer in a scroller window for the tests of drawn contours:
// a scale of one world unit per point, a value colour and an icon the test
// switches on, and the layer's redraw requests and recorded drawing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AColorHandle.h"
#include "ACommandHandler.h"
#include "AContourLayer.h"
#include "AContourResources.h"
#include "AExpression.h"
#include "AGeographicFamily.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "AIconHandle.h"
#include "ALayerInfo.h"
#include "ARealType.h"
#include "AScaleManager.h"
#include "AScroller.h"
#include "ASOverView.h"
#include "AWindow.h"
#include "DRAW.h"
#include "Driver.h"
#include "RLIB.h"
#include "ResourceText.h"

// SetUp finds the widgets, the colour and the icon by the names given here, so a name changed here
// must change there too. The scroller's box of 400 by 300 has the size of the drawing rectangle
// set on the scale.
inline const char* kContourViewResources = R"(
module ContourViewMod
  window wContours
    box 0 0 420 320
    label "Contours"
    object SArea A*Scroller
      box 0 0 400 300
    end
    object SOver A*SOver
      box 0 302 100 16
    end
  end
  icon Flag 16 12
  color Value 65535 0 0
end
)";

// Answers the questions the contour layer asks about colours and icons from public fields, so a
// test switches a feature on by setting a field.
class TestContourLayer : public AContourLayer {
public:
    TestContourLayer(ACommandHandler* owner, AInterfaceObject* parent)
        : AContourLayer(owner, parent, AScreenPoint{}, String("Information"), nullptr)
    {}
    bool IsColorScaleShown() override { return colorsShown; }
    AExpression* GetColorExpression() override { return colorExpression; }
    // Null means no colour and is the answer for an invalid value even when the colour is switched
    // on. The handle returned is the layer's own member, not a new object.
    AColorHandle* GetColorForValue(const GeneralValue& value) override
    {
        return value.IsValid() && withValueColor ? &valueColor : nullptr;
    }
    void CreateFamily() override
    {
        if (domain && family_ == nullptr)
            family_ = A_NEW AGeographicFamily(this);
        // Runs in both cases. With domain set, the base method finds the family already in place.
        AContourLayer::CreateFamily();
    }
    // Each positive number gives the same icon, so tests see whether an icon is drawn but not
    // which number asked for it. Zero and below mean no icon.
    RES_Obj GetIcon(int32_t number) override { return number > 0 ? icon.GetIcon() : nullptr; }
    // The rectangle is recorded and then passed on, so the redraw still takes place.
    void InvalidateViewRect(const AScreenRect& rect) override
    {
        invalidated.push_back(rect);
        AContourLayer::InvalidateViewRect(rect);
    }
    // Flashing waits for the clock, which the tests hold still.
    void FlashPosition(const APoint& point) override { flashed.push_back(point); }

    // Set before the family is first needed.
    bool domain = false;
    bool colorsShown = false;
    bool withValueColor = false;
    AExpression* colorExpression = nullptr;
    AColorHandle valueColor;
    AIconHandle icon;
    // Grows with each request. SetUp clears the recorded drawing but not this list, so requests
    // made during set-up may still be in it.
    std::vector<AScreenRect> invalidated;
    std::vector<APoint> flashed;
};

class ContourViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library and the resource text are loaded first, because the window is built from the
        // module they bring in.
        ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
        ASSERT_EQ(LoadResourceText("ContourViewTest", kContourViewResources), 1) << RLIB_GetLastError();
        AContourResources::Load();
        window = A_NEW AWindow(nullptr, nullptr, 0, "ContourViewMod", "wContours");
        scroller = dynamic_cast<AScroller*>(window->FindWidget("A*Scroller"));
        ASSERT_NE(scroller, nullptr);
        // As the document links them, before the window opens.
        overview = dynamic_cast<ASOverView*>(window->FindWidget("A*SOver"));
        ASSERT_NE(overview, nullptr);
        overview->LinkScroller(scroller);
        window->Open();
        window->Show();
        layer = A_NEW TestContourLayer(&handler, scroller);
        ASSERT_EQ(scale.SetScaleAndUnits(2, -1, 2, 6, 1.0, 72.0), 1);
        // The scale is filled in before the layer gets it, and the scroll area is fitted only once
        // the layer has a scale.
        ASSERT_EQ(scale.SetDrawingRect(ARect(0, 0, 400, 300)), 1);
        layer->SetScaleManager(&scale);
        layer->SetActive(1);
        scroller->FitScrollArea(nullptr);
        layer->valueColor = AColorHandle(String("ContourViewMod"), String("Value"));
        layer->icon = AIconHandle(String("ContourViewMod"), String("Flag"));
        // Work left over from opening the window is finished first, then the clock is set and the
        // drawing cleared, so a test starts with an empty record.
        driver.RunUntilIdle();
        driver.SetClock(1000000);
        driver.ClearDrawing(window->GetToolkitWindow());
    }
    // The last command is committed while the window and the layer still exist, and resources are
    // unloaded only after the window has closed.
    void TearDown() override
    {
        handler.CommitLastCommand();
        window->Close(false);
        RLIB_UnloadAll();
    }
    // The layer's parameter, named "Head", with the expression text.
    AExpression* AddHead(const char* text)
    {
        layer->GetLayerInfo()->SetParameterName(ALayerInfo::kAllKinds, String("Head"), 0);
        AExpression* expression = layer->GetParameterExpression(AGraphicContourFamily::kContourParameter, 0);
        expression->SetText(String(text));
        // Brings the family's value table in line with the layer's parameters, so values can be
        // stored under the new head.
        layer->SyncFamilyKeys(nullptr);
        return expression;
    }
    // Goes through the layer, not straight to the family as the family tests do, so the layer's
    // own handling of a new contour is part of the test.
    AGraphicContour* Add(const APointList& points, const char* name = "")
    {
        AGraphicContour* contour = layer->CreateContour(points);
        contour->SetName(String(name));
        layer->AddContour(contour);
        return contour;
    }
    AGraphicContourFamily& Family() { return *layer->GetFamily(); }
    AScreenPoint Screen(double x, double y) { return layer->WorldToScreen(APoint(x, y)); }
    // Holds the calls recorded since the last clearing.
    const std::vector<DrawCall>& Drawing() { return driver.Drawing(window->GetToolkitWindow()); }
    void ClearDrawing() { driver.ClearDrawing(window->GetToolkitWindow()); }

    // Declared first, so it is built before the other members and destroyed after them.
    Driver driver;
    AWindow* window = nullptr;
    AScroller* scroller = nullptr;
    ASOverView* overview = nullptr;
    TestContourLayer* layer = nullptr;
    AScaleManager scale;
    ACommandHandler handler;
};

inline APointList Points(std::initializer_list<APoint> points)
{
    APointList list;
    for (const APoint& p : points)
        list.Append(p);
    return list;
}

// The first point is repeated at the end, which closes the ring.
inline APointList Square(double x, double y, double size)
{
    return Points({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}, {x, y}});
}
