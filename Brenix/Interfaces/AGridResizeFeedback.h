#pragma once

#include <cstdint>

#include "ACellOverrideValues.h"
#include "ADragFeedback.h"
#include "ARect.h"
#include "YBlock.h"

class AGraphicGrid;
class AGridLayer;

// The drag of a grid's corner handle: the grid is resized to the rectangle
// between the moved corner and the opposite one, and every stored block value
// goes. Its undo puts back the shape and the values.
class AGridResizeFeedback : public ADragFeedback {
public:
    AGridResizeFeedback(AGridLayer* view, AGraphicGrid* grid, int32_t partCode, const AScreenPoint& start);

    void DrawFeedback(ALayerView* view, AInteractionHandler* handler, const AScreenPoint& displacement) override;
    void GetFeedbackRect(AScreenRect* out, ALayerView* view, AInteractionHandler* handler) override;
    void Apply(ALayerView* view, AInteractionHandler* handler, const AScreenPoint& displacement, const APoint& world,
               int32_t undo) override;

private:
    AGraphicGrid* fGrid;
    APoint fMoving;
    APoint fFixed;
    AScreenPoint fFixedOnScreen;
    AScreenPoint fStart;
    int32_t fPartCode;
    // What the resize replaced.
    bool fSaved = false;
    ARect fRect;
    YBlock<double> fColumns;
    YBlock<double> fRows;
    ACellOverrideValues fValues;
};
