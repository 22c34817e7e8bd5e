// Renumbering, the bandwidth and the search for the breadth-first numbering
// of smallest spread, against the literal form of its steps.
#include <algorithm>
#include <numeric>
#include <random>

#include "ABandwidthSearch.h"
#include "APendingError.h"
#include "Driver.h"
#include "ERR.h"
#include "MeshFixture.h"
#include "RLIB.h"
#include "WIN.h"

namespace {

// Checks the numbering of meshes by running the fast search and a literal, step-by-step version on
// the same mesh and comparing their answers entry by entry. Tests build small grids, a strip or a
// large grid and often shuffle the numbers. They then call the search through Optimize, compare
// the result by way of Entries and write it back with Apply. Later tests drive ABandwidthSearch
// directly, compare its two ways of being built and stop it halfway. The fixture loads the library
// before a test body runs and shuts it down afterwards.
class NumberingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError(); }
    void TearDown() override { VGM_LibExit(); }

    // The fast search inside a frame that recovers; false when it failed.
    static bool Optimize(AMesh& mesh, YBlock<long>& result)
    {
        bool ok = true;
        // A failure inside OptimizeNumbering leaves this block and arrives at the failure branch
        // below. Recovering there ends the failure, so the test can go on to look at APendingError
        // and at the unchanged mesh.
        ERR_FRAME(frame, "NumberingTest") {
            mesh.OptimizeNumbering(result);
        }
        ERR_ON_FAILURE(frame) {
            ok = false;
            ERR_Recover(&frame);
        }
        return ok;
    }
    static std::vector<long> Entries(const YBlock<long>& block)
    {
        // A vector compares and prints as a whole in an expectation, and an empty block gives an
        // empty vector.
        return std::vector<long>(block.Data(), block.Data() + block.Count());
    }
    // Applies the result as the Renumber command does.
    static void Apply(AMesh& mesh, const YBlock<long>& result)
    {
        // Entry i belongs to the node at position i, so all numbers are set before the nodes are
        // sorted. Sorting inside the loop could move nodes under the index and give them another
        // node's number.
        for (int32_t i = 0; i < mesh.NodeCount(); ++i)
            mesh.NodeAt(i)->SetNumber(static_cast<int32_t>(result.Item(i)));
        mesh.SortNodes();
    }

    Driver driver;
};

TEST_F(NumberingTest, RenumberFromChosenFirstNumbers)
{
    MeshBuilder m;
    m.Grid(3, 2);
    std::vector<int32_t> nodesBefore;
    for (int32_t i = 0; i < m.mesh.NodeCount(); ++i)
        nodesBefore.push_back(m.mesh.NodeAt(i)->GetNumber());
    // The element pointers are kept so the test can tell a change of number from a change of
    // order.
    std::vector<AElement*> order;
    for (int32_t i = 0; i < m.mesh.ElementCount(); ++i)
        order.push_back(m.mesh.ElementAt(i));
    // The first argument numbers the elements and the second the nodes; -1 leaves that kind alone.
    // Elements become 10, 11, 12 and so on, while the nodes keep what they had.
    m.mesh.Renumber(10, -1);
    for (int32_t i = 0; i < m.mesh.ElementCount(); ++i) {
        EXPECT_EQ(m.mesh.ElementAt(i), order[i]);
        EXPECT_EQ(m.mesh.ElementAt(i)->GetNumber(), 10 + i);
    }
    for (int32_t i = 0; i < m.mesh.NodeCount(); ++i)
        EXPECT_EQ(m.mesh.NodeAt(i)->GetNumber(), nodesBefore[i]);
    // Now the other way round: the node at position 5 gets 100 + 5 = 105, and the first element
    // still has the 10 from the call before.
    m.mesh.Renumber(-1, 100);
    EXPECT_EQ(m.mesh.NodeAt(5)->GetNumber(), 105);
    EXPECT_EQ(m.mesh.ElementAt(0)->GetNumber(), 10);
}

