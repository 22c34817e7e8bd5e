// Mesh completion: slit copies joined to their originals, fixed nodes marked, degenerate triangles refused.
#pragma once

#include <cstdint>

// Node flags, all free; the nodes placed at interior points fixed. -1 when storage fails.
int32_t AMG_MarkInteriorPointNodes();
// Every triangle corner that is drop becomes keep.
void AMG_ReplaceTriangleNode(int32_t keep, int32_t drop);
void AMG_MergeCoincidentNodes(int32_t keep, int32_t drop);
void AMG_JoinBridgeNodes();
// Fixes every node of an inner line, its ends among them, so no pass moves it off the line.
void AMG_FixInnerLineNodes();
// -2 when a triangle uses a point twice or its corners lie on one line.
int32_t AMG_CheckTriangles();
