/*
 * Turns a finished drag into a new picture object and leaves adding, undo and redo to
 * APictPlacement.
 */
#include "APictRectTracker.h"

#include <cstdlib>

#include "APictLayer.h"

APictRectTracker::APictRectTracker(APictLayer* layer, const AScreenPoint& start)
    : ARectTracker(0, layer->GetOwner(), true, true, layer, start), fLayer(layer), fPlacement(layer)
{}

void APictRectTracker::Do()
{
    const AScreenPoint& anchor = GetAnchor();
    const AScreenPoint& current = GetCurrent();
    // Only the vertical distance decides; a shorter drag places nothing, which leaves Undo without
    // an object.
    if (std::llabs(int64_t(current.y) - anchor.y) < kMinDrag)
        return;
    fPlacement.Place(MakeObject(fLayer->ScreenToWorld(anchor), fLayer->ScreenToWorld(current)));
}

void APictRectTracker::Undo()
{
    fPlacement.Undo();
}

void APictRectTracker::Redo()
{
    fPlacement.Redo();
}
