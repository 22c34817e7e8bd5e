#pragma once
// Small meshes built from coordinates for the tests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <vector>

#include "AMesh.h"
#include "AMeshNode.h"
#include "ATriangle.h"
#include "LiteralNumbering.h"

inline AMeshNode* NewNode(double x, double y)
{
    return A_NEW AMeshNode(APoint(x, y));
}

inline ATriangle* NewTriangle(AMeshNode* a, AMeshNode* b, AMeshNode* c)
{
    ATriangle* t = A_NEW ATriangle;
    t->SetNodes(a, b, c);
    return t;
}

// A mesh built by the test: nodes by index, triangles by node indices.
struct MeshBuilder {
    AMesh mesh;
    std::vector<AMeshNode*> nodes;
    std::vector<ATriangle*> triangles;

    AMeshNode* Node(double x, double y)
    {
        nodes.push_back(NewNode(x, y));
        return nodes.back();
    }
    ATriangle* Triangle(int a, int b, int c)
    {
        triangles.push_back(NewTriangle(nodes[a], nodes[b], nodes[c]));
        mesh.AddElement(triangles.back());
        return triangles.back();
    }
    // A columns x rows grid of points, each square split into two triangles,
    // with the points jittered by up to jitter of the spacing.
    void Grid(int columns, int rows, double jitter = 0, unsigned seed = 1)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> shift(-jitter, jitter);
        int base = static_cast<int>(nodes.size());
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                bool inner = r > 0 && c > 0 && r + 1 < rows && c + 1 < columns;
                Node(c + (inner ? shift(random) : 0), r + (inner ? shift(random) : 0));
            }
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c + 1 < columns; ++c) {
                int a = base + r * columns + c;
                Triangle(a, a + 1, a + columns + 1);
                Triangle(a, a + columns + 1, a + columns);
            }
    }
};
