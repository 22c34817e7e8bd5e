/*
 * Builds a mesh from nodes laid out in rows, splitting each unit square along one diagonal into
 * two triangles, which are collected first and then added to the mesh in one call.
 */
#pragma once
// A drawn mesh for the benchmarks: about `elements` triangles on a square grid of unit spacing.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"

inline std::unique_ptr<AGraphicMesh> GridMesh(int64_t elements)
{
    // For 20000 elements, side is 101 nodes: 100 by 100 squares of two triangles each.
    int32_t side = int32_t(std::sqrt(double(elements) / 2)) + 1;
    auto mesh = std::make_unique<AGraphicMesh>();
    std::vector<AGraphicNode*> nodes;
    for (int32_t r = 0; r < side; ++r)
        for (int32_t c = 0; c < side; ++c)
            nodes.push_back(A_NEW AGraphicNode(APoint(c, r)));
    YBlock<AElement*> made;
    for (int32_t r = 0; r + 1 < side; ++r)
        for (int32_t c = 0; c + 1 < side; ++c) {
            int32_t a = r * side + c;
            made.InsertAt(A_NEW AGraphicElement(nodes[a], nodes[a + 1], nodes[a + side + 1]), -1);
            made.InsertAt(A_NEW AGraphicElement(nodes[a], nodes[a + side + 1], nodes[a + side]), -1);
        }
    mesh->AddElements(made);
    return mesh;
}
