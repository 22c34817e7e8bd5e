// The check every generated mesh passes before it reaches a document: linear in the triangles.
#pragma once

#include "AMG_Input.h"
#include "AMG_Types.h"

#include <cstdint>
#include <vector>

// What is wrong with a mesh, the first rule broken in this order.
enum class AMG_MeshFault : int32_t {
    kNone,
    kNoTriangles,
    kInverted,   // a triangle not counter-clockwise or without area
    kOverlap,    // two triangles on the same side of an edge, or more than two at one edge
    kArea,       // the areas do not sum to the domain's
    kInnerLine,  // an inner-line segment is not a chain of mesh edges
    kWell,       // a well inside the mesh is not a node
    kBoundary,   // the mesh boundary departs from the drawn outline or islands
};

// The domain a mesh must fill: the area the generator meshes (outline less islands) and the
// contours and wells as drawn.
struct AMG_MeshDomain {
    double area = 0;
    std::vector<AMG_InputContour> closedContours; // outline and islands
    std::vector<AMG_InputContour> innerLines;
    std::vector<AMG_InputPoint> wells;
};

struct AMG_MeshVerdict {
    AMG_MeshFault fault = AMG_MeshFault::kNone;
    int32_t count = 0; // how many triangles, segments, wells or vertices break that rule
    bool Valid() const { return fault == AMG_MeshFault::kNone; }
};

// The largest distance of a drawn outline or island vertex from the mesh boundary, and of the
// mesh boundary from the drawn contours, as a share of the nearest boundary edge's length.
inline constexpr double kAMG_BoundaryDrift = 0.05;

// The drawn domain of an input: its closed boundary contours, open ones and wells.
AMG_MeshDomain AMG_DomainOf(const AMG_Input& input, double area);
// Checks triangles over points (counter-clockwise wanted) against the domain.
AMG_MeshVerdict AMG_CheckMesh(const std::vector<AMG_InputPoint>& points, const std::vector<AMG_Triangle>& triangles,
                              const AMG_MeshDomain& domain);
// The core's last result in the input's coordinates, each triangle turned counter-clockwise
// as the mesh holds it, checked against the input's domain.
AMG_MeshVerdict AMG_CheckResult(const AMG_Input& input);
// Why a mesh could not be made, for the alert: a lower-case phrase.
const char* AMG_MeshFaultText(AMG_MeshFault fault);
