// The indexed hit queries against the linear scans after random moves,
// additions and removals, and the bulk changes against one change at a time.
#include <algorithm>
#include <random>

#include "AMeshIndex.h"
#include "MeshFixture.h"

namespace {

// Holds the pointers in mesh order, so comparing two such lists checks both which nodes are
// present and how they are ordered.
std::vector<AMeshNode*> Nodes(const AMesh& mesh)
{
    std::vector<AMeshNode*> nodes;
    for (int32_t i = 0; i < mesh.NodeCount(); ++i)
        nodes.push_back(mesh.NodeAt(i));
    return nodes;
}

std::vector<AElement*> Elements(const AMesh& mesh)
{
    std::vector<AElement*> elements;
    for (int32_t i = 0; i < mesh.ElementCount(); ++i)
        elements.push_back(mesh.ElementAt(i));
    return elements;
}

// Takes an element out of the mesh and deletes it with the nodes that only it used.
void Discard(AMesh& mesh, AElement* element)
{
    mesh.RemoveElement(element);
    element->DetachFromNodes();
    element->ReleaseNodes();
    A_DELETE(element);
}

class MeshIndexTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so each starts from this seed and does
    // not depend on the tests run before it.
    std::mt19937 random{5};

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }
    // Gives 0 to n - 1. n must be positive, since a remainder by zero is undefined; the tests
    // therefore never draw from an empty mesh.
    int32_t Below(int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); }

    // Points that hit nodes, edges and ties as well as random places.
    APoint QueryPoint(const AMesh& mesh)
    {
        AMeshNode* a = mesh.NodeAt(Below(mesh.NodeCount()));
        AMeshNode* b = mesh.NodeAt(Below(mesh.NodeCount()));
        switch (Below(4)) {
        case 0:
            return a->GetPosition();
        case 1: {
            // The middle of a side. Where two elements share that side the point touches both, and
            // the index has to pick the same one as the scan.
            const AElement* e = mesh.ElementAt(Below(mesh.ElementCount()));
            APoint p = e->GetNode(0)->GetPosition(), q = e->GetNode(1)->GetPosition();
            return APoint((p.x + q.x) / 2, (p.y + q.y) / 2);
        }
        case 2:
            // Midway between two nodes, so equally far from both: a tie for the nearest node
            // unless another is closer.
            return APoint((a->GetPosition().x + b->GetPosition().x) / 2, (a->GetPosition().y + b->GetPosition().y) / 2);
        default:
            // The largest grid, 13 x 8 points, spans 0 to 12 by 0 to 7, so this range also gives
            // points outside the mesh.
            return APoint(Uniform(-2, 14), Uniform(-2, 10));
        }
    }

    void ExpectSameAnswers(AMesh& mesh, int queries)
    {
        for (int q = 0; q < queries; ++q) {
            APoint p = QueryPoint(mesh);
            // From a radius that reaches little more than a node at the point itself to one wider
            // than the whole mesh, where the nearest node must be found however far the query lies
            // outside.
            const double radii[] = {1e-8, 0.3, 1, 1.5, Uniform(0, 3), 40};
            for (double r : radii)
                ASSERT_EQ(mesh.FindNodeNear(p, r), mesh.ScanNodeNear(p, r)) << p.x << "," << p.y << " r " << r;
            ASSERT_EQ(mesh.FindElementAt(p), mesh.ScanElementAt(p)) << p.x << "," << p.y;
            APoint e = QueryPoint(mesh);
            ASSERT_EQ(mesh.SegmentCrossesElements(p, e), mesh.ScanSegmentCrossesElements(p, e));
            // The probe and its nodes live on the stack and never join the mesh. The probe is
            // declared last, so it is destroyed before the nodes it points to.
            AMeshNode a(p), b(APoint(p.x + Uniform(-1, 1), p.y + Uniform(-1, 1))), c(e);
            ATriangle probe;
            probe.SetNodes(&a, &b, &c);
            ASSERT_EQ(mesh.OverlapsAnyElement(&probe), mesh.ScanOverlapsAnyElement(&probe));
        }
    }
};

