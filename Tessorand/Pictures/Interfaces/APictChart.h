#pragma once

#include "APictObject.h"

class AChart;

// A chart on a picture layer: a world rectangle and the chart it owns (none
// after reading a null reference). It is stored, selected and moved; the chart
// itself draws nothing. Stored under "Pcch".
class APictChart : public APictObject {
public:
    APictChart() = default;
    // Takes the chart.
    APictChart(const ARect& rect, AChart* chart);
    ~APictChart() override;

    const ARect& GetRect() const { return fRect; }
    AChart* GetChart() const { return fChart; }

    // In the rectangle grown by the tolerance, edges included.
    bool HitTest(ALayer* view, const AScreenPoint& screen, const APoint& world, double tolerance) override;
    void DrawShape(ALayer* view, bool inactive) override;
    // The rectangle and the chart's move together.
    void MoveBy(const AScreenPoint& screenOffset, const APoint& worldOffset) override;
    bool GetWorldBounds(ARect* out) override;
    void GetHitBounds(ALayerView* view, AScreenRect* out) override;

    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

private:
    ARect fRect;
    AChart* fChart = nullptr;
};
