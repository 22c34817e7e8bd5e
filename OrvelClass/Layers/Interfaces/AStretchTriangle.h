#pragma once
// Builds a triangle in three steps: press at the first corner, drag to the
// second and release, press at the third. Each step is validated; a refused
// step marks the area drawn so far for redrawing and ends tracking with
// nothing executed. Subclasses build the element in Do and add their own
// checks to ValidateStep, calling this one first.

#include "ARubberLineTracker.h"

class AStretchTriangle : public ARubberLineTracker {
public:
    // Holds the view's lock.
    virtual void InitTriangle(ALayer* view, const AScreenPoint& press, bool undoable, bool changesTarget);
    // Raises a failure when the step is refused: state 2 when the second
    // corner is the first, state 3 when the three corners lie on one line.
    virtual void ValidateStep(int32_t state);

    bool IsTrackingDone() override;
    void DrawFeedback(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous,
                      const AScreenPoint& current, int32_t changed, int32_t draw) override;
    ACommand* TrackMouse(int32_t phase, AScreenPoint* anchor, AScreenPoint* previous, AScreenPoint* current,
                         int32_t changed) override;
    void DrawTrace(AInterfaceObject* view) override;
    void RedrawFeedback(ALayerView* layer, const AScreenRect& rect) override;

    int32_t GetState() const { return state; }
    const AScreenPoint& GetCorner(int32_t index) const { return corners[index]; }
    bool IsFinished() const { return finished; }
    bool HasFailed() const { return failed; }

private:
    void TakeStep(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& current);
    // The screen area drawn up to the refused state.
    AScreenRect FailedArea() const;

    int32_t state = 0;
    AScreenPoint corners[3];
    bool secondPlaced = false;
    bool finished = false;
    bool failed = false;
    bool drawnSecondPlaced = false;
};