TEST_F(MeshIndexTest, IndexedQueriesEqualTheScans)
{
    for (int round = 0; round < 6; ++round) {
        MeshBuilder m;
        // Even rounds have no jitter, so distances tie exactly; odd rounds shift the inner points.
        // The sizes run from 8 x 6 to 13 x 8.
        m.Grid(8 + round, 6 + round / 2, round % 2 ? 0.3 : 0, round);
        // An element over others, so that the first in element order matters.
        m.Node(2.5, 2.5);
        m.Node(4.5, 2.5);
        m.Node(2.5, 4.5);
        int n = static_cast<int>(m.nodes.size());
        m.Triangle(n - 3, n - 2, n - 1);
        ExpectSameAnswers(m.mesh, 200);
        for (int step = 0; step < 30; ++step) {
            switch (Below(3)) {
            case 0: { // move a node
                // Nodes are drawn from the mesh and not from m.nodes, because Discard deletes
                // nodes and elements whose pointers stay behind in the builder's vectors.
                AMeshNode* node = m.mesh.NodeAt(Below(m.mesh.NodeCount()));
                APoint p = node->GetPosition();
                node->SetPosition(APoint(p.x + Uniform(-0.4, 0.4), p.y + Uniform(-0.4, 0.4)));
                break;
            }
            case 1: { // add a triangle, on an existing node or apart
                AMeshNode* a = m.mesh.NodeAt(Below(m.mesh.NodeCount()));
                APoint p = a->GetPosition();
                AMeshNode* b = NewNode(p.x + Uniform(0.2, 2), p.y + Uniform(-1, 1));
                AMeshNode* c = NewNode(p.x + Uniform(-1, 1), p.y + Uniform(0.2, 2));
                m.mesh.AddElement(NewTriangle(a, b, c));
                break;
            }
            default:
                // Keeps enough elements for the later draws, which need at least one node and one
                // element.
                if (m.mesh.ElementCount() > 20)
                    Discard(m.mesh, m.mesh.ElementAt(Below(m.mesh.ElementCount())));
            }
            // Asking after each single change means that an index left stale by one step is caught
            // before the next step could rebuild it.
            ExpectSameAnswers(m.mesh, 20);
        }
        EXPECT_EQ(m.mesh.HasNoOverlaps(), false);
    }
}

TEST_F(MeshIndexTest, BulkChangesGiveTheBlocksOfSingleChanges)
{
    for (int round = 0; round < 5; ++round) {
        MeshBuilder m;
        m.Grid(9, 7, 0.2, round);
        // Shared numbers make the identity order count.
        m.mesh.NodeAt(5)->SetNumber(m.mesh.NodeAt(4)->GetNumber());
        // The number was changed while the node was already in the mesh, so the node order has to
        // be restored before the blocks are compared.
        m.mesh.SortNodes();
        std::vector<AElement*> all = Elements(m.mesh);
        YBlock<AElement*> chosen;
        for (AElement* e : all)
            if (Below(3) == 0)
                chosen.InsertAt(e, -1);
        // One at a time as the commands remove them: each detached after it leaves.
        for (int32_t i = 0; i < chosen.Count(); ++i) {
            // Detaching after each removal lets the next one see that a shared node has lost a
            // user; a node leaves the mesh with its last element. The bulk removal below gets the
            // elements still attached and must reach the same nodes by itself.
            m.mesh.RemoveElement(chosen.Item(i));
            chosen.Item(i)->DetachFromNodes();
        }
        std::vector<AMeshNode*> nodesOne = Nodes(m.mesh);
        std::vector<AElement*> elementsOne = Elements(m.mesh);
        for (int32_t i = 0; i < chosen.Count(); ++i) {
            // Undoes the detaching first, so that the nodes know their elements again when the
            // element returns to the mesh.
            chosen.Item(i)->AttachToNodes();
            m.mesh.AddElement(chosen.Item(i));
        }
        ASSERT_EQ(Elements(m.mesh), all);
        std::vector<AMeshNode*> nodesAll = Nodes(m.mesh);

        // Starts from the state that the single additions restored, so both ways remove the same
        // elements from the same mesh.
        m.mesh.RemoveElements(chosen);
        EXPECT_EQ(Nodes(m.mesh), nodesOne);
        EXPECT_EQ(Elements(m.mesh), elementsOne);
        m.mesh.AddElements(chosen);
        EXPECT_EQ(Nodes(m.mesh), nodesAll);
        EXPECT_EQ(Elements(m.mesh), all);

        // New unnumbered elements, some on existing nodes, some sharing new nodes.
        YBlock<AElement*> fresh;
        std::vector<AMeshNode*> freshNodes;
        for (int k = 0; k < 12; ++k) {
            AMeshNode* a = k % 3 == 0 ? m.mesh.NodeAt(Below(m.mesh.NodeCount())) : NewNode(20 + k, 0);
            AMeshNode* b = NewNode(20 + k, 1);
            // From the third element on, even k reuses the last new node: element 2 takes the
            // third node of element 1. Odd k makes its own.
            AMeshNode* c = freshNodes.empty() || k % 2 ? NewNode(21 + k, 1) : freshNodes.back();
            // Nodes stay at -1 until they are added to the mesh, so a shared node is collected
            // twice. The clean-up below therefore calls RemoveNode again for nodes that have
            // already left.
            for (AMeshNode* node : {a, b, c})
                if (node->GetNumber() == -1)
                    freshNodes.push_back(node);
            fresh.InsertAt(NewTriangle(a, b, c), -1);
        }
        // A negative number other than -1 counts as a number, so in odd rounds this element is not
        // an unnumbered one.
        if (round % 2)
            fresh.Item(3)->SetNumber(-7);
        std::vector<int32_t> numbered = {fresh.Item(3)->GetNumber()};
        for (int32_t i = 0; i < fresh.Count(); ++i)
            m.mesh.AddElement(fresh.Item(i));
        std::vector<AMeshNode*> nodesAdded = Nodes(m.mesh);
        std::vector<AElement*> elementsAdded = Elements(m.mesh);
        std::vector<int32_t> numbers;
        for (AMeshNode* node : nodesAdded)
            numbers.push_back(node->GetNumber());
        for (int32_t i = 0; i < fresh.Count(); ++i)
            m.mesh.RemoveElement(fresh.Item(i));
        // Nodes that two new elements share stay behind a single removal.
        for (AMeshNode* node : freshNodes)
            m.mesh.RemoveNode(node);
        // Single addition numbered the new items. They go back to -1 so that the bulk call has to
        // number them itself, except element 3 when it came with -7.
        for (int32_t i = 0; i < fresh.Count(); ++i)
            if (i != 3 || numbered[0] == -1)
                fresh.Item(i)->SetNumber(-1);
        for (AMeshNode* node : freshNodes)
            node->SetNumber(-1);
        m.mesh.AddElements(fresh);
        EXPECT_EQ(Nodes(m.mesh), nodesAdded);
        EXPECT_EQ(Elements(m.mesh), elementsAdded);
        // Equal order alone would not show that the bulk call hands out the same numbers as adding
        // one by one.
        for (size_t i = 0; i < nodesAdded.size(); ++i)
            EXPECT_EQ(nodesAdded[i]->GetNumber(), numbers[i]);
        EXPECT_FALSE(m.mesh.IsOptimized());
    }
}

