/*
 * Builds meshes for tests from points and from triangles given by the positions of their points in
 * nodes. The two vectors list items in the order of creation and are not updated when the mesh
 * drops one, so a pointer in them may outlast its item.
 */
#pragma once
// Drawn meshes built from coordinates, and streams at a chosen file format.
#include <string>
#include <vector>

#include "../orvel/MemoryStream.h"
#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "AObjectRecord.h"
#include "AVersionRecord.h"

inline void SetFormat(AStreamBase& stream, int16_t format = 29)
{
    stream.GetVersionRecord() = AVersionRecord(2, 1, 3, 0, String("t"), format, 1, String("Tessorand"));
}

struct DrawnMesh {
    AGraphicMesh mesh;
    std::vector<AGraphicNode*> nodes;
    std::vector<AGraphicElement*> elements;

    // The node is not in the mesh yet; it gets there with the first element that uses it.
    AGraphicNode* Node(double x, double y)
    {
        nodes.push_back(A_NEW AGraphicNode(APoint(x, y)));
        return nodes.back();
    }
    AGraphicElement* Triangle(int a, int b, int c)
    {
        elements.push_back(A_NEW AGraphicElement(nodes[a], nodes[b], nodes[c]));
        mesh.AddElement(elements.back());
        return elements.back();
    }
    // A columns x rows grid of points, each square split into two triangles.
    void Grid(int columns, int rows)
    {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                Node(c, r);
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c + 1 < columns; ++c) {
                // Points are numbered row by row from 0, so the grid must be built before other
                // nodes are added. With 4 columns the square at a = 5 gives the triangles 5, 6, 10
                // and 5, 10, 9.
                int a = r * columns + c;
                Triangle(a, a + 1, a + columns + 1);
                Triangle(a, a + columns + 1, a + columns);
            }
    }
};

inline std::string WriteMesh(AGraphicMesh& mesh)
{
    MemoryStream out;
    SetFormat(out);
    mesh.Write(out);
    return out.Bytes();
}
