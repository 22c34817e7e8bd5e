/*
 * Selects the parts inside a freehand lasso. The base tracker records the path; Do closes it,
 * converts it to world coordinates and gives the handler both forms with their bounds, then posts
 * a selection command.
 */
#include "ALassoSelectTracker.h"

#include "AInteractionHandler.h"
#include "ALayer.h"
#include "APointList.h"
#include "ASelectionCommand.h"

namespace {
constexpr int32_t kSmallestLasso = 3;
} // namespace

ALassoSelectTracker::ALassoSelectTracker(ALayer* layer, const AScreenPoint& press, bool extendSelection,
                                         AInteractionHandler* handler, int32_t code)
    : ALassoTracker(layer, press, false, false), extend(extendSelection), interaction(handler), partCode(code)
{}

void ALassoSelectTracker::Do()
{
    YBlock<AScreenPoint> path = GetPath();
    // Fewer than three points enclose no area, so the selection stays as it was.
    if (path.Count() < kSmallestLasso || !interaction)
        return;
    // Closes the polygon on the local copy; the tracker's own path stays open.
    if (!(path.Last() == path.At(0)))
        path.InsertAt(path.At(0), -1);
    ALayer* layer = GetLayer();
    APointList world(path.Count());
    for (int32_t i = 0; i < path.Count(); ++i)
        world.Append(layer->ScreenToWorld(path.At(i)));
    const ARect worldRect = world.GetBounds();
    const AScreenRect screenRect = layer->WorldRectToScreen(worldRect);
    // Created before the selection is touched and posted after it has changed, the same order as
    // for Select All in ALayer.
    ASelectionCommand* selection = A_NEW ASelectionCommand(layer, interaction);
    if (!extend)
        interaction->DeselectAllParts(layer, partCode);
    interaction->SelectPartsInPolygon(layer, path, world, screenRect, worldRect, extend ? 1 : 0, partCode);
    layer->PostCommand(selection);
}
