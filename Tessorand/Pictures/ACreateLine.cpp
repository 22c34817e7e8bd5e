/*
 * Turns a rubber-line drag into a two-point polygon; the placement object carries out the placing,
 * undo and redo.
 */
#include "ACreateLine.h"

#include <cstdlib>

#include "APictLayer.h"
#include "APictPolygon.h"
#include "APictRectTracker.h"
#include "APointList.h"

ACreateLine::ACreateLine(APictLayer* layer, const AScreenPoint& start) : fLayer(layer), fPlacement(layer)
{
    InitRubberLine(layer, start, true, true);
}

void ACreateLine::Do()
{
    const AScreenPoint& a = GetAnchor();
    const AScreenPoint& b = GetCurrent();
    // Only a drag short on both axes is dropped, so a long horizontal or vertical line still
    // counts. Nothing has been allocated or placed by then.
    if (std::llabs(int64_t(b.x) - a.x) < APictRectTracker::kMinDrag &&
        std::llabs(int64_t(b.y) - a.y) < APictRectTracker::kMinDrag)
        return;
    APointList points(2);
    points.Append(fLayer->ScreenToWorld(a));
    points.Append(fLayer->ScreenToWorld(b));
    fPlacement.Place(A_NEW APictPolygon(points));
}

void ACreateLine::Undo()
{
    fPlacement.Undo();
}

void ACreateLine::Redo()
{
    fPlacement.Redo();
}

String ACreateLine::GetName()
{
    return String("Create Line");
}
