// Vertex and selection moves of drawn contours: validity, refusals and the
// family's order.
#include <gtest/gtest.h>

#include <string>

#include "AContourSelectionMover.h"
#include "AContourVertexMover.h"
#include "AGeographicContour.h"
#include "AGeographicFamily.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "APendingError.h"
#include "ERR.h"

namespace {

APointList Points(std::initializer_list<APoint> points)
{
    APointList list;
    for (const APoint& p : points)
        list.Append(p);
    return list;
}

// Five points, the last repeating the first, which makes the contour closed. Vertex 0 is the lower
// left corner, 1 the lower right, 2 the upper right and 3 the upper left; the cases below name
// corners by these numbers.
APointList Square(double x, double y, double size)
{
    return Points({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}, {x, y}});
}

// Creates the contour through the family, so that it has the type this family uses, and names it
// before adding. The family sorts it in, so its index need not be the order of the calls.
AGraphicContour* Add(AGraphicContourFamily& family, const APointList& points, const char* name)
{
    AGraphicContour* contour = family.CreateContour(nullptr, points);
    contour->SetName(String(name));
    family.AddContour(contour);
    return contour;
}

// Gives the family's sorting as a string of names. It is readable only as long as the names are
// one letter long.
std::string Order(AGraphicContourFamily& family)
{
    std::string names;
    for (int32_t i = 0; i < family.ContourCount(); ++i)
        names += std::string(family.GraphicContourAt(i)->GetName().Data(),
                             size_t(family.GraphicContourAt(i)->GetName().Length()));
    return names;
}

// Result of a tried move; the defaults describe one that was allowed.
struct Refusal {
    bool failed = false;
    int32_t kind = 0;
    int16_t error = 0;
    uint16_t message = 0;
};

// Catches the failure of a refused move in a frame of its own and returns its numbers. The pending
// error is cleared before the move, so that old numbers are not taken for new ones, and again
// afterwards, so that nothing stays pending for the next step.
template <class F>
Refusal Refused(F&& move)
{
    Refusal refusal;
    APendingError::Clear();
    ERR_FRAME(frame, "ContourMoveTest") {
        move();
    }
    ERR_ON_FAILURE(frame) {
        // Has to be read before the recovery and before the final Clear, which would wipe the
        // numbers.
        refusal = {true, APendingError::Kind(), APendingError::ErrorNumber(), APendingError::MessageNumber()};
        ERR_Recover(&frame);
    }
    APendingError::Clear();
    return refusal;
}

// The square X with islands a and b, the small c beside it and the line L
// between them.
struct Family {
    // The calls go X, a, b, c, L, but the family sorts them as "XbacL". X spans 0 to 10, a 1 to 3
    // and b 5 to 7, so a and b become islands of X, while c and L stay at the top level.
    Family()
    {
        x = Add(family, Square(0, 0, 10), "X");
        a = Add(family, Square(1, 1, 2), "a");
        b = Add(family, Square(5, 5, 2), "b");
        c = Add(family, Square(30, 0, 2), "c");
        l = Add(family, Points({{12, 5}, {14, 5}}), "L");
    }
    // Built without a layer: these tests need geometry and order, not a view.
    AGraphicContourFamily family{nullptr};
    AGraphicContour *x, *a, *b, *c, *l;
};

} // namespace

TEST(ContourMoveTest, RefusedVertexMovesLeaveGeometryAndOrder)
{
    // The corner at (20, 10) would take in L, as the side from (10, 0) passes x = 15 at y = 5 and
    // L ends at 14. Vertex 1 at (5, 15) sends the side from (0, 0) through the top side near x =
    // 3.3. Vertex 2 at (31, 1) lies within c, and at (30, 0) it meets c's corner, where touching
    // already counts as crossing.
    struct Case {
        const char* name;
        int32_t vertex;
        APoint offset;
        uint16_t message;
    };
    const Case cases[] = {
        {"X would enclose the line L", 2, {10, 0}, AContourVertexMover::kWouldBreakNesting},
        {"X would cross itself", 1, {-5, 15}, AContourVertexMover::kWouldCrossItself},
        {"X would cross c", 2, {21, -9}, AContourVertexMover::kWouldCross},
        {"X would touch c", 2, {20, -10}, AContourVertexMover::kWouldCross},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new family for each case, so that one case cannot disturb the next.
        Family f;
        ASSERT_EQ(Order(f.family), "XbacL");
        // A copy, needed because it is compared with the contour after the refused move.
        const APointList before = f.x->GetPoints();
        AContourVertexMover mover(f.x, &f.family, c.vertex);
        // CanMove raises the refusal as a failure, where CheckMove returns the message number.
        // That is why it runs inside Refused.
        const Refusal refusal = Refused([&] { mover.CanMove(c.offset); });
        EXPECT_TRUE(refusal.failed);
        EXPECT_EQ(refusal.kind, 2);
        EXPECT_EQ(refusal.error, 3002);
        EXPECT_EQ(refusal.message, c.message);
        EXPECT_EQ(Order(f.family), "XbacL");
        ASSERT_EQ(f.x->VertexCount(), before.Count());
        for (int32_t i = 0; i < before.Count(); ++i)
            EXPECT_EQ(f.x->GetVertex(i), before.GetPoint(i));
        // The nesting must be as before too: a still in X, and L still without a parent.
        EXPECT_EQ(f.a->GetParent(), f.x);
        EXPECT_EQ(f.l->GetParent(), nullptr);
    }
}