TEST_F(NumberingTest, SingleNodeKeepsItsNumber)
{
    AMesh mesh;
    AMeshNode* node = NewNode(0, 0);
    // A number other than 1 shows that the result keeps to the mesh's own lowest number instead of
    // restarting at 1.
    node->SetNumber(7);
    mesh.AddNode(node);
    EXPECT_EQ(mesh.Bandwidth(), 0);
    YBlock<long> result;
    ASSERT_TRUE(Optimize(mesh, result));
    EXPECT_EQ(Entries(result), std::vector<long>{7});
    // Success sets the flag even though no number changed.
    EXPECT_TRUE(mesh.IsOptimized());
    EXPECT_EQ(WIN_GetNumWindows(), 0);
}

TEST_F(NumberingTest, EmptyMeshAnswersAnEmptyResult)
{
    AMesh mesh;
    // Adding a node and removing it again gives a mesh that has held something but is now empty.
    // The removed node no longer belongs to the mesh, so the test deletes it.
    AMeshNode* node = NewNode(0, 0);
    mesh.AddNode(node);
    mesh.RemoveNode(node);
    A_DELETE(node);
    YBlock<long> result;
    // The stale entry proves that the search empties a result block it is handed. The call
    // succeeds, yet an empty mesh is not flagged as optimized.
    result.InsertAt(3, -1);
    ASSERT_TRUE(Optimize(mesh, result));
    EXPECT_EQ(result.Count(), 0);
    EXPECT_FALSE(mesh.IsOptimized());
}

// A strip of 2 x 8 nodes numbered along it, or with numbers that jump back and forth.
struct Strip : MeshBuilder {
    static constexpr int kLength = 8;
    explicit Strip(bool zigZag)
    {
        // Column c gets the numbers 2 * jumps[c] + 1 and 2 * jumps[c] + 2. Column 0 thus holds 1
        // and 2 while column 1 beside it holds 15 and 16.
        const int jumps[kLength] = {0, 7, 1, 6, 2, 5, 3, 4};
        for (int c = 0; c < kLength; ++c)
            for (int r = 0; r < 2; ++r)
                Node(c, r)->SetNumber(2 * (zigZag ? jumps[c] : c) + r + 1);
        for (int c = 0; c + 1 < kLength; ++c) {
            // Nodes are made column by column, so a and a + 1 are column c, and a + 2 and a + 3
            // the next one. The two triangles share the diagonal from a to a + 3.
            int a = 2 * c;
            Triangle(a, a + 2, a + 3);
            Triangle(a, a + 3, a + 1);
        }
    }
};

TEST_F(NumberingTest, ZigZagStripIsNumberedFromOneEndToTheOther)
{
    Strip s(true);
    // The first diagonal joins numbers 1 and 16, a difference of 15.
    EXPECT_GT(s.mesh.Bandwidth(), 10);
    YBlock<long> result;
    ASSERT_TRUE(Optimize(s.mesh, result));
    // The literal answer is taken before Apply, which changes the numbers and the node order that
    // both searches start from.
    std::vector<long> literal;
    ASSERT_TRUE(LiteralOptimizeNumbering(s.mesh, literal));
    EXPECT_EQ(Entries(result), literal);
    Apply(s.mesh, result);
    // Numbered column by column, the widest difference is along a diagonal, from a to a + 3.
    EXPECT_LE(s.mesh.Bandwidth(), 3);
    EXPECT_TRUE(s.mesh.IsOptimized());
    // Along the strip the new numbers grow from one end to the other.
    auto column = [&](int c) { return std::min(s.nodes[2 * c]->GetNumber(), s.nodes[2 * c + 1]->GetNumber()); };
    // The walk may begin at either end, so the first two columns set the direction and the later
    // pairs must agree with it.
    bool rising = column(0) < column(1);
    for (int c = 1; c < Strip::kLength; ++c)
        EXPECT_EQ(column(c - 1) < column(c), rising) << c;
    EXPECT_EQ(std::min(column(0), column(Strip::kLength - 1)), 1);
    // Adding a node changes the mesh, so the flag from the earlier success must be gone.
    s.mesh.AddNode(NewNode(20, 20));
    EXPECT_FALSE(s.mesh.IsOptimized());
}

