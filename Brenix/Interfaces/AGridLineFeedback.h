#pragma once

#include <cstdint>

#include "ADragFeedback.h"

class AGraphicGrid;
class AGridLayer;

// The drag of one interior grid line between its neighbours. The move is
// direct; the drag that carries it takes it back on undo.
class AGridLineFeedback : public ADragFeedback {
public:
    // The last interior line within 3 pixels of the point; none when there is none.
    AGridLineFeedback(AGridLayer* view, AGraphicGrid* grid, bool column, const AScreenPoint& point);

    bool HasLine() const { return fIndex != 0; }
    int32_t GetIndex() const { return fIndex; }

    void DrawFeedback(ALayerView* view, AInteractionHandler* handler, const AScreenPoint& displacement) override;
    void GetFeedbackRect(AScreenRect* out, ALayerView* view, AInteractionHandler* handler) override;
    // Beeps and leaves the line where the new place is not strictly between the limits.
    void Apply(ALayerView* view, AInteractionHandler* handler, const AScreenPoint& displacement, const APoint& world,
               int32_t undo) override;

private:
    int32_t Along(const AScreenPoint& displacement) const;
    bool WithinLimits(int32_t p) const { return p > fLimitLow && p < fLimitHigh; }

    AGraphicGrid* fGrid;
    bool fColumn;
    int32_t fIndex = 0;
    int32_t fStart = 0;
    double fOffset = 0;
    bool fMoved = false;
    int32_t fExtentStart = 0;
    int32_t fExtentEnd = 0;
    int32_t fLimitLow = 0;
    int32_t fLimitHigh = 0;
};