TEST(ContourMoveTest, VertexZeroOfAClosedContourMovesItsRepeatedLastVertex)
{
    Family f;
    // Vertices 0 and 4 are the same corner, so the neighbour before 0 is 3.
    AContourVertexMover first(f.x, &f.family, 0);
    EXPECT_EQ(first.GetPrevious(), 3);
    EXPECT_EQ(first.GetNext(), 1);
    EXPECT_TRUE(first.CanMove(APoint(-1, -1)));
    first.Apply(APoint(-1, -1));
    EXPECT_EQ(f.x->GetVertex(0), APoint(-1, -1));
    EXPECT_EQ(f.x->GetVertex(4), APoint(-1, -1));
    EXPECT_TRUE(f.x->IsClosed());

    // Taking hold of the repeated last vertex must act like taking vertex 0: same neighbours, and
    // both copies move. The offset adds to the present place, so (-1, -1) plus (1, 1) gives (0,
    // 0).
    AContourVertexMover last(f.x, &f.family, 4);
    EXPECT_EQ(last.GetPrevious(), 3);
    EXPECT_EQ(last.GetNext(), 1);
    last.Apply(APoint(1, 1));
    EXPECT_EQ(f.x->GetVertex(0), APoint(0, 0));

    // An open line's ends have one neighbour.
    AContourVertexMover start(f.l, &f.family, 0);
    AContourVertexMover end(f.l, &f.family, 1);
    // An open line has no corner to wrap round to, so a missing neighbour is -1.
    EXPECT_EQ(start.GetPrevious(), -1);
    EXPECT_EQ(start.GetNext(), 1);
    EXPECT_EQ(end.GetPrevious(), 0);
    EXPECT_EQ(end.GetNext(), -1);
}

TEST(ContourMoveTest, SelectionMoves)
{
    Family f;
    // The mover takes its contours from the selection flag, so this comes before Fill.
    f.c->SetFlags(AGraphicItem::kSelected);
    AContourSelectionMover onto;
    onto.Fill(f.family);
    onto.SetupMarks(f.family);
    ASSERT_EQ(onto.Contours().Count(), 1);
    // Would carry c from (30, 0) to (5.5, 5.5), where it overlaps b at 5 to 7.
    const Refusal refusal = Refused([&] { onto.CanMove(f.family, APoint(-24.5, 5.5)); });
    EXPECT_TRUE(refusal.failed);
    EXPECT_EQ(refusal.kind, 2);
    EXPECT_EQ(refusal.error, 3002);
    EXPECT_EQ(refusal.message, AContourVertexMover::kWouldCross);
    EXPECT_EQ(f.c->GetVertex(0), APoint(30, 0));
    EXPECT_EQ(Order(f.family), "XbacL");

    // An island moved out of its outline becomes top-level.
    f.c->ClearFlags(AGraphicItem::kSelected);
    // The flag of c was cleared first; otherwise Fill would gather both contours and move them
    // together.
    f.a->SetFlags(AGraphicItem::kSelected);
    AContourSelectionMover out;
    out.Fill(f.family);
    out.SetupMarks(f.family);
    // The island would land at 20 to 22, clear of X, which ends at 10, of L, which ends at 14, and
    // of c, which begins at 30.
    EXPECT_TRUE(out.CanMove(f.family, APoint(19, 0)));
    out.Apply(f.family, APoint(19, 0));
    // Apply has to renew the nesting as well as the points: a has left X and no other contour
    // encloses it.
    EXPECT_EQ(f.a->GetParent(), nullptr);
    EXPECT_EQ(f.a->GetVertex(0), APoint(20, 1));
}

