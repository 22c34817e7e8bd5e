#pragma once
// Drawn meshes for the editing commands on a view of 10 pixels a world unit,
// with the soundness checks every edit must leave standing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <vector>

#include "ACommandMessage.h"
#include "APendingError.h"
#include "DrawnMeshFixture.h"
#include "ERR.h"
#include "TestView.h"

class EditView : public TestView {
public:
    ~EditView() override
    {
        for (ACommandMessage* message : posted)
            delete message;
    }
    void PostCommand(ACommandMessage* message) override { posted.push_back(message); }
    std::vector<ACommandMessage*> posted;
    APoint ScreenToWorldOffset(const AScreenPoint& offset) override
    {
        return APoint(offset.x / 10.0, -offset.y / 10.0);
    }
};

// A columns x rows grid of nodes 10 world units apart, squares split into two triangles.
inline void SpacedGrid(DrawnMesh& m, int columns, int rows)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            m.Node(10.0 * c, 10.0 * r);
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            int a = r * columns + c;
            m.Triangle(a, a + 1, a + columns + 1);
            m.Triangle(a, a + columns + 1, a + columns);
        }
}

// Runs the body in a frame that recovers; false when it failed.
template <class Body>
bool Succeeds(Body body)
{
    bool ok = true;
    ERR_FRAME(frame, "MeshEditTest") {
        body();
    }
    ERR_ON_FAILURE(frame) {
        ok = false;
        ERR_Recover(&frame);
    }
    return ok;
}

// No two elements overlap, no node lies on another element's edge, and every
// node's cached boundary answer equals the count of its edges.
inline void ExpectSound(AMesh& mesh)
{
    EXPECT_TRUE(mesh.HasNoOverlaps());
    for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
        AMeshNode* node = mesh.NodeAt(i);
        const APoint p = node->GetPosition();
        bool onEdge = false;
        for (int32_t e = 0; e < mesh.ElementCount() && !onEdge; ++e) {
            AElement* element = mesh.ElementAt(e);
            // A detached piece's copies lie on the corners they were copied from.
            bool corner = false;
            for (uint16_t k = 0; k < element->NodeCount(); ++k)
                corner = corner || element->GetNode(k)->GetPosition() == p;
            onEdge = !element->HasNode(node) && !corner && element->ContainsPoint(p);
        }
        EXPECT_FALSE(onEdge) << "node " << node->GetNumber();
        // An edge used by a single element is on the boundary.
        bool boundary = false;
        for (int32_t e = 0; e < node->ElementCount() && !boundary; ++e) {
            AElement* element = node->ElementAt(e);
            for (uint16_t k = 0; k < element->NodeCount(); ++k) {
                AMeshNode* a = element->GetNode(k);
                AMeshNode* b = element->GetNode(uint16_t((k + 1) % element->NodeCount()));
                if ((a == node || b == node) && element->NeighbourAcross(k) == nullptr)
                    boundary = true;
            }
        }
        EXPECT_EQ(node->IsOnBoundary(), boundary) << "node " << node->GetNumber();
    }
}

// Every element with its number, selection and nodes in slot order, then
// every node with its number, selection and position: what undo must give back.
inline std::string Snapshot(AGraphicMesh& mesh)
{
    std::string out;
    char line[160];
    for (int32_t i = 0; i < mesh.ElementCount(); ++i) {
        AGraphicElement* e = mesh.GraphicElementAt(i);
        std::snprintf(line, sizeof line, "e%d%s %d %d %d\n", e->GetNumber(), e->IsSelected() ? "*" : "",
                      e->GetNode(0)->GetNumber(), e->GetNode(1)->GetNumber(), e->GetNode(2)->GetNumber());
        out += line;
    }
    for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
        AGraphicNode* n = mesh.GraphicNodeAt(i);
        std::snprintf(line, sizeof line, "n%d%s %.17g %.17g %d\n", n->GetNumber(), n->IsSelected() ? "*" : "",
                      n->GetPosition().x, n->GetPosition().y, n->ElementCount());
        out += line;
    }
    return out;
}