// A jittered grid with its node numbers shuffled over a consecutive range.
void Shuffle(MeshBuilder& m, unsigned seed, int32_t first)
{
    std::mt19937 random(seed);
    std::vector<int32_t> numbers(m.nodes.size());
    // The numbers are consecutive and may be negative: four nodes with first = -3 get -3, -2, -1
    // and 0 in some order.
    std::iota(numbers.begin(), numbers.end(), first);
    std::shuffle(numbers.begin(), numbers.end(), random);
    for (size_t i = 0; i < m.nodes.size(); ++i)
        m.nodes[i]->SetNumber(numbers[i]);
    // Starts are given as positions in the node order, so the order has to follow the new numbers
    // before a walk is run.
    m.mesh.SortNodes();
}

// The smallest literal spread over all starts and the first start that has it.
int32_t BestLiteralStart(const AMesh& mesh, int32_t& best, int32_t& ties)
{
    std::vector<long> walk;
    // With -1 for no start yet, the first walk is taken whatever the caller left in best.
    int32_t bestStart = -1;
    ties = 0;
    for (int32_t start = 0; start < mesh.NodeCount(); ++start) {
        int32_t spread = 0;
        LiteralNumberBreadthFirst(mesh, start, spread, walk);
        // The strict comparison keeps the earliest start, and a better spread starts the count of
        // ties again. Spreads 5, 4, 4 give best 4, start 1 and ties 2.
        if (bestStart < 0 || spread < best) {
            best = spread;
            bestStart = start;
            ties = 1;
        } else if (spread == best) {
            ++ties;
        }
    }
    return bestStart;
}

TEST_F(NumberingTest, NumbersStayWhenNoWalkBeatsTwiceTheBandwidth)
{
    // Among the numberings of a small mesh, those no walk beats keep their numbers.
    MeshBuilder m;
    m.Grid(3, 2);
    std::vector<int32_t> numbers(m.nodes.size());
    // next_permutation visits every order once only when it begins with the sorted one, and
    // answers false after the last.
    std::iota(numbers.begin(), numbers.end(), 1);
    int found = 0;
    do {
        for (size_t i = 0; i < m.nodes.size(); ++i)
            m.nodes[i]->SetNumber(numbers[i]);
        m.mesh.SortNodes();
        int32_t best = 0, ties = 0;
        BestLiteralStart(m.mesh, best, ties);
        // A walk has to stay strictly below twice the bandwidth to replace the numbers. With
        // bandwidth 3, a best spread of 5 would replace them and is skipped here, while 6 leaves
        // them alone and is tested.
        if (best < 2 * m.mesh.Bandwidth())
            continue;
        ++found;
        YBlock<long> result;
        ASSERT_TRUE(Optimize(m.mesh, result));
        for (int32_t i = 0; i < m.mesh.NodeCount(); ++i)
            ASSERT_EQ(result.Item(i), m.mesh.NodeAt(i)->GetNumber());
    } while (std::next_permutation(numbers.begin(), numbers.end()));
    // Without this the test would pass even if no numbering had reached the checks.
    EXPECT_GT(found, 0);
}

TEST_F(NumberingTest, TheLowerStartWinsATie)
{
    int found = 0;
    for (int columns = 2; columns <= 5; ++columns)
        for (int rows = 2; rows <= 4; ++rows)
            for (unsigned seed = 0; seed < 4; ++seed) {
                MeshBuilder m;
                m.Grid(columns, rows);
                if (seed > 0)
                    Shuffle(m, seed, 1);
                int32_t best = 0, ties = 0;
                int32_t first = BestLiteralStart(m.mesh, best, ties);
                // A mesh says something about ties only if two or more starts share the smallest
                // spread and that spread is low enough to replace the numbers.
                if (ties < 2 || best >= 2 * m.mesh.Bandwidth())
                    continue;
                ++found;
                std::vector<long> walk;
                int32_t spread = 0;
                LiteralNumberBreadthFirst(m.mesh, first, spread, walk);
                // A walk counts from 0, while the result counts from the mesh's lowest number,
                // which the first node holds. If that is 1, a walk entry of 4 becomes 5.
                for (long& entry : walk)
                    entry += m.mesh.NodeAt(0)->GetNumber();
                YBlock<long> result;
                ASSERT_TRUE(Optimize(m.mesh, result));
                EXPECT_EQ(Entries(result), walk) << columns << " x " << rows << ", seed " << seed;
            }
    EXPECT_GT(found, 0);
}

