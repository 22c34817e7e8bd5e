#pragma once
// Records the path the pointer draws while the button is held, in steps of
// more than 4 pixels, and draws it as it grows. At the release the path's
// screen area is marked for redrawing, so that the drawn lasso goes away.

#include "ATracker.h"
#include "YBlock.h"

class ALayer;

class ALassoTracker : public ATracker {
public:
    // Command number 0, the layer's document as handler and target; holds the
    // layer's lock.
    ALassoTracker(ALayer* layer, const AScreenPoint& press, bool undoable, bool changesTarget);

    virtual const YBlock<AScreenPoint>& GetPath();

    void DrawFeedback(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous,
                      const AScreenPoint& current, int32_t changed, int32_t draw) override;
    ACommand* TrackMouse(int32_t phase, AScreenPoint* anchor, AScreenPoint* previous, AScreenPoint* current,
                         int32_t changed) override;
    void DrawTrace(AInterfaceObject* view) override;
    void RedrawFeedback(ALayerView* layer, const AScreenRect& rect) override;

    ALayer* GetLayer() const { return layer; }
    // Smallest x and y; width and height the largest minus the smallest plus 1.
    static AScreenRect PathBounds(const YBlock<AScreenPoint>& path);

protected:
    // Draws the segment that the point at the index added to the trace.
    virtual void DrawAddedPoint(int32_t index);

private:
    ALayer* layer = nullptr;
    YBlock<AScreenPoint> path;
    AScreenPoint lastRecorded;
    AScreenPoint drawnLastRecorded;
    int32_t drawnCount = 0;
};
