/*
 * Lets the user drag a rectangle and then posts an AZoomCommand with it, in the direction given to
 * the constructor.
 */
#include "AZoomTrack.h"

#include "ALayer.h"
#include "AZoomCommand.h"

AZoomTrack::AZoomTrack(int16_t number, ACommandHandler* handler, bool undoable, bool changesTarget, ALayer* view,
                       const AScreenPoint& start, bool out)
    : ARectTracker(number, handler, undoable, changesTarget, view, start), zoomOut(out)
{}

void AZoomTrack::Do()
{
    if (ALayer* view = GetLayer())
        view->PostCommand(A_NEW AZoomCommand(view, GetTrackedRect(), zoomOut));
}
