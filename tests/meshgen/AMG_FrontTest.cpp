#include "FrontFixture.h"

namespace {
using Tri = std::vector<int32_t>;

// A size far beyond the raster puts every advance's candidate outside it.
FrontSetup Square()
{
    FrontSetup s;
    s.ring = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    s.cellSize = 1;
    s.size = 10;
    return s;
}

TEST(AMG_Front, SquareWithFailingAdvancesClosesInTheSecondPass)
{
    SetUpFront(Square());
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_EQ(AMG_FrontAngles()[k], 90) << k;
    EXPECT_EQ(AMG_AdvanceFront(), kAMG_Ok);
    EXPECT_TRUE(gAMG.secondPass);
    EXPECT_EQ(Triangles(), (std::vector<Tri>{{1, 0, 3}, {1, 2, 3}}));
    EXPECT_EQ(gAMG.pointCount, 4);
    AMG_EndRun();
}

// A 45-degree wedge at (300, 300): the next node 169 away along 45.2 degrees, the previous d away.
FrontSetup Wedge(double d)
{
    FrontSetup s;
    s.ring = {{300, 300}, {181, 180}, {100, 250}, {300 - d, 300}};
    return s;
}

TEST(AMG_Front, FortyFiveDegreesClosesOrAdvancesByTheNeighbourRatio)
{
    struct Case {
        double previous;
        bool closes;
    };
    for (Case c : {Case{84.5, true}, Case{169 / 2.01, false}, Case{169.0, true}}) {
        SetUpFront(Wedge(c.previous));
        ASSERT_EQ(AMG_FrontAngles()[0], 45);
        for (int32_t k = 1; k < 4; ++k)
            ASSERT_GT(AMG_FrontAngles()[k], 45) << k;
        EXPECT_EQ(AMG_AdvanceFront(), kAMG_Ok);
        ASSERT_FALSE(Triangles().empty());
        if (c.closes)
            EXPECT_EQ(Triangles()[0], (Tri{1, 0, 3})) << c.previous;
        else
            EXPECT_EQ(Triangles()[0], (Tri{4, 0, 3})) << c.previous;
        AMG_EndRun();
    }
}

TEST(AMG_Front, ZeroSizeInTheAdvanceBranchEndsTheLoop)
{
    FrontSetup s = Wedge(169 / 2.01);
    s.size = 0;
    SetUpFront(s);
    EXPECT_EQ(AMG_AdvanceFront(), kAMG_Failed);
    EXPECT_TRUE(Triangles().empty());
    AMG_EndRun();
}

// A wide square front, clockwise, whose corners advance towards the middle.
FrontSetup Box()
{
    FrontSetup s;
    s.ring = {{100, 100}, {100, 110}, {100, 120}, {110, 120}, {120, 120}, {120, 110}, {120, 100}, {110, 100}};
    s.size = 7;
    return s;
}

TEST(AMG_Front, AWellNearACandidateBecomesItsNodeOnce)
{
    FrontSetup s = Box();
    // The first corner's bisector points at (104.95, 104.95); this well is within 0.75 × 7 of it.
    s.wells = {{106, 105}};
    SetUpFront(s);
    EXPECT_EQ(AMG_AdvanceFront(), kAMG_Ok);
    const AMG_InteriorPoint& well = AMG_Elements<AMG_InteriorPoint>(gAMG.interior)[0];
    ASSERT_NE(well.value, 0.0);
    int32_t node = static_cast<int32_t>(well.value);
    EXPECT_EQ(AMG_Points()[node].x, 106);
    EXPECT_EQ(AMG_Points()[node].y, 105);
    int32_t atWell = 0;
    for (int32_t k = 0; k < gAMG.pointCount; ++k)
        atWell += AMG_Points()[k].x == 106 && AMG_Points()[k].y == 105;
    EXPECT_EQ(atWell, 1);
    AMG_EndRun();
}

TEST(AMG_Front, AChordSplitThatWouldLeaveThePointWhereItIsAdvancesItInstead)
{
    // A thin outline's neck: slot 1 lies in the middle of the chord between its neighbours.
    FrontSetup s;
    s.ring = {{0, 0}, {4, 6}, {10, 10}, {30, 10}, {30, 0}};
    s.size = 2;
    SetUpFront(s);
    gAMG.secondPass = true;
    EXPECT_EQ(AMG_SplitChord(0, 1, 2), kAMG_Ok);
    ASSERT_EQ(gAMG.triangleCount, 2);
    EXPECT_EQ(AMG_Points()[AMG_FrontSlots()[1]].x, 5);
    EXPECT_EQ(AMG_Points()[AMG_FrontSlots()[1]].y, 5);
    // Splitting again would put slot 1's point at the same middle for ever (once a -2): the
    // point advances across the neck instead.
    const int32_t points = gAMG.pointCount;
    EXPECT_EQ(AMG_SplitChord(0, 1, 2), kAMG_Ok);
    EXPECT_EQ(gAMG.triangleCount, 4);
    EXPECT_EQ(gAMG.pointCount, points + 1);
    const AMG_Point& moved = AMG_Points()[AMG_FrontSlots()[1]];
    EXPECT_GT(moved.x - moved.y, 0) << "toward the unmeshed side of the chord";
    AMG_EndRun();
}

TEST(AMG_Front, CompactFrontMovesSlotsDownToTheRemovedOne)
{
    SetUpFront(Box());
    AMG_FrontSlots()[2] = -1;
    EXPECT_EQ(AMG_CompactFront(2), 0);
    EXPECT_EQ(AMG_CompactFront(5), 1);
    std::vector<int32_t> slots(AMG_FrontSlots(), AMG_FrontSlots() + 8);
    EXPECT_EQ(slots, (std::vector<int32_t>{0, 1, 3, 4, -1, 5, 6, 7}));
    EXPECT_EQ(AMG_NextFrontIndex(3, 1), 5);
    EXPECT_EQ(AMG_NextFrontIndex(0, -1), 7);
    AMG_EndRun();
}
} // namespace
