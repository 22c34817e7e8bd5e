#pragma once
// A mesh layer whose screen is the world scaled by 10, y downwards, drawing
// into a given widget, with icons and a colour scale of the test's choosing.
#include <cmath>
#include <map>

#include "AColorHandle.h"
#include "AMeshLayer.h"
#include "TestView.h"

class TestMeshView : public AMeshLayer {
public:
    AScreenPoint WorldToScreen(const APoint& p) override
    {
        return AScreenPoint{int32_t(std::lround(p.x * 10)), int32_t(std::lround(-p.y * 10))};
    }
    APoint ScreenToWorld(const AScreenPoint& p) override { return APoint(p.x / 10.0, -p.y / 10.0); }
    int32_t IsActive() override { return active; }
    AScaleManager* GetScaleManager() override { return &scale; }
    RES_Obj GetToolkitWidget() override { return widget; }
    RES_Obj GetIcon(int32_t number) override { return icons.count(number) ? icons[number] : nullptr; }
    void SetDrawingComplete(bool complete) override { drawingComplete = complete; }
    bool IsColorScaleShown() override { return colorExpression != nullptr; }
    AExpression* GetColorExpression() override { return colorExpression; }
    AColorHandle* GetColorForValue(const GeneralValue& value) override
    {
        return GetColorIndex(value) >= 0 ? &classColor : nullptr;
    }

    int32_t active = 1;
    TestScale scale;
    RES_Obj widget = nullptr;
    std::map<int32_t, RES_Obj> icons;
    bool drawingComplete = true;
    AExpression* colorExpression = nullptr;
    AColorHandle classColor;
};
