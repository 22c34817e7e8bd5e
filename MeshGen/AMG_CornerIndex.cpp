/*
 * Chains the triangle corners that use the same point into one linked list per point, so that
 * replacing a point rewrites its own corners and skips the rest of the mesh.
 */
#include "AMG_CornerIndex.h"

#include "AMG_RunState.h"

#include <cstddef>

AMG_CornerIndex gAMG_CornerIndex;

void AMG_CornerIndex::Begin()
{
    const AMG_Triangle* triangles = AMG_Elements<AMG_Triangle>(gAMG.triangles);
    head_.assign(gAMG.pointCount, -1);
    next_.assign(static_cast<size_t>(gAMG.triangleCount) * 3, -1);
    // Pushing at the head from the last corner down leaves each list ascending; corner 7 is entry
    // 1 of triangle 2.
    for (int32_t corner = gAMG.triangleCount * 3 - 1; corner >= 0; --corner) {
        const int32_t point = triangles[corner / 3].points[corner % 3];
        next_[corner] = head_[point];
        head_[point] = corner;
    }
    on_ = true;
}

void AMG_CornerIndex::End()
{
    on_ = false;
    head_ = {};
    next_ = {};
}

void AMG_CornerIndex::Replace(int32_t keep, int32_t drop)
{
    if (keep == drop || head_[drop] == -1)
        return;
    AMG_Triangle* triangles = AMG_Elements<AMG_Triangle>(gAMG.triangles);
    int32_t last = -1;
    for (int32_t corner = head_[drop]; corner != -1; corner = next_[corner]) {
        triangles[corner / 3].points[corner % 3] = keep;
        last = corner;
    }
    // The whole list of drop goes in front of keep's.
    next_[last] = head_[keep];
    head_[keep] = head_[drop];
    head_[drop] = -1;
}