TEST_F(NumberingTest, TwoPiecesFailAndKeepNumbersAndFlag)
{
    // Three triangles in a row, each sharing a vertex or an edge with the next.
    MeshBuilder m;
    m.Node(0, 0);
    m.Node(1, 0);
    m.Node(0, 1);
    m.Node(2, 1);
    m.Node(1, 2);
    m.Node(2, 2);
    m.Triangle(0, 1, 2);
    ATriangle* link = m.Triangle(1, 3, 4);
    m.Triangle(3, 5, 4);
    YBlock<long> result;
    // The first search runs while the triangles still hang together, so it succeeds and sets the
    // flag that the failing searches must leave as it is.
    ASSERT_TRUE(Optimize(m.mesh, result));
    Apply(m.mesh, result);
    // The middle triangle leaves its nodes: two pieces, and no node was added or removed.
    link->DetachFromNodes();
    for (bool flagSet : {false, true}) {
        // Adding a node clears the flag, even for one already in the mesh. The first round
        // therefore checks that a failure leaves the flag on, the second that it leaves it off.
        if (flagSet)
            m.mesh.AddNode(m.nodes[0]);
        std::vector<int32_t> numbers;
        for (int32_t i = 0; i < m.mesh.NodeCount(); ++i)
            numbers.push_back(m.mesh.NodeAt(i)->GetNumber());
        // The pending error outlives a call, so it is cleared to make sure the numbers read below
        // come from this failure.
        APendingError::Clear();
        result = YBlock<long>();
        EXPECT_FALSE(Optimize(m.mesh, result));
        EXPECT_EQ(APendingError::Kind(), APendingError::kError);
        EXPECT_EQ(APendingError::ErrorNumber(), 2005);
        EXPECT_EQ(APendingError::MessageNumber(), 2011);
        EXPECT_EQ(WIN_GetNumWindows(), 0);
        EXPECT_EQ(m.mesh.IsOptimized(), !flagSet);
        for (int32_t i = 0; i < m.mesh.NodeCount(); ++i)
            EXPECT_EQ(m.mesh.NodeAt(i)->GetNumber(), numbers[i]);
    }
    int32_t spread = 0;
    APendingError::Clear();
    bool walked = true;
    // A single walk fails on two pieces just as the whole search does, and it needs a frame of its
    // own because it is called without Optimize.
    ERR_FRAME(frame, "NumberingTest") {
        m.mesh.NumberBreadthFirst(0, spread, result);
    }
    ERR_ON_FAILURE(frame) {
        walked = false;
        ERR_Recover(&frame);
    }
    EXPECT_FALSE(walked);
    EXPECT_EQ(APendingError::ErrorNumber(), 2005);
    // Leaves no pending error behind for the tests that run next.
    APendingError::Clear();
}

