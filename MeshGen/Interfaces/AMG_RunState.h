// The module state of one generator run: counters, raster geometry and working arrays.
#pragma once

#include "AMG_Array.h"
#include "AMG_Types.h"

#include <cstdint>

struct AMG_RunState {
    int32_t contourCount = 0;
    int32_t outlineCount = 0;
    int32_t chainCount = 0;
    int32_t twinCount = 0;
    int32_t pointCount = 0;
    int32_t liveFrontCount = 0;
    int32_t frontSlotCount = 0;
    int32_t triangleCount = 0;
    int32_t interiorCount = 0;

    double originX = 0.0;
    double originY = 0.0;
    double smallestSize = 1e19;
    // The area the run meshes: the kept outline less the kept islands.
    double domainArea = 0.0;
    // The area of the triangles the front has made.
    double frontArea = 0.0;
    double growthFactor = 1.1;
    bool secondPass = false;

    int32_t columns = 0;
    int32_t rows = 0;
    int32_t stride = 0;
    double cellSize = 0.0;
    double rayLength = 0.0;
    int64_t estimatedCount = 0;

    // One AMG_Array of AMG_Vertex per contour.
    AMG_Array contours;
    AMG_Array vertexCounts;
    AMG_Array outline;
    AMG_Array chain;
    AMG_Array twins;
    AMG_Array connected;
    AMG_Array runStarts;
    AMG_Array points;
    AMG_Array frontSlots;
    AMG_Array frontActive;
    AMG_Array frontAngles;
    AMG_Array triangles;
    AMG_Array interior;
    AMG_Array nodeFlags;
    AMG_Array sizeRaster;
    AMG_Array cellFlags;
};

extern AMG_RunState gAMG;

inline constexpr int32_t kAMG_CellOutside = 1;

// Accessors of the working arrays.
inline AMG_Array& AMG_ContourArray(int32_t c)
{
    return AMG_Elements<AMG_Array>(gAMG.contours)[c];
}
inline AMG_Vertex* AMG_ContourVertices(int32_t c)
{
    return AMG_Elements<AMG_Vertex>(AMG_ContourArray(c));
}
inline int32_t& AMG_VertexCount(int32_t c)
{
    return AMG_Elements<int32_t>(gAMG.vertexCounts)[c];
}
inline AMG_Vertex* AMG_Chain()
{
    return AMG_Elements<AMG_Vertex>(gAMG.chain);
}
inline AMG_TwinPair* AMG_Twins()
{
    return AMG_Elements<AMG_TwinPair>(gAMG.twins);
}
// Whether contour c takes part in the run: fewer than two vertices take none.
bool AMG_TakesPart(int32_t c);
// Whether a contour of the set is closed: its last vertex equals its first exactly.
bool AMG_IsClosedContour(int32_t c);

// Marks every working array as never created.
void AMG_ResetState();
int32_t AMG_InitArrays();
void AMG_FreeContourArrays();
void AMG_FreeWorkArrays();
void AMG_FreeResultArrays();
void AMG_ShiftPointsToOrigin();
void AMG_ShiftContoursToOrigin();
// The area of the closed contours as kept: the outline's less the islands'.
double AMG_KeptDomainArea();
// Shows the value and answers whether the user asked to stop.
bool AMG_Progress(double value);
