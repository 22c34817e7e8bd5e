// The automatic mesh command with a generator double that records the lists
// it is given, fills the outline with a fan of triangles and raises what the
// generator raises for the results it is told to give.
#include "ToolWorld.h"

#include <functional>

#include "AAMGCommand.h"
#include "AExpression.h"
#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "AMG_MeshGlue.h"
#include "ARealType.h"
#include "ERR.h"

namespace {

struct Call {
    std::string name;
    std::vector<AGraphicContour*> boundary, density;
    std::vector<double> densities, wellDensities;
    std::vector<APoint> wells;
    int32_t passes = -1;
};

std::vector<Call> gCalls;
// The result the double gives at each call (0 when the list runs out).
std::vector<int32_t> gResults;

void GeneratorDouble(AMeshLayer* layer, const AMG_Preferences&, int32_t passes,
                     const YBlock<AGraphicContour*>& boundary, const YBlock<AGraphicContour*>& density,
                     const YBlock<double>& densities, const YBlock<APoint>& wells, const YBlock<double>& wellDensities,
                     const String& name)
{
    Call call;
    call.name = name.CStr();
    call.passes = passes;
    for (int32_t i = 0; i < boundary.Count(); ++i)
        call.boundary.push_back(boundary.Item(i));
    for (int32_t i = 0; i < density.Count(); ++i)
        call.density.push_back(density.Item(i));
    for (int32_t i = 0; i < densities.Count(); ++i)
        call.densities.push_back(densities.Item(i));
    for (int32_t i = 0; i < wells.Count(); ++i)
        call.wells.push_back(wells.Item(i));
    for (int32_t i = 0; i < wellDensities.Count(); ++i)
        call.wellDensities.push_back(wellDensities.Item(i));
    const int32_t result = gCalls.size() < gResults.size() ? gResults[gCalls.size()] : 0;
    gCalls.push_back(call);
    if (result == kAMG_Stopped)
        APendingError::RaiseCancel();
    if (result != 0)
        APendingError::Raise(APendingError::kError, kAMG_MeshingError,
                             result == kAMG_Failed ? kAMG_RunFailedMessage : kAMG_BadGeometryMessage);
    // A fan over the outline's corners.
    AContour* outline = boundary.Item(0);
    std::vector<AGraphicNode*> nodes;
    for (int32_t i = 0; i + 1 < outline->VertexCount(); ++i)
        nodes.push_back(A_NEW AGraphicNode(outline->GetVertex(i)));
    for (size_t i = 1; i + 1 < nodes.size(); ++i)
        layer->GetMesh().AddElement(A_NEW AGraphicElement(nodes[0], nodes[i], nodes[i + 1]));
}

class AutomaticMesh : public ToolWorld {
protected:
    void SetUp() override
    {
        ToolWorld::SetUp();
        gCalls.clear();
        gResults.clear();
        AAMGCommand::SetGenerator(GeneratorDouble);
        domainKey = AddDensityParameter(Domain(), "Density");
        densityKey = AddDensityParameter(DensityLayer(), "Value");
        // Three unnamed outlines and a named one between them; islands of density 0 and -1 in
        // the first, a well of the first and a one-point contour of the named one.
        o1 = Square(Domain(), 0, 0, 100, 5);
        i0 = Square(Domain(), 10, 10, 20, 0);
        iNeg = Square(Domain(), 50, 10, 20, -1);
        w1 = Point(Domain(), 80, 80, 2);
        north = Square(Domain(), 200, 200, 100, 4);
        north->SetName(String("North"));
        p1 = Point(Domain(), 250, 250, 9);
        o2 = Square(Domain(), 400, 400, 100, 3);
        o3 = Square(Domain(), 600, 600, 100, 6);
        // A density-layer contour of value 0 that crosses the first outline, one far away.
        dZero = Square(DensityLayer(), 90, 40, 20, 0);
        Square(DensityLayer(), 1000, 1000, 10, 7);
    }
    void TearDown() override
    {
        AAMGCommand::SetGenerator(nullptr);
        ToolWorld::TearDown();
    }
    FamilyLayer* DensityLayer() { return dynamic_cast<FamilyLayer*>(Layer("Density")); }
    static AExpression* AddDensityParameter(FamilyLayer* layer, const char* name)
    {
        auto* expression = A_NEW AExpression(layer);
        expression->SetText(String("1"));
        layer->AddParameter(AGraphicContourFamily::kContourParameter, String(name), String(""), ARealType::Instance(),
                            expression);
        return layer->GetParameterExpression(AGraphicContourFamily::kContourParameter, 0);
    }
    AGraphicContour* Add(FamilyLayer* layer, const APointList& points, double value)
    {
        auto* contour = A_NEW AGraphicContour(points);
        layer->family.AddContour(contour);
        layer->family.SetOverrideValue(layer == Domain() ? domainKey : densityKey, contour, GeneralValue(value));
        return contour;
    }
    AGraphicContour* Square(FamilyLayer* layer, double x, double y, double size, double value)
    {
        APointList points;
        for (APoint p :
             {APoint(x, y), APoint(x + size, y), APoint(x + size, y + size), APoint(x, y + size), APoint(x, y)})
            points.Append(p);
        return Add(layer, points, value);
    }
    AGraphicContour* Point(FamilyLayer* layer, double x, double y, double value)
    {
        auto* contour = A_NEW AGraphicContour(APoint(x, y));
        layer->family.AddContour(contour);
        layer->family.SetOverrideValue(domainKey, contour, GeneralValue(value));
        return contour;
    }
    // Runs the command; the error it raised as "kind error message", or "ok".
    std::string Run(AGraphicContour* clicked, int16_t number = 0)
    {
        AAMGCommand command(number, &document, Mesh(), clicked);
        std::string outcome = "ok";
        ERR_FRAME(frame, "AutomaticMeshTest") {
            ERR_SetReportSilent(&frame);
            command.Do();
        }
        ERR_ON_FAILURE(frame) {
            outcome = std::to_string(APendingError::Kind()) + " " + std::to_string(APendingError::ErrorNumber()) + " " +
                      std::to_string(APendingError::MessageNumber());
            APendingError::Clear();
            ERR_Recover(&frame);
        }
        return outcome;
    }
    // Answers the "Mesh all" dialog: the buttons to press, then OK or Cancel.
    void AnswerDialog(std::vector<std::string> presses, const char* last = "Ok*TButton")
    {
        driver.WhenWaiting([this, presses, last] {
            for (const std::string& press : presses)
                driver.PressButton(press);
            driver.PressButton(last);
        });
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const Call& call : gCalls)
            names.push_back(call.name);
        return names;
    }