TEST_F(NumberingTest, FastSearchEqualsTheLiteralSteps)
{
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        MeshBuilder m;
        // Sizes run from 2 to 10 columns and from 2 to 8 rows, and the fixed seed gives the same
        // sizes on every run.
        int columns = 2 + static_cast<int>(random() % 9);
        int rows = 2 + static_cast<int>(random() % 7);
        m.Grid(columns, rows, 0.3, round);
        // Some rounds keep a well-numbered mesh, where few walks beat it.
        if (round % 3 != 0)
            Shuffle(m, round, static_cast<int32_t>(random() % 50) - 10);
        std::vector<long> literal;
        ASSERT_TRUE(LiteralOptimizeNumbering(m.mesh, literal));
        YBlock<long> result;
        ASSERT_TRUE(Optimize(m.mesh, result));
        ASSERT_EQ(Entries(result), literal) << "round " << round;
        // Beyond the winning numbering, every third start is compared by itself, so a wrong walk
        // shows up even where it would not have won.
        for (int32_t s = 0; s < m.mesh.NodeCount(); s += 3) {
            int32_t spread = 0, literalSpread = 0;
            std::vector<long> walk;
            ASSERT_TRUE(LiteralNumberBreadthFirst(m.mesh, s, literalSpread, walk));
            YBlock<long> fast;
            m.mesh.NumberBreadthFirst(s, spread, fast);
            EXPECT_EQ(spread, literalSpread);
            EXPECT_EQ(Entries(fast), walk);
        }
    }
}

TEST_F(NumberingTest, SharedSearchOfLargerMeshesEqualsTheLiteralSteps)
{
    // Large enough for the walks to share the processors.
    for (unsigned seed = 1; seed <= 3; ++seed) {
        MeshBuilder m;
        // The three grids are 30 by 20, 26 by 22 and 22 by 24; the second keeps the numbers the
        // grid gave it.
        m.Grid(34 - 4 * seed, 18 + 2 * seed, 0.3, seed);
        if (seed != 2)
            Shuffle(m, seed, 1);
        std::vector<long> literal;
        ASSERT_TRUE(LiteralOptimizeNumbering(m.mesh, literal));
        YBlock<long> result;
        ASSERT_TRUE(Optimize(m.mesh, result));
        EXPECT_EQ(Entries(result), literal) << "seed " << seed;
    }
}

// A side x side grid added in one piece, its numbers shuffled: larger than the full search's bound.
struct LargeGrid {
    AMesh mesh;
    explicit LargeGrid(int32_t side)
    {
        std::vector<AMeshNode*> nodes;
        // Nodes are stored row by row, so column c of row r is at r * side + c. The small shift
        // takes y off the straight row by 0 to 0.04: column 2 of row 1 lies at 1.02.
        for (int32_t r = 0; r < side; ++r)
            for (int32_t c = 0; c < side; ++c)
                nodes.push_back(NewNode(c, r + 0.01 * ((c * 7 + r * 3) % 5)));
        std::vector<int32_t> numbers(nodes.size());
        std::iota(numbers.begin(), numbers.end(), 1);
        std::shuffle(numbers.begin(), numbers.end(), std::mt19937(5));
        for (size_t i = 0; i < nodes.size(); ++i)
            nodes[i]->SetNumber(numbers[i]);
        YBlock<AElement*> elements;
        for (int32_t r = 0; r + 1 < side; ++r)
            for (int32_t c = 0; c + 1 < side; ++c) {
                // The lower left corner of a square. With side 230, row 1 and column 2 give a =
                // 232, and the opposite corner a + side + 1 is 463.
                const int32_t a = r * side + c;
                elements.InsertAt(NewTriangle(nodes[a], nodes[a + 1], nodes[a + side + 1]), -1);
                elements.InsertAt(NewTriangle(nodes[a], nodes[a + side + 1], nodes[a + side]), -1);
            }
        // The nodes are not added by themselves; they come into the mesh with their elements.
        mesh.AddElements(elements);
    }
    YBlock<AMeshNode*> Nodes() const
    {
        // Keeps the mesh's node order, so a position the search answers is also a position in the
        // mesh.
        YBlock<AMeshNode*> nodes;
        for (int32_t i = 0; i < mesh.NodeCount(); ++i)
            nodes.InsertAt(mesh.NodeAt(i), -1);
        return nodes;
    }
};

