#pragma once
// Stretches a rubber rectangle from the press point to the pointer; tracking
// ends at the release and the tracker itself is then executed. Subclasses act
// on the rectangle between the anchor and the current point in their Do.

#include "ATracker.h"

class ALayer;

class ARectTracker : public ATracker {
public:
    // The handler is also the command's target.
    ARectTracker(int16_t number, ACommandHandler* handler, bool undoable, bool changesTarget, ALayer* view,
                 const AScreenPoint& start);

    void DrawFeedback(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous,
                      const AScreenPoint& current, int32_t changed, int32_t draw) override;
    ACommand* TrackMouse(int32_t phase, AScreenPoint* anchor, AScreenPoint* previous, AScreenPoint* current,
                         int32_t changed) override;

    // Both corner pixels included, whichever way the rectangle was dragged.
    static AScreenRect Spanning(const AScreenPoint& a, const AScreenPoint& b);
    AScreenRect GetTrackedRect() const { return Spanning(GetAnchor(), GetCurrent()); }
    ALayer* GetLayer() const { return layer; }

private:
    ALayer* layer = nullptr;
};
