#pragma once
// The zoom tool's rubber rectangle: at the release it posts the zoom that
// fits the rectangle into the view, or the view into it when zooming out.

#include "ARectTracker.h"

class AZoomTrack : public ARectTracker {
public:
    AZoomTrack(int16_t number, ACommandHandler* handler, bool undoable, bool changesTarget, ALayer* view,
               const AScreenPoint& start, bool zoomOut);

    void Do() override;

private:
    bool zoomOut = false;
};
