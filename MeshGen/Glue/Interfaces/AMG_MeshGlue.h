// The road from contours into the generator core and from its result into a mesh.
#pragma once

#include "AMG_Input.h"
#include "AMG_Types.h"
#include "APoint.h"
#include "YBlock.h"

#include <cstdint>

class AContour;
class AGraphicContour;
class AMesh;
class AMeshLayer;
class AProgressDialog;
class String;

// The glue's failures: error 2004 of kind 3 with message 2009 (the run failed), 2010 (the
// geometry cannot be meshed) or 2012 (the mesh made fails its check, the rule as parameter 1).
enum : int16_t { kAMG_MeshingError = 2004 };
enum : uint16_t { kAMG_RunFailedMessage = 2009, kAMG_BadGeometryMessage = 2010, kAMG_InvalidMeshMessage = 2012 };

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

// The automatic mesh command's entry: meshes one outline into the layer's drawn mesh under a
// progress dialog "Meshing " name "...", with the given number of smoothing passes. Success
// returns; -1 raises error 2004 with message 2009, -9 (Ctrl-C, a declined count question, or a
// call while a run is going) the user's cancel, any other failure error 2004 with message 2010.
// On every failure the layer keeps what it had.
void AMG_GenerateMesh(AMeshLayer* layer, const AMG_Preferences& preferences, int32_t smoothPasses,
                      const YBlock<AGraphicContour*>& boundary, const YBlock<AGraphicContour*>& density,
                      const YBlock<double>& densities, const YBlock<APoint>& wells, const YBlock<double>& wellSizes,
                      const String& name);

// Builds the core's last result into the layer's drawn mesh ("Building data structure " name
// "..."), smooths it ("Smoothing " name "...") with the nodes the core fixed held, frees them
// again and shows the layer. A failure deletes the elements not yet handed to the mesh and the
// nodes no handed element uses, frees every node and passes on. Nodes no element uses (the slit
// copies) are deleted.
void AMG_BuildDrawnMesh(AMeshLayer* layer, int32_t smoothPasses, AProgressDialog* progress, const String& name);
