// The road from contours into the generator core and from its result into a mesh.
#pragma once

#include "AMG_Input.h"
#include "AMG_Types.h"
#include "APoint.h"
#include "YBlock.h"

#include <cstdint>

class AContour;
class AMesh;

// The core's input from the outline and its children, the density contours with one density
// each (the outline first in both) and the wells with their sizes.
AMG_Input AMG_InputFromContours(const YBlock<AContour*>& boundary, const YBlock<AContour*>& density,
                                const YBlock<double>& densities, const YBlock<APoint>& wells,
                                const YBlock<double>& wellSizes);

// Builds the core's last result into the mesh: a node for every point a triangle uses, moved back
// by the origin and fixed where the core fixed it, a triangle per core triangle; then the given
// number of smoothing passes, after which every new node is free again. Points no triangle uses
// (the slit copies) get no node.
void AMG_BuildMesh(AMesh* mesh, int32_t smoothPasses);

// Runs the core on the input and builds its result into the mesh; the core's result. A call made
// while a run is going (from an event the progress dialog handles) is refused as a stop before it
// touches anything. On any result but 0 the mesh is left as it was.
int32_t AMG_MeshInto(AMesh* mesh, const AMG_Input& input, const AMG_Preferences& preferences, int32_t smoothPasses);
