/*
 * Holds the one global run record and the operations that act on it as a whole: reset, first
 * allocation, release and the move to raster coordinates. Storage is released in two groups, so
 * that points, triangles and node flags can outlive the chain, front, raster and contour arrays.
 * The shifts subtract gAMG.originX and gAMG.originY, which are set when the size raster is laid
 * out, so they belong after that and once per array.
 */
#include "AMG_RunState.h"

#include "AMG_Input.h"
#include "AProgressDialog.h"
#include "BreakState.h"

#include <cmath>

AMG_RunState gAMG;

bool AMG_TakesPart(int32_t c)
{
    return AMG_VertexCount(c) >= 2;
}

// Compares the first and last vertex exactly, so a tiny gap counts as open. An empty contour is
// open and a single vertex is closed.
bool AMG_IsClosedContour(int32_t c)
{
    const AMG_Vertex* v = AMG_ContourVertices(c);
    int32_t n = AMG_VertexCount(c);
    return n > 0 && v[n - 1].x == v[0].x && v[n - 1].y == v[0].y;
}

// Contour 0 adds its area and the later ones subtract theirs, whichever way each runs round. A
// closed outline square of side 2 gives twice = 4 + 4 + 0 = 8, hence 4; a hole of area 1 leaves 3.
double AMG_KeptDomainArea()
{
    double area = 0.0;
    for (int32_t c = 0; c < gAMG.contourCount; ++c) {
        if (!AMG_TakesPart(c) || !AMG_IsClosedContour(c))
            continue;
        const AMG_Vertex* v = AMG_ContourVertices(c);
        const int32_t n = AMG_VertexCount(c);
        // Taken about the first vertex: far from the origin the products would lose the area.
        double twice = 0.0;
        for (int32_t i = 1; i + 1 < n; ++i)
            twice += (v[i].x - v[0].x) * (v[i + 1].y - v[0].y) - (v[i + 1].x - v[0].x) * (v[i].y - v[0].y);
        area += c == 0 ? std::abs(twice) / 2 : -std::abs(twice) / 2;
    }
    return area;
}

void AMG_ResetState()
{
    gAMG = AMG_RunState();
}

int32_t AMG_InitArrays()
{
    gAMG.pointCount = 0;
    gAMG.liveFrontCount = 0;
    gAMG.triangleCount = 0;
    gAMG.twinCount = 0;
    gAMG.originX = 0.0;
    gAMG.originY = 0.0;
    bool ok = *AMG_NewArray(&gAMG.chain, sizeof(AMG_Vertex)) != nullptr;
    // ok stands last so that the remaining arrays are still created after an earlier one failed.
    ok = *AMG_NewArray(&gAMG.outline, sizeof(AMG_Vertex)) != nullptr && ok;
    ok = *AMG_NewArray(&gAMG.frontSlots, sizeof(int32_t)) != nullptr && ok;
    ok = *AMG_NewArray(&gAMG.runStarts, sizeof(int32_t)) != nullptr && ok;
    ok = *AMG_NewArray(&gAMG.points, sizeof(AMG_Point)) != nullptr && ok;
    ok = *AMG_NewArray(&gAMG.frontActive, sizeof(int32_t)) != nullptr && ok;
    ok = *AMG_NewArray(&gAMG.triangles, sizeof(AMG_Triangle)) != nullptr && ok;
    return ok ? kAMG_Ok : kAMG_Failed;
}

void AMG_FreeContourArrays()
{
    // The vertex arrays go first, because their handles are stored inside gAMG.contours.
    if (AMG_ArrayExists(gAMG.contours)) {
        for (int32_t c = 0; c < gAMG.contours.count; ++c)
            if (AMG_ArrayExists(AMG_ContourArray(c)))
                AMG_FreeArray(&AMG_ContourArray(c));
        AMG_FreeArray(&gAMG.contours);
    }
    if (AMG_ArrayExists(gAMG.vertexCounts))
        AMG_FreeArray(&gAMG.vertexCounts);
    gAMG.contourCount = 0;
}

void AMG_FreeWorkArrays()
{
    AMG_Array* arrays[] = {&gAMG.chain,       &gAMG.outline,     &gAMG.frontSlots, &gAMG.runStarts,
                           &gAMG.frontAngles, &gAMG.frontActive, &gAMG.twins,      &gAMG.connected,
                           &gAMG.cellFlags,   &gAMG.sizeRaster,  &gAMG.interior};
    for (AMG_Array* array : arrays)
        if (AMG_ArrayExists(*array))
            AMG_FreeArray(array);
    AMG_FreeContourArrays();
}

void AMG_FreeResultArrays()
{
    AMG_Array* arrays[] = {&gAMG.points, &gAMG.triangles, &gAMG.nodeFlags};
    for (AMG_Array* array : arrays)
        if (AMG_ArrayExists(*array))
            AMG_FreeArray(array);
}

void AMG_ShiftPointsToOrigin()
{
    AMG_Vertex* chain = AMG_Chain();
    for (int32_t i = 0; i < gAMG.chainCount; ++i) {
        chain[i].x -= gAMG.originX;
        chain[i].y -= gAMG.originY;
    }
    AMG_InteriorPoint* points = AMG_Elements<AMG_InteriorPoint>(gAMG.interior);
    for (int32_t i = 0; i < gAMG.interiorCount; ++i) {
        points[i].x -= gAMG.originX;
        points[i].y -= gAMG.originY;
    }
}

void AMG_ShiftContoursToOrigin()
{
    for (int32_t c = 0; c < gAMG.contourCount; ++c) {
        AMG_Vertex* v = AMG_ContourVertices(c);
        for (int32_t i = 0; i < AMG_VertexCount(c); ++i) {
            v[i].x -= gAMG.originX;
            v[i].y -= gAMG.originY;
        }
    }
}

// True means a stop was requested. The break is polled even when there is no input or progress
// dialog.
bool AMG_Progress(double value)
{
    const AMG_Input* input = AMG_GetInput();
    if (input != nullptr && input->progress != nullptr)
        input->progress->SetValue(value);
    return IsBreakRequested();
}
