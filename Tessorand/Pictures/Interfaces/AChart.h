#pragma once

#include "AChartBase.h"

// The chart of a picture layer. Its toolkit widget would draw itself, so the
// chart draws nothing. Stored under "ChVB".
class AChart : public AChartBase {
public:
    AChart() = default;

    void Draw(ALayer* view, bool inactive) override;

    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();
};
