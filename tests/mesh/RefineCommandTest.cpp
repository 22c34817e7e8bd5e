// The refinement: triangles split into four, neighbours halved or split to
// keep the mesh conforming, with undo and redo giving the same numbers.
#include "ARefineCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "MeshEditFixture.h"

namespace {

class RefineCommandTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void Reset()
    {
        command.reset();
        mesh = std::make_unique<DrawnMesh>();
        SpacedGrid(*mesh, 5, 5);
    }
    // Element (column, row, half) of the grid, half 0 below its diagonal.
    AGraphicElement* Square(int column, int row, int half)
    {
        return mesh->elements[size_t(2 * (row * 4 + column) + half)];
    }
    void Select(std::initializer_list<AGraphicElement*> elements)
    {
        for (AGraphicElement* e : elements)
            e->Select(&view);
    }
    ARefineCommand& Refine()
    {
        command = std::make_unique<ARefineCommand>(0, &view, &mesh->mesh);
        before = Snapshot(mesh->mesh);
        command->Do();
        after = Snapshot(mesh->mesh);
        ExpectSound(mesh->mesh);
        return *command;
    }
    // Undo gives the mesh from before and redo the one from after, twice over.
    void ExpectExactUndo()
    {
        for (int round = 0; round < 2; ++round) {
            command->Undo();
            EXPECT_EQ(Snapshot(mesh->mesh), before);
            ExpectSound(mesh->mesh);
            command->Redo();
            EXPECT_EQ(Snapshot(mesh->mesh), after);
            ExpectSound(mesh->mesh);
        }
    }
    // How many of the element's nodes the refinement made.
    int NewNodes(AElement* e)
    {
        int n = 0;
        for (uint16_t k = 0; k < 3; ++k)
            n += e->GetNode(k)->GetNumber() > 25 ? 1 : 0;
        return n;
    }

    EditView view;
    std::unique_ptr<DrawnMesh> mesh;
    std::unique_ptr<ARefineCommand> command;
    std::string before, after;
};

TEST_F(RefineCommandTest, OneInnerTriangleIntoFourWithItsNeighboursHalved)
{
    AGraphicElement* inner = Square(1, 1, 0);
    const int32_t number = inner->GetNumber();
    Select({inner});
    ARefineCommand& refine = Refine();
    EXPECT_EQ(refine.GetName(), String("Refine"));
    EXPECT_EQ(mesh->mesh.ElementCount(), 38);
    EXPECT_EQ(mesh->mesh.NodeCount(), 28);
    EXPECT_EQ(inner->GetNumber(), number);
    EXPECT_EQ(NewNodes(inner), 3); // the middle triangle
    for (AGraphicElement* neighbour : {Square(1, 0, 1), Square(2, 1, 1), Square(1, 1, 1)})
        EXPECT_EQ(NewNodes(neighbour), 1);
    // The new elements follow the last, in creation order.
    ASSERT_EQ(refine.NewElements().Count(), 6);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(refine.NewElements().Item(i)->GetNumber(), 33 + i);
    // Only the split elements and the new ones are selected.
    EXPECT_EQ(mesh->mesh.SelectedElementCount(), 4 + 6);
    ExpectExactUndo();
}

TEST_F(RefineCommandTest, TheSpreadOfTheRefinement)
{
    struct Case {
        const char* name;
        std::vector<std::array<int, 3>> selected;
        int32_t elements, nodes;
        std::vector<std::array<int, 3>> intoFour, halved;
    };
    const Case cases[] = {
        // A shared edge gets one midpoint; the four other neighbours are halved.
        {"shared edge",
         {{1, 1, 0}, {1, 1, 1}},
         42,
         30,
         {{1, 1, 0}, {1, 1, 1}},
         {{1, 0, 1}, {2, 1, 1}, {1, 2, 0}, {0, 1, 0}}},
        // Between two selected triangles: into four, its third neighbour halved.
        {"between two",
         {{1, 1, 0}, {1, 2, 0}},
         32 + 3 * 3 + 5,
         25 + 7,
         {{1, 1, 0}, {1, 2, 0}, {1, 1, 1}},
         {{0, 1, 0}, {1, 0, 1}, {2, 1, 1}, {2, 2, 1}, {1, 2, 1}}},
        // A boundary edge gets its midpoint; nothing lies beyond it.
        {"boundary", {{0, 0, 0}}, 37, 28, {{0, 0, 0}}, {{1, 0, 1}, {0, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        for (auto [column, row, half] : c.selected)
            Select({Square(column, row, half)});
        Refine();
        EXPECT_EQ(mesh->mesh.ElementCount(), c.elements);
        EXPECT_EQ(mesh->mesh.NodeCount(), c.nodes);
        for (auto [column, row, half] : c.intoFour)
            EXPECT_EQ(NewNodes(Square(column, row, half)), 3) << column << row << half;
        for (auto [column, row, half] : c.halved)
            EXPECT_EQ(NewNodes(Square(column, row, half)), 1) << column << row << half;
        EXPECT_EQ(command->SplitElements().Count(), int32_t(c.intoFour.size() + c.halved.size()));
        ExpectExactUndo();
    }
}

TEST_F(RefineCommandTest, EverythingSelectedGrowsFourfold)
{
    for (AGraphicElement* e : mesh->elements)
        e->Select(&view);
    Refine();
    EXPECT_EQ(mesh->mesh.ElementCount(), 4 * 32);
    EXPECT_EQ(mesh->mesh.NodeCount(), 81);
    EXPECT_DOUBLE_EQ(mesh->mesh.TotalArea(), 1600);
    ExpectExactUndo();
}

TEST_F(RefineCommandTest, UndoneCommandDeletesWhatItMadeAndTheMeshKeepsNothingOfIt)
{
    Select({Square(2, 2, 1)});
    Refine();
    command->Undo();
    command.reset();
    EXPECT_EQ(Snapshot(mesh->mesh), before);
}

TEST(RefineManyTest, AHundredThousandSelectedElementsInALongStrip)
{
    EditView view;
    DrawnMesh m;
    // 1001 by 51 nodes: 100,000 elements in a strip a thousand squares long.
    for (int r = 0; r < 51; ++r)
        for (int c = 0; c < 1001; ++c)
            m.Node(c, r);
    YBlock<AElement*> elements;
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 1000; ++c) {
            int a = r * 1001 + c;
            for (auto [p, q, s] : {std::array<int, 3>{a, a + 1, a + 1002}, std::array<int, 3>{a, a + 1002, a + 1001}}) {
                auto* e = A_NEW AGraphicElement(m.nodes[size_t(p)], m.nodes[size_t(q)], m.nodes[size_t(s)]);
                elements.InsertAt(e, -1);
            }
        }
    m.mesh.AddElements(elements);
    for (int32_t i = 0; i < elements.Count(); ++i)
        static_cast<AGraphicElement*>(elements.Item(i))->Select(&view);
    ARefineCommand command(0, &view, &m.mesh);
    command.Do();
    EXPECT_EQ(m.mesh.ElementCount(), 400000);
    command.Undo();
    EXPECT_EQ(m.mesh.ElementCount(), 100000);
    EXPECT_EQ(m.mesh.NodeCount(), 51 * 1001);
}

} // namespace
