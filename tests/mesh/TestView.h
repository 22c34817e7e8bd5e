#pragma once
// A layer whose screen is the world scaled by 10, y downwards: enough of a view
// for screen positions, boxes and hit tests.
#include <cmath>

#include "ALayer.h"
#include "AScaleManager.h"

// A pick tolerance of one world unit.
class TestScale : public AScaleManager {
public:
    double GetPickTolerance() override { return 1.0; }
};

class TestView : public ALayer {
public:
    AScreenPoint WorldToScreen(const APoint& p) override
    {
        return AScreenPoint{int32_t(std::lround(p.x * 10)), int32_t(std::lround(-p.y * 10))};
    }
    APoint ScreenToWorld(const AScreenPoint& p) override { return APoint(p.x / 10.0, -p.y / 10.0); }
    int32_t IsActive() override { return active; }
    AScaleManager* GetScaleManager() override { return &scale; }

    int32_t active = 1;
    TestScale scale;
};