TEST_F(NumberingTest, BeyondTheFullSearchTheStartsComeFromAPseudoPeripheralSearch)
{
    LargeGrid g(230);
    ASSERT_GT(g.mesh.NodeCount(), ABandwidthSearch::kFullSearchNodes);
    ABandwidthSearch search(g.Nodes());
    // Starts are the search's own labels, not positions, and must pass through PositionOf before
    // they are used with the mesh.
    const std::vector<int32_t> starts = search.Starts();
    ASSERT_GE(starts.size(), 2u);
    ASSERT_LE(starts.size(), size_t(ABandwidthSearch::kPeripheralStarts) + 40);
    // The literal spread of every start, and the start the rules pick among them.
    const int32_t limit = 2 * g.mesh.Bandwidth();
    // Beginning at the limit means a start must be strictly below it to be chosen at all.
    int32_t best = limit, bestPosition = -1;
    for (int32_t label : starts) {
        const int32_t position = search.PositionOf(label);
        int32_t spread = 0;
        std::vector<long> walk;
        ASSERT_TRUE(LiteralNumberBreadthFirst(g.mesh, position, spread, walk));
        // Starts do not come in order of position, so a tie is settled by the lower position
        // explicitly. With limit 10 and spreads 10, 8 at position 40 and 8 at position 7, the
        // first is refused, then 40 is taken, then 7 replaces it.
        if (spread < best || (spread == best && bestPosition >= 0 && position < bestPosition)) {
            best = spread;
            bestPosition = position;
        }
    }
    ASSERT_GE(bestPosition, 0);
    int32_t tried = 0;
    EXPECT_EQ(search.BestStart(starts, limit,
                               [&](int32_t count) {
                                   tried = count;
                                   return true;
                               }),
              bestPosition);
    // The callback is told how many starts have been tried, and the last count must cover them
    // all.
    EXPECT_EQ(tried, int32_t(starts.size()));
    // The ends of the grid's diagonal: the walk's levels are at most a diagonal long.
    EXPECT_LE(best, 4 * 230);

    // OptimizeNumbering numbers from that start.
    int32_t spread = 0;
    std::vector<long> walk;
    ASSERT_TRUE(LiteralNumberBreadthFirst(g.mesh, bestPosition, spread, walk));
    YBlock<long> result;
    ASSERT_TRUE(Optimize(g.mesh, result));
    ASSERT_EQ(result.Count(), g.mesh.NodeCount());
    // The walk counts from 0 and the grid's lowest number is 1, hence the added 1.
    for (int32_t i = 0; i < result.Count(); ++i)
        ASSERT_EQ(result.Item(i), walk[size_t(i)] + 1) << "node " << i;
    EXPECT_TRUE(g.mesh.IsOptimized());
    Apply(g.mesh, result);
    EXPECT_LE(g.mesh.Bandwidth(), 2 * 230);
}

// The search built from the element block against the one built from each node's neighbours:
// the same bandwidth, the same walk from every start, the same starts and the same best start.
void ExpectTheSameSearch(const YBlock<AMeshNode*>& nodes, const YBlock<AElement*>& elements)
{
    ABandwidthSearch fromNodes(nodes);
    ABandwidthSearch fromElements(nodes, elements);
    ASSERT_EQ(fromElements.NodeCount(), fromNodes.NodeCount());
    EXPECT_EQ(fromElements.Bandwidth(), fromNodes.Bandwidth());
    const bool connected = fromNodes.IsConnected();
    ASSERT_EQ(fromElements.IsConnected(), connected);
    for (int32_t start = 0; start < fromNodes.NodeCount(); ++start) {
        int32_t spread = 0, expectedSpread = 0;
        std::vector<int32_t> rank, expected;
        ASSERT_EQ(fromElements.Number(start, spread, rank), fromNodes.Number(start, expectedSpread, expected));
        // On a mesh in pieces the two searches need only give the same answer; spread and ranks
        // are compared when the walks can reach every node.
        if (connected) {
            ASSERT_EQ(spread, expectedSpread) << "start " << start;
            ASSERT_EQ(rank, expected) << "start " << start;
        }
    }
    if (!connected)
        return;
    // Every node, the ends of the mesh first; the others follow the labels, whose order differs.
    const std::vector<int32_t> starts = fromElements.Starts(), expectedStarts = fromNodes.Starts();
    ASSERT_EQ(starts.size(), expectedStarts.size());
    std::vector<int32_t> positions, expectedPositions;
    for (size_t i = 0; i < starts.size(); ++i) {
        // The two searches may label the same node differently, so starts can be compared only
        // after both are turned into positions.
        positions.push_back(fromElements.PositionOf(starts[i]));
        expectedPositions.push_back(fromNodes.PositionOf(expectedStarts[i]));
    }
    for (size_t i = 0; i < std::min<size_t>(2, starts.size()); ++i)
        EXPECT_EQ(positions[i], expectedPositions[i]) << i;
    // Past the first two, the order of the starts may differ, so the rest are compared as sorted
    // sets.
    std::sort(positions.begin(), positions.end());
    std::sort(expectedPositions.begin(), expectedPositions.end());
    EXPECT_EQ(positions, expectedPositions);
    auto go = [](int32_t) { return true; };
    // The tighter limit lets fewer starts qualify, so both searches must also agree on which ones
    // are refused.
    for (int32_t limit : {fromNodes.Bandwidth(), 2 * fromNodes.Bandwidth()})
        EXPECT_EQ(fromElements.BestStart(starts, limit, go), fromNodes.BestStart(expectedStarts, limit, go));
}

