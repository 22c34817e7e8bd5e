#pragma once
// A picture layer for the tests: a layer on a headless widget whose scale
// shows one world unit as one pixel (x to the right, y down unless a test
// changes the orientation), a redraw recorder, and the recorded drawing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AInterfaceObject.h"
#include "ALayer.h"
#include "APointList.h"
#include "AScaleManager.h"
#include "DRAW.h"
#include "Driver.h"
#include "RLIB.h"
#include "ResourceText.h"
#include "WIN.h"

inline const char* const kPictureModule = R"(module Pictures
  window wCanvas
    box 0 0 420 320
    label "Canvas"
    object Wgt View*Wgt
      box 0 0 400 300
    end
  end
end
)";

// Draws into a toolkit widget and records the redraw requests of its children.
class PictureHost : public AInterfaceObject {
public:
    RES_Obj GetToolkitWidget() override { return widget; }
    void PropagateInvalidate(const AScreenRect16& rect) override { invalidated.push_back(rect); }

    RES_Obj widget = nullptr;
    std::vector<AScreenRect16> invalidated;
};

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(LoadResourceText("Pictures", kPictureModule), 1) << RLIB_GetLastError();
        window = WIN_Load("Pictures", "wCanvas");
        WIN_Init(window);
        WIN_Show(window);
        driver->RunUntilIdle();
        host.widget = RES_FindChild(window, "View*Wgt");
        layer = A_NEW ALayer(nullptr, &host, AScreenPoint{}, String("Maps"), nullptr);
        layer->SetScaleManager(&scale);
        SetOrientation(2, -1);
        layer->SetActive(1);
        driver->ClearDrawing(window);
    }
    void TearDown() override
    {
        host.RemoveChild(layer);
        delete layer;
        driver.reset();
        VGM_LibExit();
    }
    // One point per world unit, the drawing from (0, 0) to (400, 300).
    void SetOrientation(int32_t x, int32_t y)
    {
        ASSERT_EQ(scale.SetScaleAndUnits(x, y, 2, 6, 1.0, 72.0), 1);
        ASSERT_EQ(scale.SetDrawingRect(ARect(0, 0, 400, 300)), 1);
    }
    const std::vector<DrawCall>& Drawing() { return driver->Drawing(window); }
    std::vector<DrawCall> Calls(const std::string& name)
    {
        std::vector<DrawCall> calls;
        for (const DrawCall& c : Drawing())
            if (c.call == name)
                calls.push_back(c);
        return calls;
    }
    void ClearDrawing() { driver->ClearDrawing(window); }
    double Tolerance() { return scale.GetTickPixels(); }

    std::unique_ptr<Driver> driver = std::make_unique<Driver>();
    RES_Obj window = nullptr;
    AScaleManager scale;
    PictureHost host;
    ALayer* layer = nullptr;
};

inline APointList Points(std::initializer_list<APoint> points)
{
    APointList list;
    for (const APoint& p : points)
        list.Append(p);
    return list;
}