    AExpression* domainKey = nullptr;
    AExpression* densityKey = nullptr;
    AGraphicContour *o1 = nullptr, *i0 = nullptr, *iNeg = nullptr, *w1 = nullptr, *north = nullptr, *p1 = nullptr,
                    *o2 = nullptr, *o3 = nullptr, *dZero = nullptr;
};

TEST_F(AutomaticMesh, MeshAllGathersEachOutlinesListsInOrderAndNamesTheOutlines)
{
    Mesh()->SetVisible(0);
    AnswerDialog({});
    EXPECT_EQ(Run(nullptr, 616), "ok");
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"Domain Outline 1", "\"North\"", "Domain Outline 2", "Domain Outline 3"}));
    ASSERT_EQ(gCalls.size(), 4u);
    const Call& first = gCalls[0];
    // The island of density 0 is a hole but no density contour; the negative one and the
    // density-layer contour of value 0 are ignored zero densities.
    EXPECT_EQ(first.boundary, (std::vector<AGraphicContour*>{o1, i0, iNeg}));
    EXPECT_EQ(first.density, (std::vector<AGraphicContour*>{o1}));
    EXPECT_EQ(first.densities, (std::vector<double>{5}));
    ASSERT_EQ(first.wells.size(), 1u) << "the named outline's point is no well of this one";
    EXPECT_EQ(first.wells[0].x, 80);
    EXPECT_EQ(first.wellDensities, (std::vector<double>{2}));
    const Call& named = gCalls[1];
    EXPECT_EQ(named.boundary, (std::vector<AGraphicContour*>{north}));
    EXPECT_EQ(named.densities, (std::vector<double>{4}));
    ASSERT_EQ(named.wells.size(), 1u);
    EXPECT_EQ(named.wells[0].y, 250);
    EXPECT_EQ(named.wellDensities, (std::vector<double>{9}));
    EXPECT_EQ(Mesh()->GetMesh().ElementCount(), 4 * 2);
    EXPECT_EQ(Mesh()->IsVisible(), 1) << "visible afterwards although hidden before";
    EXPECT_EQ(north->GetName(), "North");
}

