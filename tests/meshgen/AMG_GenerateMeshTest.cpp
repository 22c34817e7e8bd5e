// The generator's entry as the automatic mesh command calls it: the drawn mesh of a mesh layer
// built and smoothed under the progress dialog, its failures raised as errors or a cancel with
// the layer kept as it was, and a failure at each step of the building undone.
#include "AGraphicContour.h"
#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "AMG_MeshGlue.h"
#include "AMeshLayer.h"
#include "AMG_MeshCheck.h"
#include "AMessagePool.h"
#include "APendingError.h"
#include "BreakState.h"
#include "Driver.h"
#include "ERR.h"
#include "MeshGenFixture.h"
#include "RLIB.h"

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A drawn mesh that fails on the n-th element handed to it, or in its smoothing or shape pass.
class FailingMesh : public AGraphicMesh {
public:
    using AGraphicMesh::AGraphicMesh;
    void AddElement(AElement* element) override
    {
        // The count rises only while a failure is wanted. The element is refused before it is
        // stored, so failAtElement is also the number of elements the mesh holds at the failure: 0
        // refuses the first one.
        if (failAtElement >= 0 && added++ == failAtElement)
            APendingError::Raise(APendingError::kError, 1, 0);
        AGraphicMesh::AddElement(element);
    }
    void SmoothAllNodes(AProgressDialog& progress) override
    {
        if (failInSmoothing)
            APendingError::Raise(APendingError::kError, 1, 0);
        // The hook runs before the real smoothing, with the mesh already built, so a test can post
        // a break or start another run in the middle of this one.
        if (duringSmoothing)
            duringSmoothing();
        AGraphicMesh::SmoothAllNodes(progress);
    }
    void ImproveElements() override
    {
        // Counted before any failure, so the number is that of the calls, not of the passes that
        // finished.
        ++improved;
        if (failInImproving)
            APendingError::Raise(APendingError::kError, 1, 0);
        AGraphicMesh::ImproveElements();
        if (afterImproving)
            afterImproving();
    }
    std::function<void()> afterImproving;
    int32_t failAtElement = -1, added = 0, improved = 0;
    bool failInSmoothing = false, failInImproving = false;
    std::function<void()> duringSmoothing;
};

class TestMeshLayer : public AMeshLayer {
public:
    TestMeshLayer() : failing(this) {}
    // Code that reaches the mesh through the layer gets the failing one, so the generator needs no
    // knowledge of the test.
    AGraphicMesh& GetMesh() override { return failing; }
    FailingMesh failing;
};

std::unique_ptr<AGraphicContour> Contour(const AMG_InputContour& points)
{
    APointList list;
    for (const AMG_InputPoint& p : points)
        list.Insert(APoint(p.x, p.y), -1);
    return std::make_unique<AGraphicContour>(list);
}

// An outline far from the origin with an island, an inner line and a well.
struct Domain {
    // Owns the contours that boundary and density point to, so a Domain must outlive every run
    // that uses it. Each contour has its own allocation, so adding to this vector later does not
    // move those already listed.
    std::vector<std::unique_ptr<AGraphicContour>> owned;
    YBlock<AGraphicContour*> boundary, density;
    YBlock<double> densities, sizes;
    YBlock<APoint> wells;
    // At 6e6 neighbouring doubles are about 1e-9 apart, so the coordinates carry far fewer digits
    // after the point than near the origin. These initializers run before the constructor's body,
    // which builds every contour from them.
    double x = 4e5, y = 6e6;

    Domain()
    {
        owned.push_back(Contour(Rectangle(x, y, x + 100, y + 60)));
        owned.push_back(Contour(Rectangle(x + 40, y + 20, x + 60, y + 40)));
        owned.push_back(Contour({{x + 10, y + 10}, {x + 30, y + 10}}));
        for (auto& c : owned)
            boundary.InsertAt(c.get(), -1);
        // The outline serves both as a boundary and as the density contour, through the same
        // object; its density of 5 goes at the same index in the other list.
        density.InsertAt(owned[0].get(), -1);
        densities.InsertAt(5.0, -1);
        wells.InsertAt(APoint(x + 80, y + 30), -1);
        sizes.InsertAt(4.0, -1);
    }
};