TEST(ContourMoveTest, DomainOutlinesTakeTheirIslandsAlong)
{
    // The family's type makes the difference here: in the plain family of the tests above,
    // selecting an outline says nothing about its islands.
    AGeographicFamily family(nullptr);
    AGraphicContour* outline = Add(family, Square(0, 0, 10), "O");
    AGraphicContour* island = Add(family, Square(2, 2, 2), "i");
    AGraphicContour* other = Add(family, Square(40, 0, 5), "P");
    outline->SetFlags(AGraphicItem::kSelected);
    AContourSelectionMover mover;
    mover.Fill(family);
    mover.SetupMarks(family);
    // Only the outline is selected and draws the feedback; both are marked.
    ASSERT_EQ(mover.Contours().Count(), 1);
    EXPECT_EQ(mover.Contours().Item(0), outline);
    EXPECT_TRUE(island->IsMarked());
    EXPECT_FALSE(other->IsMarked());
    // Moves the outline to 15 to 25, still short of P at 40.
    EXPECT_TRUE(mover.CanMove(family, APoint(15, 0)));
    mover.Apply(family, APoint(15, 0));
    EXPECT_EQ(outline->GetVertex(0), APoint(15, 0));
    EXPECT_EQ(island->GetVertex(0), APoint(17, 2));
    EXPECT_EQ(island->GetParent(), outline);
    // Onto the other outline: refused.
    EXPECT_EQ(mover.CheckMove(family, APoint(20, 0)), AContourVertexMover::kWouldCross);
    // The refused offset counts from the place after the first move: 15 plus 20 puts the outline
    // at 35 to 45, over P at 40 to 45. CheckMove only answers, so the island is still where Apply
    // left it.
    EXPECT_EQ(island->GetVertex(0), APoint(17, 2));
}

// Zones with islands and wells; the same selection moves in two copies, one
// known to be free of crossings (the local path), one not (the whole family
// asked and sorted), give the same answers, order and parents, on an
// information family and on a domain family (where islands move with their
// outline and nest two levels deep).
AGraphicContour* Named(AGraphicContourFamily& family, char name)
{
    // Looks a contour up by its letter, because accepted moves may sort the family anew and an
    // index would then mean another contour. Gives null when no name matches.
    for (int32_t i = 0; i < family.ContourCount(); ++i)
        if (family.GraphicContourAt(i)->GetName() == String(std::string(1, name).c_str()))
            return family.GraphicContourAt(i);
    return nullptr;
}

// Each contour's parent by its first letter, "-" for none.
std::string Parents(AGraphicContourFamily& family)
{
    // One character for each contour in family order, so the string lines up with the one from
    // Order. The first letter is read directly, which needs a parent with a name that is not
    // empty.
    std::string parents;
    for (int32_t i = 0; i < family.ContourCount(); ++i) {
        AContour* parent = family.GraphicContourAt(i)->GetParent();
        parents += parent ? std::string(static_cast<AGraphicContour*>(parent)->GetName().Data(), 1) : "-";
    }
    return parents;
}

