// Boundary preparation: the contour set, collinear vertices, orientation, the boundary chain
// with its bridges and twin pairs, and the interior points.
#pragma once

#include "AMG_Input.h"

#include <cstdint>
#include <vector>

// Reads a contour list into the contour set, each with `spare` free places.
int32_t AMG_CopyContourList(const std::vector<AMG_InputContour>& list, int32_t spare);

int32_t AMG_CopyBoundaryContours(int32_t* count);
// The outline must be closed within 1e-6, have three distinct vertices and a box with area.
int32_t AMG_CheckOutline();
int32_t AMG_PrepareBoundaryArrays();
// Drops the closed contours' vertices that turn by less than 0.05 rad against the last kept
// vertex while every dropped one stays within the drop tolerance of the chord that replaces
// it: that share of the smaller of the chord and the smallest size the input asks for.
inline constexpr double kAMG_DropTolerance = 0.002;
inline constexpr int32_t kAMG_LongestDroppedRun = 256;
int32_t AMG_DropCollinearVertices();
int32_t AMG_CopyOutlinePoints();
int32_t AMG_ContourTurn(int32_t c);
void AMG_ReverseContour(int32_t c);
void AMG_OrientContours();

struct AMG_Bridge {
    int32_t contour = -1;
    int32_t position = 0;
    int32_t vertex = 0;
    bool open = false;
};

// The tests a candidate bridge from chain position b to vertex v of contour c must pass.
bool AMG_BridgeAngleOk(int32_t b, double vx, double vy);
bool AMG_ChainVertexOverused(int32_t b);
bool AMG_BridgeCrossesChainEdge(int32_t b, double vx, double vy, int32_t i);
bool AMG_BridgeCrossesContourEdge(int32_t b, double vx, double vy, int32_t c, int32_t v, int32_t j, int32_t k);
bool AMG_BridgeIsClear(int32_t b, int32_t c, int32_t v);
// Whether end v of open contour c lies on chain vertex b; such a bridge has no length.
bool AMG_EndTouchesChain(int32_t b, int32_t c, int32_t v);
// A bridge of no length is taken when the line leaves chain vertex b into the domain.
bool AMG_TouchingBridgeOk(int32_t b, int32_t c, int32_t v);
// The shortest valid bridge, ties to the lowest contour, chain position and vertex.
AMG_Bridge AMG_FindBridge();
int32_t AMG_BuildBoundary();
int32_t AMG_CopyInteriorPoints();