class GenerateMesh : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
        // Cleared here and again in TearDown, so that no error left pending by one test is read as
        // the outcome of another.
        APendingError::Clear();
    }
    void TearDown() override
    {
        APendingError::Clear();
        RLIB_UnloadAll();
    }
    // Runs the entry; the pending error it raised, kind and numbers, or "ok".
    std::string Generate(AMeshLayer& layer, const Domain& domain, int32_t passes = 2,
                         const AMG_Preferences& preferences = {})
    {
        std::string outcome = "ok";
        // A failure raised inside this frame ends the call and continues in the block below;
        // without one, the outcome stays "ok". The frame is silent, so the expected errors are not
        // reported.
        ERR_FRAME(frame, "GenerateMeshTest") {
            ERR_SetReportSilent(&frame);
            AMG_GenerateMesh(&layer, preferences, passes, domain.boundary, domain.density, domain.densities,
                             domain.wells, domain.sizes, String("\"North\""));
        }
        ERR_ON_FAILURE(frame) {
            // The numbers must be read before the pending error is cleared. An error raised as
            // kError, 1, 0 reads back as "3 1 0", and a cancel as "0 -998 0".
            outcome = std::to_string(APendingError::Kind()) + " " + std::to_string(APendingError::ErrorNumber()) + " " +
                      std::to_string(APendingError::MessageNumber());
            APendingError::Clear();
            ERR_Recover(&frame);
        }
        return outcome;
    }

    Driver driver;
};

