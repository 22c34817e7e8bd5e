#pragma once
// The shape-creation base: stretches a rubber line from an anchor to the
// pointer and, while Shift is held, snaps the pointer to the nearest multiple
// of an angle about the anchor, keeping its distance.

#include "APenHandle.h"
#include "ATracker.h"

class ALayer;

class ARubberLineTracker : public ATracker {
public:
    // Command number 0, the view's document as handler and target.
    virtual void InitRubberLine(ALayer* view, const AScreenPoint& start, bool undoable, bool changesTarget);
    virtual APenHandle GetFeedbackPen();
    // Degrees.
    virtual double AngleStep();

    void ConstrainPoint(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous, AScreenPoint* current,
                        int32_t changed) override;
    void DrawFeedback(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous,
                      const AScreenPoint& current, int32_t changed, int32_t draw) override;
    ACommand* TrackMouse(int32_t phase, AScreenPoint* anchor, AScreenPoint* previous, AScreenPoint* current,
                         int32_t changed) override;

    ALayer* GetLayer() const { return layer; }

protected:
    // Moves the point to the nearest multiple of AngleStep about the centre.
    void SnapToAngle(const AScreenPoint& centre, AScreenPoint* point);
    // With the feedback pen.
    void DrawRubberLine(const AScreenPoint& from, const AScreenPoint& to);

private:
    ALayer* layer = nullptr;
};