// Builds the same contours in two families and puts both through the same moves. After each move
// the answer, the order and the parents must agree, whether the move was accepted or refused. The
// moves build on one another, so a difference would carry into the later ones.
template <class Family>
void CompareLocalAndWholeMoves(const APointList& h)
{
    Family known(nullptr);
    Family full(nullptr);
    for (Family* family : {&known, &full}) {
        Add(*family, Square(0, 0, 100), "A");
        Add(*family, Square(10, 10, 20), "b");
        Add(*family, Square(50, 10, 20), "c");
        Add(*family, Points({{15, 15}}), "d");
        Add(*family, Square(200, 0, 60), "E");
        Add(*family, Points({{210, 50}}), "f");
        Add(*family, Points({{120, 50}, {150, 50}}), "g");
        Add(*family, h, "h");
        Add(*family, Points({{270, 30}, {275, 30}}), "l");
    }
    // Only this family is checked, so it alone starts out known to be free of crossings.
    ASSERT_TRUE(known.CheckCrossings());
    struct Move {
        // Index into the letters "AbcdEfghl", not a position in the family.
        int32_t contour;
        APoint offset;
    };
    // Into and out of zones, across a line, and back; within a zone, in the
    // open, an outline round its well, and onto another contour.
    const Move moves[] = {{1, {190, 0}}, {3, {-5, 0}},     {2, {150, 20}}, {1, {-190, 0}}, {6, {-90, 0}}, {0, {300, 0}},
                          {5, {0, -30}}, {2, {-150, -20}}, {3, {5, 0}},    {2, {5, 5}},    {6, {0, 10}},  {4, {5, 5}},
                          {3, {2, 2}},   {7, {1, 1}},      {2, {-1, 1}},   {6, {0, 200}},  {4, {-3, 0}},  {1, {50, 0}}};
    struct VertexMove {
        int32_t contour;
        int32_t vertex;
        APoint offset;
    };
    // An outline's corner drawn round a line and back, into another zone,
    // across a zone, and a corner within its zone.
    const VertexMove vertexMoves[] = {{4, 2, {50, 0}},  {4, 2, {-50, 0}}, {4, 3, {-100, 0}}, {4, 0, {-85, 0}},
                                      {1, 2, {200, 0}}, {0, 2, {20, 0}},  {7, 0, {1, 0}}};
    // The vertex moves come first, so the selection moves below start from the geometry they
    // leave.
    for (const VertexMove& m : vertexMoves) {
        std::string answers;
        for (Family* family : {&known, &full}) {
            // Repeated before each move, so that this family is asked with the flag off whatever
            // the last move did to it.
            if (family == &full)
                family->ForgetCrossings();
            AGraphicContour* moved = Named(*family, "AbcdEfghl"[m.contour]);
            AContourVertexMover mover(moved, family, m.vertex);
            const uint16_t answer = mover.CheckMove(m.offset);
            // Zero means allowed. A refused move is not applied, and the unchanged order and
            // parents are compared instead.
            if (answer == 0)
                mover.Apply(m.offset);
            answers += std::to_string(answer) + ":" + Order(*family) + " " + Parents(*family) + "|";
        }
        // Each family's part ends in a bar. For "0:Ab -A|0:Ab -A|", 16 characters long, half is 7,
        // and the second part starts at 8 with 16 - 7 - 2 = 7 characters, which drops both bars.
        const size_t half = answers.find('|');
        EXPECT_EQ(answers.substr(0, half), answers.substr(half + 1, answers.size() - half - 2)) << m.contour;
        // The first family must keep its flag through accepted and refused moves alike; without it
        // the comparison would no longer cover the local path.
        EXPECT_TRUE(known.IsKnownFreeOfCrossings());
    }
    for (const Move& m : moves) {
        std::string answers;
        for (Family* family : {&known, &full}) {
            if (family == &full)
                family->ForgetCrossings();
            // The selection of the round before is still set, so it is cleared first and the mover
            // then gets exactly one contour.
            for (int32_t i = 0; i < family->ContourCount(); ++i)
                family->GraphicContourAt(i)->ClearFlags(AGraphicItem::kSelected);
            Named(*family, "AbcdEfghl"[m.contour])->SetFlags(AGraphicItem::kSelected);
            // A new mover for each family and move, as it holds the contours gathered from one
            // family's selection.
            AContourSelectionMover mover;
            mover.Fill(*family);
            mover.SetupMarks(*family);
            const uint16_t answer = mover.CheckMove(*family, m.offset);
            if (answer == 0)
                mover.Apply(*family, m.offset);
            answers += std::to_string(answer) + ":" + Order(*family) + " " + Parents(*family) + "|";
        }
        const size_t half = answers.find('|');
        EXPECT_EQ(answers.substr(0, half), answers.substr(half + 1, answers.size() - half - 2)) << m.contour;
        EXPECT_TRUE(known.IsKnownFreeOfCrossings());
    }
}

TEST(ContourMoveTest, TheLocalPathAfterAMoveKeepsTheWholeSortsAnswers)
{
    // A zone in an island on the information layer; only two levels on the domain layer.
    CompareLocalAndWholeMoves<AGraphicContourFamily>(Square(55, 15, 5));
    // Here h at 230 to 235 lies directly in E, which spans 200 to 260. The call before puts it at
    // 55 to 60, inside c, which is itself inside A.
    CompareLocalAndWholeMoves<AGeographicFamily>(Square(230, 10, 5));
}