// Signed: positive when the corners run counter-clockwise. The corners (0,0), (2,0), (0,1) give
// 0.5 * (2 * 1 - 0 * 0) = 1.
double Area(const AElement* e)
{
    APoint a = e->GetNode(0)->GetPosition(), b = e->GetNode(1)->GetPosition(), c = e->GetNode(2)->GetPosition();
    return 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

TEST_F(GenerateMesh, BuildsTheDrawnMeshInPlaceSmoothedWithTheFixedNodesHeldAndShowsTheLayer)
{
    Domain domain;
    for (int32_t passes : {0, 2}) {
        SCOPED_TRACE(passes);
        TestMeshLayer layer;
        // Hidden first, so that finding it visible afterwards proves the entry showed it.
        layer.SetVisible(0);
        EXPECT_EQ(Generate(layer, domain, passes), "ok");
        AGraphicMesh& mesh = layer.GetMesh();
        ASSERT_GT(mesh.ElementCount(), 0);
        // The shape pass runs once for each pass asked for, and not at all for 0.
        EXPECT_EQ(layer.failing.improved, passes);
        EXPECT_EQ(layer.IsVisible(), 1);
        double area = 0;
        for (int32_t e = 0; e < mesh.ElementCount(); ++e) {
            EXPECT_GT(Area(mesh.ElementAt(e)), 0) << "counter-clockwise";
            area += Area(mesh.ElementAt(e));
        }
        // The outline's 6000 less the island's 400 leaves 5600. The allowance of 6e-6 covers the
        // rounding at these large coordinates.
        EXPECT_NEAR(area, 100 * 60 - 20 * 20, 1e-9 * 6000);
        bool wellHasNode = false;
        for (int32_t n = 0; n < mesh.NodeCount(); ++n) {
            const AMeshNode* node = mesh.NodeAt(n);
            EXPECT_GT(node->ElementCount(), 0);
            // Nodes are fixed only while the mesh is smoothed; one left fixed would stay held in
            // later work on the mesh.
            EXPECT_EQ(node->IsFixed(), 0);
            // Compared exactly, because even a tiny move of the well's node by the smoothing would
            // be wrong.
            wellHasNode |= node->GetPosition().x == domain.x + 80 && node->GetPosition().y == domain.y + 30;
        }
        EXPECT_TRUE(wellHasNode) << "the well's node held through the smoothing";
        EXPECT_TRUE(driver.Alerts().empty());
    }
}

TEST_F(GenerateMesh, FailuresRaiseTheirErrorsAndLeaveTheLayerAsItWas)
{
    Domain domain;
    // One layer serves all three failures, so each later case also starts from what the earlier
    // ones left behind.
    TestMeshLayer layer;
    // A contour outside the outline, which no bridge reaches, cannot be meshed.
    Domain apart;
    apart.owned.push_back(Contour(Rectangle(apart.x - 50, apart.y - 50, apart.x - 40, apart.y - 40)));
    apart.boundary.InsertAt(apart.owned.back().get(), -1);
    EXPECT_EQ(Generate(layer, apart), "3 2004 2010");
    EXPECT_EQ(layer.GetMesh().ElementCount(), 0);

    // Ctrl-C: the run stops at its first look at the break request; nothing is shown.
    bool was = SetBreakEnabled(true);
    PostBreakRequest();
    EXPECT_EQ(Generate(layer, domain), "0 -998 0");
    SetBreakEnabled(was);
    EXPECT_EQ(layer.GetMesh().ElementCount(), 0);
    EXPECT_EQ(layer.GetMesh().NodeCount(), 0);

    // A well of a size that asks for more than 2500 elements: declined, a cancel.
    Domain dense;
    // A tenth of the usual size asks for roughly a hundred times as many elements, far beyond the
    // limit of the question.
    dense.densities.At(0) = 0.5;
    driver.AnswerAlertWith(0);
    EXPECT_EQ(Generate(layer, dense), "0 -998 0");
    // Exactly one alert in the whole test also shows that the bad geometry and the break before it
    // raised none.
    ASSERT_EQ(driver.Alerts().size(), 1u);
    EXPECT_EQ(layer.GetMesh().ElementCount(), 0);
    EXPECT_EQ(driver.OpenWindows().size(), 0u) << "the progress dialog is closed";
}

TEST_F(GenerateMesh, AFailureAtEachStepOfTheBuildingKeepsWhatTheMeshHoldsAndFreesEveryNode)
{
    Domain domain;
    TestMeshLayer reference;
    // An undisturbed run gives the number of elements, from which the middle and the last failure
    // are placed. The same domain and pass count are used below so that the number holds there
    // too.
    ASSERT_EQ(Generate(reference, domain, 1), "ok");
    const int32_t elements = reference.GetMesh().ElementCount();
    struct Case {
        const char* what;
        int32_t failAt;
        bool smoothing, improving;
    };
    // A failAt of -1 lets every element through, so the failure comes later. One pass is enough to
    // reach the shape pass; with none, the last case would never fail.
    std::vector<Case> cases = {{"first element", 0, false, false},
                               {"middle element", elements / 2, false, false},
                               {"last element", elements - 1, false, false},
                               {"smoothing", -1, true, false},
                               {"shape pass", -1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMeshLayer layer;
        layer.failing.failAtElement = c.failAt;
        layer.failing.failInSmoothing = c.smoothing;
        layer.failing.failInImproving = c.improving;
        EXPECT_EQ(Generate(layer, domain, 1), "3 1 0");
        AGraphicMesh& mesh = layer.GetMesh();
        // A refused element leaves just those before it, while a failure in the smoothing or the
        // shape pass leaves all of them.
        EXPECT_EQ(mesh.ElementCount(), c.failAt >= 0 ? c.failAt : elements);
        std::set<const AMeshNode*> used;
        for (int32_t e = 0; e < mesh.ElementCount(); ++e)
            for (uint16_t k = 0; k < 3; ++k)
                used.insert(mesh.ElementAt(e)->GetNode(k));
        // Equal counts, together with the lookup of each node below, show that the mesh holds
        // exactly the nodes its elements use and none is left over.
        EXPECT_EQ(int32_t(used.size()), mesh.NodeCount());
        for (int32_t n = 0; n < mesh.NodeCount(); ++n) {
            EXPECT_EQ(mesh.NodeAt(n)->IsFixed(), 0);
            EXPECT_TRUE(used.count(mesh.NodeAt(n)));
        }
    }
}

} // namespace

namespace {

// What a layer holds: node positions and element corners, by number.
std::vector<std::vector<double>> Contents(AGraphicMesh& mesh)
{
    // Corners are stored as node numbers rather than addresses, so contents can be compared after
    // nodes are replaced. Node rows have three values and element rows four, so one can never pass
    // for the other, and == compares the positions exactly.
    std::vector<std::vector<double>> rows;
    for (int32_t n = 0; n < mesh.NodeCount(); ++n)
        rows.push_back({double(mesh.NodeAt(n)->GetNumber()), mesh.NodeAt(n)->GetPosition().x,
                        mesh.NodeAt(n)->GetPosition().y});
    for (int32_t e = 0; e < mesh.ElementCount(); ++e) {
        std::vector<double> row = {double(mesh.ElementAt(e)->GetNumber())};
        for (uint16_t k = 0; k < 3; ++k)
            row.push_back(mesh.ElementAt(e)->GetNode(k)->GetNumber());
        rows.push_back(row);
    }
    return rows;
}

// A layer that already holds an element of its own, beside the domain.
void AddEarlierElement(TestMeshLayer& layer, const Domain& domain)
{
    // The element lies 200 to 210 right of the domain's corner, beyond the outline's 100, and its
    // corners run counter-clockwise, so it neither overlaps the new mesh nor counts as inverted.
    auto* a = A_NEW AGraphicNode(APoint(domain.x + 200, domain.y));
    auto* b = A_NEW AGraphicNode(APoint(domain.x + 210, domain.y));
    auto* c = A_NEW AGraphicNode(APoint(domain.x + 205, domain.y + 10));
    layer.GetMesh().AddElement(A_NEW AGraphicElement(a, b, c));
}

TEST_F(GenerateMesh, AMeshThatFailsItsCheckAfterThePassesIsTakenBackWithTheRuleNamed)
{
    Domain domain;
    TestMeshLayer layer;
    AddEarlierElement(layer, domain);
    const auto before = Contents(layer.GetMesh());
    // A pass that folds an element: a free inner node mirrored through the midpoint of the
    // opposite edge.
    layer.failing.afterImproving = [&] {
        AGraphicMesh& mesh = layer.GetMesh();
        for (int32_t n = 0; n < mesh.NodeCount(); ++n) {
            AMeshNode* node = mesh.NodeAt(n);
            // Fixed and boundary nodes are passed over, so the outline stays as drawn and the
            // damage is confined to the inside.
            if (node->IsFixed() || node->IsOnBoundary())
                continue;
            const AElement* e = node->ElementAt(0);
            APoint sum(0, 0);
            for (uint16_t k = 0; k < 3; ++k)
                if (e->GetNode(k) != node)
                    sum = APoint(sum.x + e->GetNode(k)->GetPosition().x, sum.y + e->GetNode(k)->GetPosition().y);
            // The sum of the two other corners less the node's position is its mirror image
            // through their midpoint. With the others at (4,0) and (0,4), a node at (0,0) moves to
            // (4,4), and the triangle turns from counter-clockwise to clockwise.
            node->SetPosition(APoint(sum.x - node->GetPosition().x, sum.y - node->GetPosition().y));
            // Moving one node is enough; going on could fold an element back.
            return;
        }
    };
    // Message 2012 marks a mesh that failed its check after the passes, as against 2010 for
    // geometry that cannot be meshed.
    EXPECT_EQ(Generate(layer, domain, 1), "3 2004 2012");
    EXPECT_EQ(Contents(layer.GetMesh()), before) << "the layer holds what it held";
    for (int32_t n = 0; n < layer.GetMesh().NodeCount(); ++n)
        EXPECT_EQ(layer.GetMesh().NodeAt(n)->IsFixed(), 0);
}

TEST_F(GenerateMesh, TheCheckNamesTheRuleInTheMessage)
{
    Domain domain;
    TestMeshLayer layer;
    layer.failing.afterImproving = [&] {
        AGraphicMesh& mesh = layer.GetMesh();
        // Every free node pushed far off: elements fold.
        for (int32_t n = 0; n < mesh.NodeCount(); ++n)
            if (!mesh.NodeAt(n)->IsFixed() && !mesh.NodeAt(n)->IsOnBoundary())
                mesh.NodeAt(n)->SetPosition(APoint(domain.x - 1000, domain.y - 1000));
    };
    std::string text;
    std::string alert;
    ERR_FRAME(frame, "GenerateMeshTest") {
        ERR_SetReportSilent(&frame);
        // Called directly rather than through Generate, which clears the pending error and with it
        // the parameters read below.
        AMG_GenerateMesh(&layer, {}, 1, domain.boundary, domain.density, domain.densities, domain.wells,
                         domain.sizes, String("\"North\""));
    }
    ERR_ON_FAILURE(frame) {
        text = std::string(APendingError::Parameter(1).Data(), APendingError::Parameter(1).Length());
        // The parameters are copied out and the message composed before Clear, since both come
        // from the pending error.
        const String parameters[4] = {APendingError::Parameter(1), APendingError::Parameter(2),
                                      APendingError::Parameter(3), APendingError::Parameter(4)};
        const String composed =
            AMessagePool::Compose(APendingError::ErrorNumber(), APendingError::MessageNumber(), parameters);
        alert = std::string(composed.Data(), composed.Length());
        APendingError::Clear();
        ERR_Recover(&frame);
    }
    // The first parameter is the text of the broken rule alone; the composed alert sets it into a
    // full sentence.
    EXPECT_EQ(text, AMG_MeshFaultText(AMG_MeshFault::kInverted));
    EXPECT_EQ(alert, "The mesh could not be made: an element is inverted or has no area.");
    EXPECT_EQ(layer.GetMesh().ElementCount(), 0);
    EXPECT_EQ(layer.GetMesh().NodeCount(), 0);
}

TEST_F(GenerateMesh, ABreakInTheBuildingOrTheSmoothingLeavesTheLayerAsItWas)
{
    Domain domain;
    for (int32_t when = 0; when < 2; ++when) {
        SCOPED_TRACE(when == 0 ? "during the smoothing" : "after the first shape pass of two");
        TestMeshLayer layer;
        AddEarlierElement(layer, domain);
        const auto before = Contents(layer.GetMesh());
        const bool was = SetBreakEnabled(true);
        // Ctrl-C as the smoothing runs, or as the first of two shape passes ends.
        if (when == 0)
            layer.failing.duringSmoothing = [] { PostBreakRequest(); };
        else if (when == 1)
            layer.failing.afterImproving = [] { PostBreakRequest(); };
        // Two passes are asked for so that a break posted at the end of the first still has a pass
        // ahead of it to stop.
        std::string outcome = Generate(layer, domain, 2);
        // Put back before the checks, so that a failed expectation cannot leave breaks enabled for
        // the next round.
        SetBreakEnabled(was);
        EXPECT_EQ(outcome, "0 -998 0");
        // The earlier element must survive while everything the stopped run added is gone.
        EXPECT_EQ(Contents(layer.GetMesh()), before);
        EXPECT_TRUE(driver.Alerts().empty()) << "a break shows nothing";
    }
}

TEST_F(GenerateMesh, ACallDuringARunIsRefusedAsACancelAndTheRunGoesOn)
{
    Domain domain;
    TestMeshLayer layer, other;
    std::string nested;
    layer.failing.duringSmoothing = [&] {
        // The inner call has an error frame of its own and clears its cancel there, so the refusal
        // does not reach the outer run, which still ends with "ok". It is given a second layer, so
        // anything it built would show in that layer's mesh.
        nested = Generate(other, domain);
        layer.failing.duringSmoothing = nullptr;
    };
    EXPECT_EQ(Generate(layer, domain, 1), "ok");
    EXPECT_EQ(nested, "0 -998 0");
    EXPECT_EQ(other.GetMesh().ElementCount(), 0);
    EXPECT_GT(layer.GetMesh().ElementCount(), 0);
}

} // namespace
