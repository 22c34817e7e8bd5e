/*
 * Helpers for drawing meshes: box arithmetic for collecting screen areas, and two questions put to
 * the view, each of which finds its layer by a dynamic cast and so accepts a view that is no
 * layer.
 */
#include "MeshDrawing.h"

#include <algorithm>

#include "ALayer.h"
#include "AMeshLayer.h"
#include "BreakState.h"

void UniteMeshBox(AScreenRect& into, const AScreenRect& other)
{
    // Either side being zero counts as empty, so a cleared box takes the first box whole instead
    // of stretching to its own origin.
    if (into.width == 0 || into.height == 0) {
        into = other;
        return;
    }
    if (other.width <= 0 || other.height <= 0)
        return;
    // Far edges are taken before x and y change: x 10, width 5 with x 2, width 4 gives right 15, x
    // 2, width 13.
    int64_t right = std::max(int64_t(into.x) + into.width, int64_t(other.x) + other.width);
    int64_t bottom = std::max(int64_t(into.y) + into.height, int64_t(other.y) + other.height);
    into.x = std::min(into.x, other.x);
    into.y = std::min(into.y, other.y);
    into.width = int32_t(right - into.x);
    into.height = int32_t(bottom - into.y);
}

AScreenRect GrowMeshBox(const AScreenRect& box, int32_t n)
{
    return AScreenRect{box.x - n, box.y - n, box.width + 2 * n, box.height + 2 * n};
}

bool IsMeshViewDimmed(ALayerView* view)
{
    ALayer* layer = dynamic_cast<ALayer*>(view);
    return layer != nullptr && !layer->IsActive();
}

bool TakeMeshDrawingBreak(ALayerView* view)
{
    if (!IsBreakRequested())
        return false;
    // Disabling drops the request; the previous setting comes back.
    SetBreakEnabled(SetBreakEnabled(false));
    if (AMeshLayer* layer = dynamic_cast<AMeshLayer*>(view))
        layer->SetDrawingComplete(false);
    return true;
}