YBlock<AMeshNode*> NodesOf(const AMesh& mesh)
{
    YBlock<AMeshNode*> nodes;
    for (int32_t i = 0; i < mesh.NodeCount(); ++i)
        nodes.InsertAt(mesh.NodeAt(i), -1);
    return nodes;
}

YBlock<AElement*> ElementsOf(const AMesh& mesh)
{
    YBlock<AElement*> elements;
    for (int32_t i = 0; i < mesh.ElementCount(); ++i)
        elements.InsertAt(mesh.ElementAt(i), -1);
    return elements;
}

TEST_F(NumberingTest, TheSearchFromTheElementsHasTheNeighboursOfEachNode)
{
    // Each case changes a jittered grid in a way that leaves a node's list apart from the
    // element block's order, or its slots apart from the lists.
    enum Change { kNone, kShuffled, kGaps, kListOrder, kOutsideElement, kSlotNotListed, kEmptySlot, kLoneNode,
                  kTwoPieces };
    for (Change change : {kNone, kShuffled, kGaps, kListOrder, kOutsideElement, kSlotNotListed, kEmptySlot,
                          kLoneNode, kTwoPieces}) {
        SCOPED_TRACE(int(change));
        MeshBuilder m;
        m.Grid(7, 5, 0.3, 3);
        if (change == kTwoPieces)
            m.Grid(3, 3);
        if (change == kShuffled)
            Shuffle(m, 4, -3);
        if (change == kGaps) {
            // Gives distinct numbers with uneven gaps that fall as i rises: with n nodes the first
            // three get 3n + 1, 3n - 3 and 3n - 5. Sorting then turns the node order round.
            for (size_t i = 0; i < m.nodes.size(); ++i)
                m.nodes[i]->SetNumber(int32_t(3 * (m.nodes.size() - i)) + (i % 2 == 0 ? 1 : 0));
            m.mesh.SortNodes();
        }
        if (change == kListOrder)
            // Nodes of several triangles list them in other orders than the block's.
            for (int k : {0, 9, 17, 30}) {
                AMeshNode* node = m.triangles[k]->GetNode(1);
                node->RemoveElement(m.triangles[k]);
                node->AddElement(m.triangles[k]);
                node = m.triangles[k]->GetNode(2);
                node->RemoveElement(m.triangles[k]);
                node->AddElement(m.triangles[k]);
            }
        // A triangle outside the block, listed by two nodes of the mesh and one node of its own.
        AMeshNode* outsideNode = nullptr;
        ATriangle* outside = nullptr;
        if (change == kOutsideElement) {
            outsideNode = NewNode(20, 20);
            outside = NewTriangle(m.nodes[3], m.nodes[31], outsideNode);
        }
        // A slot that names a node which does not list its triangle, and the node it replaced,
        // which still does; or an empty slot.
        AMeshNode* replaced = m.triangles[12]->GetNode(0);
        if (change == kSlotNotListed)
            m.triangles[12]->SetNode(0, m.nodes[20]);
        if (change == kEmptySlot)
            m.triangles[12]->SetNode(0, nullptr);
        if (change == kLoneNode)
            m.mesh.AddNode(NewNode(-5, -5));
        ExpectTheSameSearch(NodesOf(m.mesh), ElementsOf(m.mesh));
        // Puts the node back before the mesh is destroyed. In the cases that left the slot alone
        // this sets the node it already has.
        m.triangles[12]->SetNode(0, replaced);
        // The mesh does not hold this triangle, so the test deletes it, before its own node and
        // while the two grid nodes that list it still exist.
        if (outside != nullptr) {
            A_DELETE(outside);
            A_DELETE(outsideNode);
        }
    }
}

