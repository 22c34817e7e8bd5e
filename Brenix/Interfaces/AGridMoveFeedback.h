#pragma once

#include "ADragFeedback.h"

// The drag of a whole grid by its border or its lever.
class AGridMoveFeedback : public ADragFeedback {
public:
    void DrawFeedback(ALayerView* view, AInteractionHandler* handler, const AScreenPoint& displacement) override;
    void GetFeedbackRect(AScreenRect* out, ALayerView* view, AInteractionHandler* handler) override;
    // Moves the grid by the world displacement; the drag's undo passes it negated.
    void Apply(ALayerView* view, AInteractionHandler* handler, const AScreenPoint& displacement, const APoint& world,
               int32_t undo) override;
};
