/*
 * Shifts random nodes of a fresh grid, sorts its triangles by how many corners moved, and asks the
 * mesh for a verdict in two ways that must agree. The seeds are fixed, so a failing one can be run
 * again.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "DrawnMeshFixture.h"
#include "TestView.h"

// The grid's answer equals the pair loop's for random drags of random node sets.
TEST(ValidateMoveTest, AgreesWithTestingEveryPair)
{
    TestView view;
    int answers[2] = {0, 0};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        DrawnMesh m;
        m.Grid(8, 8);
        std::mt19937 random(seed);
        std::set<AMeshNode*> moved;
        int32_t count = 1 + int32_t(random() % 12);
        // Whole tenths from -2.0 to 2.0, zero included.
        double dx = double(int(random() % 41) - 20) / 10;
        double dy = double(int(random() % 41) - 20) / 10;
        // Repeated draws fall together in the set, so count is an upper limit and each node is
        // shifted just once.
        for (int32_t i = 0; i < count; ++i)
            moved.insert(m.mesh.NodeAt(int32_t(random() % uint32_t(m.mesh.NodeCount()))));
        for (AMeshNode* node : moved) {
            APoint p = node->GetPosition();
            node->SetPosition(APoint(p.x + dx, p.y + dy));
        }
        YBlock<AElement*> lists[3]; // unchanged, moved whole, deformed
        for (int32_t i = 0; i < m.mesh.ElementCount(); ++i) {
            AElement* e = m.mesh.ElementAt(i);
            int n = 0;
            for (uint16_t k = 0; k < 3; ++k)
                n += moved.count(e->GetNode(k)) ? 1 : 0;
            // No moved corner means unchanged, three mean moved whole, one or two mean deformed.
            lists[n == 0 ? 0 : n == 3 ? 1 : 2].InsertAt(e, -1);
        }
        bool pairs = m.mesh.ValidateMoveByPairs(&view, lists[0], lists[1], lists[2]);
        EXPECT_EQ(m.mesh.ValidateMove(&view, lists[0], lists[1], lists[2], AScreenRect{}, 0), pairs) << seed;
        ++answers[pairs ? 1 : 0];
    }
    // Both answers occur among the drags.
    EXPECT_GT(answers[0], 0);
    EXPECT_GT(answers[1], 0);
}
