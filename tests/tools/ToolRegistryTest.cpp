// The registered selection, editing and zoom tools, and which tool is
// current after each has been used.
#include "ToolWorld.h"

#include "AImmediateToolRecord.h"
#include "AKeyShortcut.h"
#include "AToolRecord.h"

namespace {

// One row of the table, with the two lists already turned into strings so that they can be
// compared whole. Order counts in both lists, since vectors compare item by item.
struct ExpectedTool {
    const char* name;
    const char* button;
    std::vector<std::string> kinds;
    int32_t stays;
    int32_t isDefault;
    std::vector<std::string> shortcuts; // "modifiers,mask>tool"
};

// The list ends at a null pointer or at an empty string, whichever comes first. A null list gives
// an empty vector.
std::vector<std::string> Kinds(const char* const* kinds)
{
    std::vector<std::string> out;
    for (; kinds && *kinds && **kinds; ++kinds)
        out.emplace_back(*kinds);
    return out;
}

// The list ends at the entry with modifiers 0 and mask 255, and both must match. An entry such as
// modifiers 0 with mask 1 is a real shortcut and becomes "0,1>ArrowTool". A null list gives an
// empty vector, as expected for tools without shortcuts.
std::vector<std::string> Shortcuts(const AKeyShortcut* s)
{
    std::vector<std::string> out;
    for (; s && !(s->modifiers == 0 && s->eventMask == 255); ++s)
        out.push_back(std::to_string(s->modifiers) + "," + std::to_string(s->eventMask) + ">" + s->toolName);
    return out;
}

using ToolRegistry = ToolWorld;

TEST_F(ToolRegistry, HoldsExactlyTheSelectionEditingZoomAndGridTools)
{
    const std::vector<ExpectedTool> expected = {
        {"ArrowTool", "ArrowButton", {"*"}, 1, 1, {"1,255>ZoomTool", "5,255>ZoomTool"}},
        {"LassoTool",
         "LassoButton",
         {"*"},
         1,
         0,
         {"1,255>ZoomTool", "5,255>ZoomTool", "0,1>ArrowTool", "4,1>ArrowTool", "0,4>ArrowTool"}},
        {"MagicWandTool", "MagicWandButton", {"Mesh", "Grid"}, 0, 0, {}},
        {"DetachTool", "DetachButton", {"Mesh"}, 0, 0, {}},
        {"ElementCreateTool",
         "ElementCreateButton",
         {"Mesh"},
         1,
         0,
         {"0,1>ArrowTool", "4,1>ArrowTool", "0,4>ArrowTool"}},
        {"ContourCreateTool", "ContourCreateButton", {"Information", "Orientation"}, 1, 0, {}},
        {"GeoContourCreateTool", "GeoContourCreateButton", {"Domain"}, 1, 0, {}},
        {"ZoomTool", "ZoomButton", {"*"}, 0, 0, {}},
        // The grid layer's line tools, registered from their own sources.
        {"AddLineTool", "LineCreateButton", {"Grid"}, 1, 0, {}},
        {"DeleteLineTool", "DeleteButton", {"Grid"}, 0, 0, {}},
        {"GridCreateTool", "GridCreateButton", {"Grid"}, 0, 0, {}},
    };
    // The lookups below find a tool that is absent, and this count finds one too many. Together
    // they pin the registry to the table's eleven entries, so a newly registered tool needs a row
    // here.
    int32_t registered = 0;
    AToolManager::ToolRegistry().ForEach([&](const String&, AToolRecord*) { ++registered; });
    EXPECT_EQ(registered, int32_t(expected.size()));
    for (const ExpectedTool& tool : expected) {
        SCOPED_TRACE(tool.name);
        AToolRecord* record = AToolManager::ToolRegistry().Find(String(tool.name));
        // An assertion and not an expectation, because the lines below read through the pointer.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(std::string(record->buttonName.CStr()), tool.button);
        EXPECT_EQ(record->buttonState, 0);
        EXPECT_EQ(Kinds(record->layerKinds), tool.kinds);
        EXPECT_EQ(record->staysSelected, tool.stays);
        EXPECT_EQ(record->defaultTool, tool.isDefault);
        EXPECT_EQ(Shortcuts(record->shortcuts), tool.shortcuts);
        // The record alone is not enough: the document's tool manager must also have built a tool
        // from it.
        EXPECT_NE(Tool(tool.name), nullptr);
    }
    // Agrees with the table, where ArrowTool is the one entry with isDefault set to 1.
    EXPECT_EQ(tools->GetDefaultTool(), "ArrowTool");

    struct ExpectedImmediate {
        const char* name;
        const char* button;
    };
    // Immediate tools live in a registry of their own, so they do not add to the count of eleven
    // above.
    int32_t immediate = 0;
    AToolManager::ImmediateToolRegistry().ForEach([&](const String&, AImmediateToolRecord*) { ++immediate; });
    EXPECT_EQ(immediate, 2);
    for (ExpectedImmediate tool : {ExpectedImmediate{"SmoothTool", "SmoothButton"}, {"RefineTool", "RefineButton"}}) {
        AImmediateToolRecord* record = AToolManager::ImmediateToolRegistry().Find(String(tool.name));
        ASSERT_NE(record, nullptr) << tool.name;
        EXPECT_EQ(std::string(record->buttonName.CStr()), tool.button);
        EXPECT_EQ(Kinds(record->layerKinds), std::vector<std::string>{"Mesh"});
    }
}

// Stand-ins for the commands that later subsystems build.
class StandIn : public ACommand {
public:
    // Within the initialiser, the what in parentheses is the parameter, which is moved into the
    // member of the same name.
    explicit StandIn(std::string what) : what(std::move(what)) { Setup(0, nullptr, false, false, nullptr); }
    std::string what;
};

TEST_F(ToolRegistry, OneShotToolsGiveWayToTheArrowWhileTheLassoAndCreationToolsStay)
{
    // Replaces four factories, those the cases below need. ToolWorld clears the table before and
    // after each test, so nothing has to be restored here.
    AToolCommandFactories& factories = AToolCommandFactories::Installed();
    factories.automaticMesh = [](int16_t, ACommandHandler*, ALayer*, AContour*) -> ACommand* {
        return A_NEW StandIn("mesh");
    };
    factories.detach = [](int16_t, ALayer*, AGraphicMesh*, bool, const AScreenPoint&) -> ACommand* {
        return A_NEW StandIn("detach");
    };
    factories.createElement = [](ALayer*, const AScreenPoint&) -> ACommand* { return A_NEW StandIn("element"); };
    factories.createContour = [](ALayer*, const AScreenPoint&, bool, bool) -> ACommand* {
        return A_NEW StandIn("contour");
    };
    AddSquare(0, 0, 10000);
    // This part has no item, so FindPart answers 0 even inside its box. What it changes is
    // GetPartCount, which becomes 1.
    probe.parts.push_back({AScreenRect{0, 0, 1000, 1000}, nullptr});
    // The middle of the 10000 square, so the wand finds an outline around it. All the cases share
    // this one screen point, including those on other layers.
    const AScreenPoint inside = Layer("Mesh")->WorldToScreen(APoint(5000, 5000));

    struct Case {
        const char* layer;
        const char* tool;
        bool drag;
        const char* currentAfter;
    };
    // The results follow the stays column of the registry table: a tool with 0 gives way to the
    // arrow after a click or a drag, and one with 1 remains current.
    const Case cases[] = {
        {"Mesh", "MagicWandTool", false, "ArrowTool"},
        {"Mesh", "DetachTool", false, "ArrowTool"},
        {"Mesh", "DetachTool", true, "ArrowTool"},
        {"Probe", "ZoomTool", false, "ArrowTool"},
        {"Probe", "ZoomTool", true, "ArrowTool"},
        {"Probe", "LassoTool", true, "LassoTool"},
        {"Mesh", "ElementCreateTool", true, "ElementCreateTool"},
        {"Mesh", "ElementCreateTool", false, "ElementCreateTool"},
        {"Density", "ContourCreateTool", false, "ContourCreateTool"},
        {"Domain Outline", "GeoContourCreateTool", true, "GeoContourCreateTool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + (c.drag ? " drag" : " click"));
        Use(c.layer);
        // Each case selects its own tool, so the tool left current by the case before has no
        // influence.
        tools->SelectTool(String(c.tool));
        // Stops here if the selection did not take, since the check after the click would then say
        // nothing about this tool.
        ASSERT_EQ(tools->GetCurrentTool(), c.tool);
        ATool* tool = Tool(c.tool);
        ASSERT_TRUE(tool->IsAttached());
        EXPECT_EQ(c.drag ? tool->Drag(inside) : tool->Click(inside), 1);
        EXPECT_EQ(tools->GetCurrentTool(), c.currentAfter);
        // The commands are not run, just discarded, so each case starts with an empty ring.
        DropPosted();
    }
}

} // namespace