TEST_F(AutomaticMesh, DialogChoicesSkipOutlinesAndCancelMeshesNothing)
{
    AnswerDialog({"SkipOnZeroDens*TButton"});
    EXPECT_EQ(Run(nullptr, 616), "ok");
    EXPECT_EQ(Names(), (std::vector<std::string>{"\"North\"", "Domain Outline 2", "Domain Outline 3"}));

    gCalls.clear();
    AnswerDialog({}, "Cancel*TButton");
    EXPECT_EQ(Run(nullptr, 616), "ok");
    EXPECT_TRUE(gCalls.empty());

    // An outline of density 0 is skipped, and one alert at the end names it with its density;
    // with "SkipOnElems" so are the outlines the first run filled (without a word: that was
    // the user's choice), and only the first outline is meshed.
    Domain()->family.SetOverrideValue(domainKey, o2, GeneralValue(0.0));
    AnswerDialog({"SkipOnElems*TButton"});
    driver.AnswerAlert("OK");
    EXPECT_EQ(Run(nullptr, 616), "ok");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Domain Outline 1"}));
    ASSERT_EQ(driver.Alerts().size(), 1u);
    EXPECT_EQ(driver.Alerts()[0].text,
              "The outline Domain Outline 2 was not meshed: its density is 0, it must be greater than 0.");
}

TEST_F(AutomaticMesh, AClickedOutlineAsksAboutZeroDensitiesAndExistingElements)
{
    driver.AnswerAlertWith(4);
    EXPECT_EQ(Run(o1), "ok");
    ASSERT_EQ(driver.Alerts().size(), 1u) << "one question for both zero densities";
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].name, "in progress");
    EXPECT_EQ(gCalls[0].density, (std::vector<AGraphicContour*>{o1}));
    const int32_t elements = Mesh()->GetMesh().ElementCount();

    // The outline now holds elements: refused, a quiet end with the mesh as it was.
    driver.AnswerAlertWith(4);
    driver.AnswerAlertWith(0);
    EXPECT_EQ(Run(o1), "0 -998 0");
    EXPECT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(Mesh()->GetMesh().ElementCount(), elements);
    // Confirmed: the old elements go, the new ones come.
    driver.AnswerAlertWith(4);
    driver.AnswerAlertWith(4);
    EXPECT_EQ(Run(o1), "ok");
    EXPECT_EQ(gCalls.size(), 2u);
    EXPECT_EQ(Mesh()->GetMesh().ElementCount(), elements);

    // A refused zero density is a quiet end too; an outline of density 0 is an error.
    driver.AnswerAlertWith(0);
    EXPECT_EQ(Run(o1), "0 -998 0");
    Domain()->family.SetOverrideValue(domainKey, o3, GeneralValue(0.0));
    EXPECT_EQ(Run(o3), "3 2004 2008");
    EXPECT_EQ(Mesh()->IsVisible(), 1);
}

TEST_F(AutomaticMesh, GeneratorFailuresEndTheCommandAndEarlierOutlinesKeepTheirElements)
{
    struct Case {
        int32_t result;
        const char* outcome;
    };
    for (Case c : {Case{kAMG_Failed, "3 2004 2009"}, {kAMG_Stopped, "0 -998 0"}, {kAMG_BadGeometry, "3 2004 2010"}}) {
        SCOPED_TRACE(c.outcome);
        const int32_t before = Mesh()->GetMesh().ElementCount();
        gCalls.clear();
        gResults = {0, c.result};
        AnswerDialog({});
        EXPECT_EQ(Run(nullptr, 616), c.outcome);
        EXPECT_EQ(gCalls.size(), 2u) << "the later outlines are not meshed";
        // Meshing over the earlier run's elements removes them first.
        EXPECT_EQ(Mesh()->GetMesh().ElementCount(), before == 0 ? 2 : before) << "the first outline keeps its elements";
        EXPECT_EQ(Mesh()->IsVisible(), 1);
    }
}

TEST_F(AutomaticMesh, WithoutALinkedDomainLayerNothingHappens)
{
    Mesh()->GetLayerInfo()->SetDomainLink(nullptr);
    Mesh()->SetVisible(0);
    EXPECT_EQ(Run(o1), "ok");
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(Mesh()->IsVisible(), 0);
    EXPECT_TRUE(driver.Alerts().empty());
}

TEST_F(AutomaticMesh, TheWandPostsTheCommandForTheOutline)
{
    Use("Mesh");
    ATool* wand = Tool("MagicWandTool");
    EXPECT_EQ(wand->OnClick(Layer("Mesh")->WorldToScreen(APoint(20, 20))), 1);
    auto posted = TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    auto* command = dynamic_cast<AAMGCommand*>(posted[0]);
    ASSERT_NE(command, nullptr);
    EXPECT_FALSE(command->CanUndo());
    driver.AnswerAlertWith(4);
    command->Do();
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].boundary.front(), o1);
}

} // namespace