// A run added to an empty mesh, as a mesh read from a file is built: in number order or not,
// with numbers that run without gaps or have gaps and repeats, with repeated and unnumbered
// items, and with items scattered over memory, each made between many others of its size.
TEST_F(MeshIndexTest, ARunAddedToAnEmptyMeshGivesTheBlocksOfSingleAdditions)
{
    enum Numbers { kInOrder, kShuffled, kGapsAndRepeats };
    struct Case {
        const char* name;
        Numbers nodeNumbers;
        Numbers elementNumbers;
        bool repeatsAndUnnumbered;
        bool scattered;
    };
    const Case cases[] = {
        {"as a file lists them", kShuffled, kInOrder, false, false},
        {"all in number order", kInOrder, kInOrder, false, false},
        {"gaps and repeats", kGapsAndRepeats, kGapsAndRepeats, false, false},
        {"shuffled, repeated and unnumbered", kShuffled, kShuffled, true, false},
        {"scattered over memory", kShuffled, kInOrder, false, true},
        {"scattered, repeated and unnumbered", kGapsAndRepeats, kShuffled, true, true},
    };
    constexpr int kSide = 7;
    // More than the 64 KiB of memory between two items made one after another.
    constexpr int kFillers = 1200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AMeshNode*> fillerNodes;
        std::vector<ATriangle*> fillerElements;
        std::vector<AMeshNode*> grid;
        for (int i = 0; i < kSide * kSide; ++i) {
            // The fillers stay allocated until the case ends. Were they freed at once, the next
            // grid node could take their memory and the items would lie close together again.
            if (c.scattered)
                for (int k = 0; k < kFillers; ++k)
                    fillerNodes.push_back(NewNode(0, 0));
            grid.push_back(NewNode(i % kSide, i / kSide + 0.1 * (i % 3)));
        }
        YBlock<AElement*> run;
        for (int r = 0; r + 1 < kSide; ++r)
            for (int col = 0; col + 1 < kSide; ++col) {
                const int a = r * kSide + col;
                for (int half = 0; half < 2; ++half) {
                    if (c.scattered)
                        for (int k = 0; k < kFillers; ++k)
                            fillerElements.push_back(A_NEW ATriangle);
                    // For a = 0 the halves are (0, 1, 8) and (0, 7, 8). The second is listed
                    // clockwise, so the run also holds triangles that have to be turned.
                    AMeshNode* third = half == 0 ? grid[size_t(a + 1)] : grid[size_t(a + kSide)];
                    run.InsertAt(NewTriangle(grid[size_t(a)], third, grid[size_t(a + kSide + 1)]), -1);
                }
            }
        auto number = [&](auto& items, Numbers kind) {
            std::vector<int32_t> numbers(items.size());
            // Each pair of items shares a base three above the last: items 0 and 1 get -4 or -3,
            // items 2 and 3 get -1 or 0, the next two 2 or 3. Half the pairs repeat on average,
            // and -1 leaves an item unnumbered. The unsigned arithmetic wraps below zero, and the
            // cast brings the negative value back.
            for (size_t i = 0; i < numbers.size(); ++i)
                numbers[i] = kind == kGapsAndRepeats ? int32_t(3 * (i / 2) + Below(2) - 4) : int32_t(i + 1);
            if (kind != kInOrder)
                std::shuffle(numbers.begin(), numbers.end(), random);
            for (size_t i = 0; i < numbers.size(); ++i)
                items[i]->SetNumber(numbers[i]);
        };
        // Copied before repeats go into the run, so that each element is listed once for numbering
        // and for restoring its number.
        std::vector<AElement*> elements(run.Data(), run.Data() + run.Count());
        number(grid, c.nodeNumbers);
        number(elements, c.elementNumbers);
        if (c.repeatsAndUnnumbered) {
            // Twelve repeats at random places, the end included, take the run from 72 to 84
            // entries. An element met a second time must not enter the mesh twice.
            for (int k = 0; k < 12; ++k)
                run.InsertAt(run.Item(Below(run.Count())), Below(run.Count() + 1));
            for (int k = 0; k < 5; ++k) {
                run.Item(Below(run.Count()))->SetNumber(-1);
                grid[size_t(Below(kSide * kSide))]->SetNumber(-1);
            }
        }
        // Adding gives numbers to unnumbered items, so the starting numbers are saved for the
        // second mesh, which is built from the same objects.
        std::vector<int32_t> nodeNumbers, elementNumbers;
        for (AMeshNode* node : grid)
            nodeNumbers.push_back(node->GetNumber());
        for (AElement* element : elements)
            elementNumbers.push_back(element->GetNumber());

        AMesh single;
        for (int32_t i = 0; i < run.Count(); ++i)
            single.AddElement(run.Item(i));
        const std::vector<AMeshNode*> nodesOne = Nodes(single);
        const std::vector<AElement*> elementsOne = Elements(single);
        std::vector<int32_t> numbersOne;
        for (AMeshNode* node : nodesOne)
            numbersOne.push_back(node->GetNumber());
        for (AElement* element : elementsOne)
            numbersOne.push_back(element->GetNumber());
        // The first mesh has to let go of the items before the second takes them. The run still
        // holds its repeats here, so removal must cope with those as well.
        single.RemoveElements(run);
        ASSERT_EQ(single.NodeCount(), 0);
        for (size_t i = 0; i < grid.size(); ++i)
            grid[i]->SetNumber(nodeNumbers[i]);
        for (size_t i = 0; i < elements.size(); ++i)
            elements[i]->SetNumber(elementNumbers[i]);

        AMesh bulk;
        bulk.AddElements(run);
        EXPECT_EQ(Nodes(bulk), nodesOne);
        EXPECT_EQ(Elements(bulk), elementsOne);
        // Compared besides the order, since items that came unnumbered must get the same numbers
        // both ways.
        std::vector<int32_t> numbers;
        for (AMeshNode* node : Nodes(bulk))
            numbers.push_back(node->GetNumber());
        for (AElement* element : Elements(bulk))
            numbers.push_back(element->GetNumber());
        EXPECT_EQ(numbers, numbersOne);
        EXPECT_FALSE(bulk.IsOptimized());
        // The fillers never joined a mesh, so the test deletes them itself.
        for (ATriangle* filler : fillerElements)
            A_DELETE(filler);
        for (AMeshNode* filler : fillerNodes)
            A_DELETE(filler);
    }
}

// Turning a triangle counter-clockwise moves no node, but a mesh's triangle changes its index;
// one made for a check (unnumbered) leaves every index current, as a click's checks need at 1M.
TEST(MeshIndexStamp, OnlyATriangleOfAMeshMarksTheIndexesStaleWhenItTurns)
{
    // The triangle is in no mesh in either pass: its number alone decides whether a turn counts as
    // a change, with -1 standing for one made for a check.
    for (int32_t number : {-1, 7}) {
        AMeshNode a(APoint(0, 0)), b(APoint(0, 1)), c(APoint(1, 0)); // clockwise
        ATriangle triangle;
        triangle.SetNumber(number);
        // Read after SetNumber, so that the comparison covers just SetNodes and Area, wherever
        // between them the turn takes place.
        const uint64_t before = AMeshIndex::GeometryStamp();
        triangle.SetNodes(&a, &b, &c);
        // In the given order the signed area is -0.5, so a positive result shows that the triangle
        // was turned and the stamp check below is not passing for want of a turn.
        EXPECT_GT(triangle.Area(), 0);
        EXPECT_EQ(AMeshIndex::GeometryStamp() != before, number != -1) << "number " << number;
    }
}

} // namespace