TEST_F(NumberingTest, ALargeSearchFromTheElementsHasTheNeighboursOfEachNode)
{
    // Beyond the full search's bound, with numbers shuffled over the node order and nodes whose
    // lists are out of the block's order.
    LargeGrid g(230);
    // The grid has 2 * 229 * 229 = 104882 triangles, so this step moves 106 of them within the
    // list of their first node. It has to happen before the searches are built, since they read
    // those lists.
    for (int32_t i = 0; i < g.mesh.ElementCount(); i += 997) {
        AElement* element = g.mesh.ElementAt(i);
        AMeshNode* node = element->GetNode(0);
        node->RemoveElement(element);
        node->AddElement(element);
    }
    const YBlock<AMeshNode*> nodes = g.Nodes();
    const YBlock<AElement*> elements = ElementsOf(g.mesh);
    ABandwidthSearch fromNodes(nodes);
    ABandwidthSearch fromElements(nodes, elements);
    EXPECT_EQ(fromElements.Bandwidth(), fromNodes.Bandwidth());
    const std::vector<int32_t> starts = fromElements.Starts(), expectedStarts = fromNodes.Starts();
    ASSERT_EQ(starts.size(), expectedStarts.size());
    // Here the starts must match one by one, unlike the small meshes, where only the first two
    // have a fixed order.
    for (size_t i = 0; i < starts.size(); ++i)
        ASSERT_EQ(fromElements.PositionOf(starts[i]), fromNodes.PositionOf(expectedStarts[i])) << i;
    auto go = [](int32_t) { return true; };
    const int32_t best = fromElements.BestStart(starts, 2 * fromElements.Bandwidth(), go);
    EXPECT_EQ(best, fromNodes.BestStart(expectedStarts, 2 * fromNodes.Bandwidth(), go));
    // Five starts stand for the 52900 nodes: the first two, one further in, the last and the
    // winner.
    for (int32_t start : {0, 1, 4321, g.mesh.NodeCount() - 1, best}) {
        int32_t spread = 0, expectedSpread = 0;
        std::vector<int32_t> rank, expected;
        ASSERT_TRUE(fromElements.Number(start, spread, rank));
        ASSERT_TRUE(fromNodes.Number(start, expectedSpread, expected));
        EXPECT_EQ(spread, expectedSpread);
        EXPECT_EQ(rank, expected) << "start " << start;
    }
}

TEST_F(NumberingTest, ASearchAskedToStopAnswersStopped)
{
    for (int32_t side : {12, 230}) {
        SCOPED_TRACE(side);
        LargeGrid g(side);
        ABandwidthSearch search(g.Nodes());
        const std::vector<int32_t> starts = search.Starts();
        // The callback agrees once and refuses the second time. The count must then stay at 2,
        // which shows that the search asks no more after being told to stop, and the answer is
        // kStopped instead of a position.
        int32_t calls = 0;
        EXPECT_EQ(search.BestStart(starts, 2 * g.mesh.Bandwidth(), [&](int32_t) { return ++calls < 2; }),
                  ABandwidthSearch::kStopped);
        EXPECT_EQ(calls, 2);
    }
}

} // namespace
