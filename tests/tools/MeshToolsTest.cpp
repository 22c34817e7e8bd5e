// The magic wand, the detach, element and contour creation tools and the
// smooth and refine tools: their enabling and what they post, through
// stand-ins for the commands of the mesh, grid and contour subsystems.
#include "ToolWorld.h"

#include "ADetachCommand.h"
#include "AGraphicElement.h"
#include "AGraphicGrid.h"
#include "AGraphicNode.h"
#include "ARefineCommand.h"
#include "ASmoothCommand.h"
#include "AGridLayer.h"
#include "AImmediateTool.h"
#include "AToolButton.h"

namespace {

// What a stand-in was made with.
struct Made {
    std::string what;
    // Stays -1 for the element and contour factories, which are given no command number. That sets
    // them apart from the 0 that the wand and the smooth tool pass.
    int16_t number = -1;
    ACommandHandler* document = nullptr;
    ALayer* layer = nullptr;
    AContour* outline = nullptr;
    AGraphicMesh* mesh = nullptr;
    // hasLimit starts as true and only the grid factory writes it, so a false value proves that
    // this factory ran and got a null limit.
    bool flag = false, onePoint = false, hasLimit = true;
    AScreenPoint point;
};

Made Of(const char* what, int16_t number, ACommandHandler* document, ALayer* layer, AContour* outline = nullptr,
        AGraphicMesh* mesh = nullptr)
{
    Made made;
    made.what = what;
    made.number = number;
    made.document = document;
    made.layer = layer;
    made.outline = outline;
    made.mesh = mesh;
    return made;
}

// Holds one record per factory call, in call order. The factory lambdas capture nothing, so this
// list is how they report to the tests. It has to be emptied before a second round that expects
// one entry.
std::vector<Made> gMade;

class StandIn : public ACommand {
public:
    StandIn() { Setup(0, nullptr, false, false, nullptr); }
};

// Stores a copy of the record and hands back a new command for the tool to post. A factory call
// and a posting can therefore be counted apart, the first in gMade and the second through
// TakePosted.
ACommand* Record(const Made& made)
{
    gMade.push_back(made);
    return A_NEW StandIn();
}

// Replaces all seven factories and forgets earlier records. The grid, detach, element, contour and
// refine factories are not given the document, so their records keep it null.
void InstallStandIns()
{
    gMade.clear();
    AToolCommandFactories& f = AToolCommandFactories::Installed();
    f.automaticMesh = [](int16_t n, ACommandHandler* d, ALayer* l, AContour* c) {
        return Record(Of("mesh", n, d, l, c));
    };
    f.automaticGrid = [](int16_t n, ALayer* l, AContour* c, const AScreenRect* limit) {
        Made made = Of("grid", n, nullptr, l, c);
        // Notes whether a limit was passed and not the rectangle itself, which belongs to the
        // caller.
        made.hasLimit = limit != nullptr;
        return Record(made);
    };
    f.detach = [](int16_t n, ALayer* l, AGraphicMesh* m, bool drag, const AScreenPoint& p) {
        Made made = Of("detach", n, nullptr, l, nullptr, m);
        made.flag = drag;
        made.point = p;
        return Record(made);
    };
    f.createElement = [](ALayer* l, const AScreenPoint& p) {
        Made made = Of("element", -1, nullptr, l);
        made.point = p;
        return Record(made);
    };
    f.createContour = [](ALayer* l, const AScreenPoint& p, bool closed, bool onePoint) {
        Made made = Of("contour", -1, nullptr, l);
        made.flag = closed;
        made.onePoint = onePoint;
        made.point = p;
        return Record(made);
    };
    f.smooth = [](int16_t n, ALayer* l, ACommandHandler* d, AGraphicMesh* m) {
        return Record(Of("smooth", n, d, l, nullptr, m));
    };
    f.refine = [](int16_t n, ALayer* l, AGraphicMesh* m) { return Record(Of("refine", n, nullptr, l, nullptr, m)); };
}

class MeshTools : public ToolWorld {
protected:
    void SetUp() override
    {
        ToolWorld::SetUp();
        InstallStandIns();
    }
    // Converts through the mesh layer whichever layer is current. The wand test also clicks the
    // grid layer with this point, so it relies on both layers mapping world points alike.
    AScreenPoint At(double x, double y) { return Layer("Mesh")->WorldToScreen(APoint(x, y)); }
    // A triangle of the mesh layer, its first node and the element selected as asked.
    void AddTriangle(bool selectNode, bool selectElement)
    {
        auto* a = A_NEW AGraphicNode(APoint(0, 0));
        auto* b = A_NEW AGraphicNode(APoint(100, 0));
        auto* c = A_NEW AGraphicNode(APoint(0, 100));
        auto* element = A_NEW AGraphicElement(a, b, c);
        // Adding the element is what brings the three nodes into the mesh, so it comes before any
        // selection. A second call adds another triangle at the same place with nodes of its own.
        Mesh()->GetMesh().AddElement(element);
        if (selectNode)
            a->Select(Mesh());
        if (selectElement)
            element->Select(Mesh());
    }
};

TEST_F(MeshTools, TheWandNeedsADomainLinkAClosedOutlineAndAnUnlockedGrid)
{
    Use("Mesh");
    ATool* wand = Tool("MagicWandTool");
    EXPECT_EQ(wand->IsEnabled(), 0) << "an empty domain layer";
    // The two ends differ, so this contour is open. It stays in the family when the square is
    // added, which shows that one closed outline is enough.
    AddContour({{0, 0}, {100, 100}});
    EXPECT_EQ(wand->IsEnabled(), 0) << "an open line only";
    AddSquare(0, 0, 1000);
    EXPECT_EQ(wand->IsEnabled(), 1);

    Use("Grid");
    auto* gridLayer = dynamic_cast<AGridLayer*>(Layer("Grid"));
    ASSERT_NE(gridLayer, nullptr);
    auto* grid = A_NEW AGraphicGrid();
    gridLayer->SetGrid(grid);
    // Unlocks explicitly, so the result does not depend on the flags a new grid starts with.
    grid->ClearFlags(AGraphicGrid::kLocked);
    EXPECT_EQ(wand->IsEnabled(), 1);
    grid->SetFlags(AGraphicGrid::kLocked);
    EXPECT_EQ(wand->IsEnabled(), 0);

    // The closed square is still there, so after the return to the mesh layer the missing domain
    // link alone can disable the wand.
    Use("Mesh");
    Layer("Mesh")->GetLayerInfo()->SetDomainLink(nullptr);
    EXPECT_EQ(wand->IsEnabled(), 0);
}

TEST_F(MeshTools, AWandClickInAnIslandMeshesOrGridsTheOutlineThatHoldsIt)
{
    AGraphicContour* outline = AddSquare(0, 0, 1000);
    AGraphicContour* island = AddSquare(400, 400, 200);
    // The click at (500, 500) lies in both the square from 0 to 1000 and the island from 400 to
    // 600. Without this nesting the expected outline would prove nothing.
    ASSERT_EQ(island->GetParent(), outline);
    for (const char* layer : {"Mesh", "Grid"}) {
        SCOPED_TRACE(layer);
        gMade.clear();
        Use(layer);
        // Has to be selected again in each round, because the click of the round before made the
        // arrow current.
        tools->SelectTool(String("MagicWandTool"));
        ATool* wand = Tool("MagicWandTool");
        EXPECT_EQ(wand->Click(At(500, 500)), 1);
        ASSERT_EQ(gMade.size(), 1u);
        // The conversion to std::string makes this a comparison of text; two const char pointers
        // would be compared by address.
        EXPECT_EQ(gMade[0].what, layer == std::string("Mesh") ? "mesh" : "grid");
        EXPECT_EQ(gMade[0].number, 0);
        EXPECT_EQ(gMade[0].layer, Layer(layer));
        EXPECT_EQ(gMade[0].outline, outline);
        if (gMade[0].what == "mesh")
            EXPECT_EQ(gMade[0].document, &document);
        else
            EXPECT_FALSE(gMade[0].hasLimit);
        // Taking the commands also empties the ring, so the second round counts from zero.
        EXPECT_EQ(TakePosted().size(), 1u);
        EXPECT_EQ(tools->GetCurrentTool(), "ArrowTool");
    }
}

TEST_F(MeshTools, AWandClickOutsideEveryOutlineBeepsAndKeepsTheWand)
{
    AddSquare(0, 0, 1000);
    Use("Mesh");
    tools->SelectTool(String("MagicWandTool"));
    // The driver's count is running, so the test compares against the value just before the click.
    const int32_t beeps = driver.BeepCount();
    // x = 1500 is past the right edge at 1000, while y = 500 is within the square's height.
    EXPECT_EQ(Tool("MagicWandTool")->Click(At(1500, 500)), 0);
    EXPECT_EQ(driver.BeepCount(), beeps + 1);
    EXPECT_TRUE(gMade.empty());
    EXPECT_TRUE(TakePosted().empty());
    EXPECT_EQ(tools->GetCurrentTool(), "MagicWandTool");
}

TEST_F(MeshTools, DetachAndElementCreationPostWithThePressPoint)
{
    Use("Mesh");
    ATool* detach = Tool("DetachTool");
    EXPECT_EQ(detach->IsEnabled(), 0);
    AddTriangle(false, true);
    EXPECT_EQ(detach->IsEnabled(), 1);
    const AScreenPoint press{30, 40};
    // The handlers are called directly on tools that were not selected, so what counts here is
    // what they make and post, not which tool is current.
    EXPECT_EQ(detach->OnClick(press), 1);
    EXPECT_EQ(detach->OnDrag(press), 1);
    ATool* create = Tool("ElementCreateTool");
    EXPECT_EQ(create->OnClick(press), 1);
    EXPECT_EQ(create->OnDrag(press), 1);
    // Four calls leave three records: one each from the detach click and the detach drag, and a
    // single one from the element tool's click and drag together.
    ASSERT_EQ(gMade.size(), 3u);
    AGraphicMesh* mesh = &Mesh()->GetMesh();
    EXPECT_EQ(gMade[0].what, "detach");
    EXPECT_EQ(gMade[0].mesh, mesh);
    EXPECT_FALSE(gMade[0].flag);
    // A detach click passes a default point in place of the press point; the drag passes the real
    // one.
    EXPECT_EQ(gMade[0].point, AScreenPoint{});
    EXPECT_TRUE(gMade[1].flag);
    EXPECT_EQ(gMade[1].point, press);
    EXPECT_EQ(gMade[2].what, "element");
    EXPECT_EQ(gMade[2].layer, Layer("Mesh"));
    EXPECT_EQ(gMade[2].point, press);
    EXPECT_EQ(TakePosted().size(), 3u);
}

TEST_F(MeshTools, ContourCreationTakesTheContourKindFromTheButtonValue)
{
    Use("Density");
    tools->SelectTool(String("ContourCreateTool"));
    auto* button = dynamic_cast<AToolButton*>(window->FindWidget("CreateContour*ToolButton"));
    ASSERT_NE(button, nullptr);
    struct Case {
        int32_t value;
        bool closed, onePoint;
    };
    // Values 0 and 2 give the same pair of flags, 1 asks for a closed contour and 3 for a single
    // point. The tool is not selected again between values, so it has to read the button at the
    // click.
    for (Case c : {Case{0, false, false}, {1, true, false}, {2, false, false}, {3, false, true}}) {
        gMade.clear();
        button->SetValue(c.value);
        EXPECT_EQ(Tool("ContourCreateTool")->OnClick(AScreenPoint{5, 6}), 1);
        ASSERT_EQ(gMade.size(), 1u) << c.value;
        EXPECT_EQ(gMade[0].flag, c.closed) << c.value;
        EXPECT_EQ(gMade[0].onePoint, c.onePoint) << c.value;
        EXPECT_EQ(gMade[0].layer, Layer("Density"));
    }
}

TEST_F(MeshTools, SmoothAndRefineFollowTheSelectedNodesAndElements)
{
    Use("Mesh");
    AImmediateTool* smooth = tools->FindImmediateTool(String("SmoothTool"));
    AImmediateTool* refine = tools->FindImmediateTool(String("RefineTool"));
    ASSERT_TRUE(smooth && refine);
    EXPECT_EQ(smooth->IsEnabled(), 0);
    EXPECT_EQ(refine->IsEnabled(), 0);
    // A selected node enables smoothing but not refining, so the two tools are shown to look at
    // different selections.
    AddTriangle(true, false);
    EXPECT_EQ(smooth->IsEnabled(), 1);
    EXPECT_EQ(refine->IsEnabled(), 0);
    // The first triangle's node stays selected, so from here on both tools have something to work
    // on.
    AddTriangle(false, true);
    EXPECT_EQ(refine->IsEnabled(), 1);
    smooth->Perform();
    refine->Perform();
    ASSERT_EQ(gMade.size(), 2u);
    EXPECT_EQ(gMade[0].what, "smooth");
    EXPECT_EQ(gMade[0].number, 0);
    EXPECT_EQ(gMade[0].document, &document);
    EXPECT_EQ(gMade[0].mesh, &Mesh()->GetMesh());
    EXPECT_EQ(gMade[1].what, "refine");
    EXPECT_EQ(gMade[1].layer, Layer("Mesh"));
    EXPECT_EQ(TakePosted().size(), 2u);
}

} // namespace

namespace {

// Without stand-ins the tools post the mesh layer's own commands.
TEST_F(MeshTools, WithoutFactoriesTheToolsPostTheMeshCommands)
{
    AToolCommandFactories::Installed() = AToolCommandFactories();
    Use("Mesh");
    // The selected node serves the smooth tool and the selected element serves the refine and
    // detach tools.
    AddTriangle(true, true);
    tools->FindImmediateTool(String("SmoothTool"))->Perform();
    tools->FindImmediateTool(String("RefineTool"))->Perform();
    tools->FindTool(String("DetachTool"))->Click(At(0, 0));
    auto posted = TakePosted();
    ASSERT_EQ(posted.size(), 3u);
    // The commands leave the ring in posting order. They remain valid after being taken, since the
    // fixture keeps them until DropPosted.
    EXPECT_NE(dynamic_cast<ASmoothCommand*>(posted[0]), nullptr);
    EXPECT_NE(dynamic_cast<ARefineCommand*>(posted[1]), nullptr);
    EXPECT_NE(dynamic_cast<ADetachCommand*>(posted[2]), nullptr);
}

} // namespace
