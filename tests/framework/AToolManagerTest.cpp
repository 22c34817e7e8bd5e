// The tool manager on a small window of tool and command buttons: buttons
// shown and enabled per layer kind, tool choice by button and modifier keys,
// the return to the default tool after use and two-step buttons.
#include "AToolManager.h"
#include "ResourceText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ACommandButton.h"
#include "ACommandButtonRecord.h"
#include "ADocument.h"
#include "AImmediateTool.h"
#include "AImmediateToolRecord.h"
#include "AKeyShortcut.h"
#include "AStartupRegistrar.h"
#include "ATool.h"
#include "AToolButton.h"
#include "AToolButtonRecord.h"
#include "AToolRecord.h"
#include "AWindow.h"
#include "Driver.h"
#include "EVENT.h"
#include "RES.h"
#include "RLIB.h"
#include "TestLayer.h"
#include "WGT.h"

namespace {

// Tool buttons stand in a row at y 0 and command buttons at y 40, each 20 by 20. The widget names
// must match the second column of gButtons and gCommandButtons, or the manager finds no widget to
// bind.
const char* kToolResources = R"(
module ToolMod
  window wTools
    box 0 0 400 300
    label "Tools"
    object IButton Arrow*ToolButton
      box 0 0 20 20
    end
    object IButton Lasso*ToolButton
      box 20 0 20 20
    end
    object IButton Zoom*ToolButton
      box 40 0 20 20
    end
    object IButton CreateGrid*ToolButton
      box 60 0 20 20
    end
    object IButton CreateElement*ToolButton
      box 80 0 20 20
    end
    object IButton CreatePictRect*ToolButton
      box 100 0 20 20
    end
    object IButton Step*ToolButton
      box 120 0 20 20
    end
    object IButton Refine*CommandButton
      box 0 40 20 20
    end
    object IButton Smooth*CommandButton
      box 20 40 20 20
    end
  end
end
)";

// Shared by the tests and written by the tools below when they perform or are deleted. SetUp
// empties it, because the previous test's TearDown deletes tools and so leaves entries behind.
std::vector<std::string> gLog;

// A tool whose results a test sets in advance: answer is returned for clicks and drags alike,
// where 0 means the tool did nothing, and enabled is what the manager asks for when it refreshes
// the buttons.
class TestTool : public ATool {
public:
    TestTool(AToolManager* manager, AToolRecord* record) : ATool(manager, record) {}
    // Reads the name from the record, which therefore has to outlive the tool; the records here
    // are globals.
    ~TestTool() override { gLog.push_back(std::string(GetRecord()->name.CStr()) + " deleted"); }
    int32_t OnClick(const AScreenPoint&) override { return answer; }
    int32_t OnDrag(const AScreenPoint&) override { return answer; }
    int32_t IsEnabled() override { return enabled; }
    int32_t answer = 1;
    int32_t enabled = 1;
};

// The tool records hold this function, and the manager calls it to build its tools. The manager
// owns the result and deletes it in its own destructor.
ATool* MakeTool(AToolManager* manager, AToolRecord* record)
{
    return A_NEW TestTool(manager, record);
}

class TestImmediateTool : public AImmediateTool {
public:
    using AImmediateTool::AImmediateTool;
    ~TestImmediateTool() override { gLog.push_back(std::string(GetRecord()->name.CStr()) + " deleted"); }
    // Logs the tool's name, so a test sees which immediate tool ran and how often.
    void Perform() override { gLog.push_back(std::string(GetRecord()->name.CStr()) + " performed"); }
};

AImmediateTool* MakeImmediate(AToolManager* manager, AImmediateToolRecord* record)
{
    return A_NEW TestImmediateTool(manager, record);
}

// The star serves kinds that no list names: a layer of kind "Information" still gets Arrow, Lasso
// and Zoom.
const char* const kAll[] = {"*", ""};
const char* const kGrid[] = {"Grid", ""};
const char* const kMesh[] = {"Mesh", ""};
const char* const kMaps[] = {"Maps", ""};

// Modifier sets: 4 for the key 8, 2 for 16, 1 for 32.
const AKeyShortcut kArrowShortcuts[] = {{1, 255, "Zoom"}, {5, 255, "Zoom"}, {0, 255, nullptr}};
// With no modifier held, event kinds 1 and 4 go to the arrow, while kinds 2 and 8 stay with the
// tool itself. The entry without a tool name closes the list, which is passed as a bare pointer
// with no length.
const AKeyShortcut kHandsClicksToArrow[] = {{0, 1 | 4, "Arrow"}, {0, 255, nullptr}};

// The first name is the one tools refer to, the second finds the widget in the window. A 1 in the
// third column marks a button shown for each layer kind, a 1 in the last a two-step button, which
// counts its presses.
AToolButtonRecord gButtons[] = {
    {"ArrowButton", "Arrow*ToolButton", 1, 0},
    {"LassoButton", "Lasso*ToolButton", 1, 0},
    {"ZoomButton", "Zoom*ToolButton", 1, 0},
    {"GridCreateButton", "CreateGrid*ToolButton", 0, 0},
    {"ElementCreateButton", "CreateElement*ToolButton", 0, 0},
    {"CreatePRectButton", "CreatePictRect*ToolButton", 0, 0},
    {"StepButton", "Step*ToolButton", 0, 1},
};
ACommandButtonRecord gCommandButtons[] = {
    {"RefineButton", "Refine*CommandButton", 0},
    {"SmoothButton", "Smooth*CommandButton", 0},
};
// Arrow's 1 before the kind list makes it the default tool. The 1 in ElementCreate's row keeps
// that tool selected after a successful use, where PictRect with 0 gives way to the default. The
// -1 in StepTool's row is the button state it accepts; it matches on the first press, when the
// state is 0.
AToolRecord gTools[] = {
    {"Arrow", MakeTool, "ArrowButton", 0, 0, 1, kAll, kArrowShortcuts},
    {"Lasso", MakeTool, "LassoButton", 0, 0, 0, kAll, kHandsClicksToArrow},
    {"Zoom", MakeTool, "ZoomButton", 0, 0, 0, kAll, nullptr},
    {"GridCreate", MakeTool, "GridCreateButton", 0, 0, 0, kGrid, nullptr},
    {"ElementCreate", MakeTool, "ElementCreateButton", 0, 1, 0, kMesh, kHandsClicksToArrow},
    {"PictRect", MakeTool, "CreatePRectButton", 0, 0, 0, kMaps, nullptr},
    {"StepTool", MakeTool, "StepButton", -1, 0, 0, kGrid, nullptr},
};
AImmediateToolRecord gImmediate[] = {
    {"Refine", MakeImmediate, "RefineButton", kMesh},
    {"Smooth", MakeImmediate, "SmoothButton", kMesh},
};

// Runs before each test with the same static records. DestructionDeletesEveryTool expects one tool
// per record, so registering a record again must not lead to a second tool.
void RegisterAll()
{
    for (auto& r : gButtons)
        AToolManager::RegisterToolButton(&r);
    for (auto& r : gCommandButtons)
        AToolManager::RegisterCommandButton(&r);
    for (auto& r : gTools)
        AToolManager::RegisterTool(&r);
    for (auto& r : gImmediate)
        AToolManager::RegisterImmediateTool(&r);
}

class ToolDocument : public ADocument {};

// Builds the document, its window and the manager afresh for each test. The layers are members and
// so outlive TearDown: the tools that point to them are deleted first.
class ToolManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
        // Adds the module ToolMod, from which the window below is loaded.
        ASSERT_EQ(LoadResourceText("ToolTest", kToolResources), 1) << RLIB_GetLastError();
        RegisterAll();
        gLog.clear();
        document = A_NEW ToolDocument();
        window = A_NEW AWindow(document, nullptr, 0, "ToolMod", "wTools");
        window->Open();
        window->Show();
        driver.RunUntilIdle();
        // Created last, because its constructor binds the buttons it finds in the document's
        // window and presses the default tool's button.
        manager = A_NEW AToolManager(document);
    }
    void TearDown() override
    {
        // The manager goes first, while the window and its buttons still exist, and the library
        // last, after the widgets made from its resources. A test that deletes the manager itself
        // must put a new one here.
        A_DELETE(manager);
        window->Close(false);
        A_DELETE(document);
        RLIB_UnloadAll();
    }

    // Gives null when the widget is missing or of another class.
    AToolButton* Button(const char* widget) { return dynamic_cast<AToolButton*>(window->FindWidget(widget)); }
    ACommandButton* Command(const char* widget) { return dynamic_cast<ACommandButton*>(window->FindWidget(widget)); }
    // The unchecked cast holds because each record in gTools uses MakeTool, which builds a
    // TestTool.
    TestTool* Tool(const char* name) { return static_cast<TestTool*>(manager->FindTool(name)); }
    // Asks the toolkit's widget itself, so the tests see what the window shows rather than what
    // the manager believes.
    bool Shown(AOIWidget* widget) { return WGT_IsVisible(widget->GetToolkitObject()); }
    bool Enabled(AOIWidget* widget) { return WGT_IsEnabled(widget->GetToolkitObject()); }
    // Makes the modifier keys the current event's.
    void HoldModifiers(int32_t mods)
    {
        // The point lies clear of the buttons, which end at x 140 and y 60, so the move just
        // carries the modifiers.
        driver.MouseMove(300, 200, mods);
        driver.RunUntilIdle();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(EVENT_GetKbMods() & (8 | 16 | 32), mods);
    }
    std::string ActiveTool(int32_t kind)
    {
        // The kind is an event kind, 1, 2, 4 or 8, matched against the mask in the shortcuts. The
        // manager may answer with null, which must not reach std::string.
        ATool* tool = manager->GetActiveTool(kind);
        return tool ? tool->GetRecord()->name.CStr() : "none";
    }

    Driver driver;
    ToolDocument* document = nullptr;
    AWindow* window = nullptr;
    AToolManager* manager = nullptr;
    TestLayer layer, otherLayer;
};

TEST_F(ToolManagerTest, ConstructionBindsTheButtonsAndPressesTheDefaultToolsButton)
{
    EXPECT_EQ(manager->GetCurrentTool(), "Arrow");
    EXPECT_EQ(manager->GetDefaultTool(), "Arrow");
    EXPECT_EQ(manager->GetCurrentButton(), "ArrowButton");
    EXPECT_EQ(Button("Arrow*ToolButton")->GetValue(), 1);
    EXPECT_EQ(Button("Lasso*ToolButton")->GetValue(), 0);
    // A button carries the name of its button record, "GridCreateButton", not that of the tool
    // "GridCreate".
    EXPECT_EQ(Button("CreateGrid*ToolButton")->GetToolName(), "GridCreateButton");
    EXPECT_EQ(Command("Refine*CommandButton")->GetCommandName(), "RefineButton");
    for (auto& record : gTools) {
        ATool* tool = manager->FindTool(record.name);
        ASSERT_NE(tool, nullptr) << record.name.CStr();
        // No layer has been set yet, so the tools exist but are attached to nothing, although the
        // buttons are already bound.
        EXPECT_FALSE(tool->IsAttached());
        EXPECT_EQ(tool->GetToolManager(), manager);
        EXPECT_EQ(tool->GetRecord(), &record);
        EXPECT_FALSE(tool->HasButton());
    }
}

TEST_F(ToolManagerTest, ALayerKindShowsTheAlwaysShownButtonsAndThoseOfItsTools)
{
    struct Case {
        const char* kind;
        std::vector<const char*> shown;
    } cases[] = {
        {"Grid",
         {"Arrow*ToolButton", "Lasso*ToolButton", "Zoom*ToolButton", "CreateGrid*ToolButton", "Step*ToolButton"}},
        {"Mesh",
         {"Arrow*ToolButton", "Lasso*ToolButton", "Zoom*ToolButton", "CreateElement*ToolButton", "Refine*CommandButton",
          "Smooth*CommandButton"}},
        {"Maps", {"Arrow*ToolButton", "Lasso*ToolButton", "Zoom*ToolButton", "CreatePictRect*ToolButton"}},
        {"Information", {"Arrow*ToolButton", "Lasso*ToolButton", "Zoom*ToolButton"}},
    };
    const char* all[] = {"Arrow*ToolButton",      "Lasso*ToolButton",         "Zoom*ToolButton",
                         "CreateGrid*ToolButton", "CreateElement*ToolButton", "CreatePictRect*ToolButton",
                         "Step*ToolButton",       "Refine*CommandButton",     "Smooth*CommandButton"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The same manager passes through the kinds in turn, so each step must also hide what the
        // previous kind showed: CreateGrid disappears on the way from Grid to Mesh.
        manager->SetLayer(c.kind, &layer);
        // Goes through the full list, not just the expected names, so that a button wrongly left
        // visible fails too.
        for (const char* name : all) {
            bool expected = std::find_if(c.shown.begin(), c.shown.end(),
                                         [&](const char* s) { return std::string(s) == name; }) != c.shown.end();
            AOIWidget* widget = window->FindWidget(name);
            ASSERT_NE(widget, nullptr) << name;
            EXPECT_EQ(Shown(widget), expected) << name;
            EXPECT_EQ(Enabled(widget), expected) << name;
        }
        EXPECT_EQ(manager->GetCurrentKind(), c.kind);
        EXPECT_EQ(Tool("Arrow")->GetLayer(), &layer);
        EXPECT_EQ(Tool("GridCreate")->IsAttached(), std::string(c.kind) == "Grid");
        EXPECT_EQ(manager->FindImmediateTool("Refine")->IsAttached(), std::string(c.kind) == "Mesh");
    }
}

TEST_F(ToolManagerTest, ALayerOfAnotherKindSelectsTheDefaultToolAndOneOfTheSameKindKeepsTheTool)
{
    manager->SetLayer("Grid", &layer);
    // Selection goes by the button's name, and the tool follows from the record that names this
    // button.
    manager->SelectButton("GridCreateButton");
    EXPECT_EQ(manager->GetCurrentTool(), "GridCreate");
    manager->SetLayer("Grid", &otherLayer);
    EXPECT_EQ(manager->GetCurrentTool(), "GridCreate");
    // The tool is kept but moves to the new layer; a tool still holding the old one would work on
    // the wrong content.
    EXPECT_EQ(Tool("GridCreate")->GetLayer(), &otherLayer);
    EXPECT_EQ(Button("CreateGrid*ToolButton")->GetValue(), 1);
    // GridCreate does not serve Mesh, so the default tool takes over and both buttons change with
    // it.
    manager->SetLayer("Mesh", &layer);
    EXPECT_EQ(manager->GetCurrentTool(), "Arrow");
    EXPECT_EQ(manager->GetCurrentButton(), "ArrowButton");
    EXPECT_EQ(Button("Arrow*ToolButton")->GetValue(), 1);
    EXPECT_EQ(Button("CreateGrid*ToolButton")->GetValue(), 0);
}

// A second layer of the current kind re-attaches only the tools that serve
// the kind: the buttons of the other kinds' tools stay hidden.
TEST_F(ToolManagerTest, ALayerOfTheSameKindAttachesOnlyTheToolsThatServeIt)
{
    manager->SetLayer("Grid", &layer);
    manager->SetLayer("Grid", &otherLayer);
    EXPECT_FALSE(Tool("ElementCreate")->IsAttached());
    EXPECT_FALSE(Tool("PictRect")->IsAttached());
    EXPECT_FALSE(manager->FindImmediateTool("Smooth")->IsAttached());
    EXPECT_EQ(Tool("StepTool")->GetLayer(), &otherLayer);
    EXPECT_FALSE(Shown(Button("CreateElement*ToolButton")));
    EXPECT_FALSE(Enabled(Button("CreateElement*ToolButton")));
    EXPECT_FALSE(Shown(Command("Refine*CommandButton")));
    EXPECT_TRUE(Shown(Button("CreateGrid*ToolButton")));
}

TEST_F(ToolManagerTest, RefreshEnablesTheButtonsOfAttachedToolsByTheirAnswer)
{
    manager->SetLayer("Grid", &layer);
    // Changing the answer does nothing by itself; the button follows at the next RefreshButtons.
    // It is then disabled but stays visible, since the tool still serves the layer kind.
    Tool("GridCreate")->enabled = 0;
    manager->RefreshButtons();
    EXPECT_FALSE(Enabled(Button("CreateGrid*ToolButton")));
    EXPECT_TRUE(Shown(Button("CreateGrid*ToolButton")));
    Tool("GridCreate")->enabled = 1;
    manager->RefreshButtons();
    EXPECT_TRUE(Enabled(Button("CreateGrid*ToolButton")));
}

TEST_F(ToolManagerTest, ModifierKeysSubstituteTheToolsOfTheCurrentToolsShortcuts)
{
    manager->SetLayer("Mesh", &layer);
    // Keys 8 and 32 give the set 4 + 1 = 5, which the arrow's list sends to Zoom. Keys 16 and 32
    // give 2 + 1 = 3, which has no entry, so the arrow stays. Lasso with key 8 has set 4, and its
    // entry for set 0 no longer applies, even to kind 1.
    struct Case {
        const char* tool;
        int32_t mods;
        int32_t kind;
        const char* active;
    } cases[] = {
        {"Arrow", 0, 2, "Arrow"},
        {"Arrow", 32, 2, "Zoom"},
        {"Arrow", 32, 1, "Zoom"},
        {"Arrow", 8 | 32, 4, "Zoom"},
        {"Arrow", 8, 2, "Arrow"},
        {"Arrow", 16 | 32, 2, "Arrow"}, // the set must match exactly
        {"Lasso", 0, 1, "Arrow"},
        {"Lasso", 0, 4, "Arrow"},
        {"Lasso", 0, 2, "Lasso"},
        {"Lasso", 0, 8, "Lasso"},
        {"Lasso", 8, 1, "Lasso"},
        {"ElementCreate", 0, 1, "Arrow"},
        {"ElementCreate", 0, 2, "ElementCreate"},
    };
    for (const Case& c : cases) {
        manager->SelectTool(c.tool);
        // The substitution affects GetActiveTool; the current tool remains the one selected here.
        ASSERT_EQ(manager->GetCurrentTool(), c.tool);
        HoldModifiers(c.mods);
        EXPECT_EQ(ActiveTool(c.kind), c.active) << c.tool << " mods " << c.mods << " kind " << c.kind;
    }
}

TEST_F(ToolManagerTest, AfterUseTheDefaultToolComesBackUnlessTheToolStaysSelected)
{
    manager->SetLayer("Mesh", &layer);
    // An element-creation tool used with success stays selected.
    manager->SelectButton("ElementCreateButton");
    // Drag passes on the 1 from OnDrag, and that success is what lets the record's setting decide
    // about the selection.
    EXPECT_EQ(Tool("ElementCreate")->Drag({5, 5}), 1);
    EXPECT_EQ(manager->GetCurrentTool(), "ElementCreate");

    // A tool that did nothing leaves the selection alone.
    manager->SetLayer("Maps", &layer);
    manager->SelectButton("CreatePRectButton");
    // An answer of 0 counts as no use, so the default tool must not come back.
    Tool("PictRect")->answer = 0;
    EXPECT_EQ(Tool("PictRect")->Click({5, 5}), 0);
    EXPECT_EQ(manager->GetCurrentTool(), "PictRect");
    // Used once, the picture-rectangle tool gives way to the arrow.
    Tool("PictRect")->answer = 1;
    EXPECT_EQ(Tool("PictRect")->Click({5, 5}), 1);
    EXPECT_EQ(manager->GetCurrentTool(), "Arrow");
    EXPECT_EQ(manager->GetCurrentButton(), "ArrowButton");
    EXPECT_EQ(Button("CreatePictRect*ToolButton")->GetValue(), 0);
    EXPECT_EQ(Button("Arrow*ToolButton")->GetValue(), 1);

    // With modifier 32 the zoom tool handles the arrow's drag, and the
    // answer still comes from the arrow's record.
    HoldModifiers(32);
    ATool* zoom = manager->GetActiveTool(2);
    ASSERT_EQ(zoom, Tool("Zoom"));
    EXPECT_EQ(zoom->Drag({1, 1}), 1);
    EXPECT_EQ(manager->GetCurrentTool(), "Arrow");
    EXPECT_EQ(manager->AfterToolUse(), 1);
}

TEST_F(ToolManagerTest, PressingThePressedButtonAgainChangesNeitherButtonNorTool)
{
    manager->SetLayer("Grid", &layer);
    // The arrow is already pressed as the default tool. Its ordinary button must stay at 1,
    // neither released nor counted up to 2 as a two-step button would be.
    manager->SelectButton("ArrowButton");
    EXPECT_EQ(manager->GetCurrentButton(), "ArrowButton");
    EXPECT_EQ(manager->GetCurrentTool(), "Arrow");
    EXPECT_EQ(Button("Arrow*ToolButton")->GetValue(), 1);
}

TEST_F(ToolManagerTest, ATwoStepButtonCountsPressesAndItsStateIsHalfTheValue)
{
    manager->SetLayer("Grid", &layer);
    AToolButton* step = Button("Step*ToolButton");
    manager->SelectButton("StepButton");
    EXPECT_EQ(manager->GetCurrentTool(), "StepTool") << "state -1 matches";
    // The first press makes the value 1, and half of that, rounded down, is state 0. The second
    // makes it 2, which is state 1.
    EXPECT_EQ(step->GetValue(), 1);
    EXPECT_EQ(manager->GetButtonValue(), 0);
    manager->SelectButton("StepButton");
    EXPECT_EQ(step->GetValue(), 2);
    EXPECT_EQ(manager->GetButtonValue(), 1);
    EXPECT_EQ(Tool("StepTool")->GetButtonValue(), 1);
    // Choosing another button releases the step button by one, from 2 to 1, not back to 0. The
    // arrow's button is not two-step, so its value 1 is reported whole; halved it would be 0.
    manager->SelectButton("ArrowButton");
    EXPECT_EQ(step->GetValue(), 1) << "a release takes one step back";
    EXPECT_EQ(manager->GetButtonValue(), 1) << "the arrow's own state, not halved";
}

TEST_F(ToolManagerTest, CommandButtonsRunTheFirstImmediateToolOfTheirName)
{
    manager->SetLayer("Mesh", &layer);
    manager->RunImmediateTool("SmoothButton");
    // A name without an immediate tool is ignored and leaves no entry in the log.
    manager->RunImmediateTool("NoSuchButton");
    EXPECT_EQ(gLog, std::vector<std::string>{"Smooth performed"});
}

TEST_F(ToolManagerTest, DestructionDeletesEveryTool)
{
    A_DELETE(manager);
    manager = nullptr;
    // SetUp emptied the log before the manager was built, so it holds one "deleted" entry per
    // tool: 7 + 2 = 9.
    EXPECT_EQ(gLog.size(), std::size(gTools) + std::size(gImmediate));
    // TearDown deletes the manager, so the fixture gets a new one.
    manager = A_NEW AToolManager(document);
}

class Watcher : public AObject {
public:
    // Only what the tool passes on: the layers' own announcements reach the
    // watcher too, as an indirect dependent.
    void Update(int32_t aspect, AObject* sender, intptr_t value) override
    {
        if (aspect == 5700 || aspect == 5701)
            seen.push_back({aspect, sender, value});
    }
    struct Seen {
        int32_t aspect;
        AObject* sender;
        intptr_t value;
    };
    // In order of arrival, with sender and value, so that a test can check who announced what.
    std::vector<Seen> seen;
};

TEST_F(ToolManagerTest, ALayersActivationReachesTheToolsDependentsOnlyFromTheToolsLayer)
{
    manager->SetLayer("Grid", &layer);
    ATool* tool = Tool("Arrow");
    Watcher watcher;
    tool->AddDependent(&watcher);
    layer.AddDependent(tool);
    otherLayer.AddDependent(tool);
    // The tool depends on both layers but is attached to the first, so it must drop this
    // announcement.
    otherLayer.Changed(5200, 0);
    EXPECT_TRUE(watcher.seen.empty());
    layer.Changed(5200, 0);
    layer.Changed(5201, 0);
    // Aspect 5200 is passed on as 5700 and 5201 as 5701; 5300 is not passed on, which leaves two
    // entries.
    layer.Changed(5300, 0);
    ASSERT_EQ(watcher.seen.size(), 2u);
    EXPECT_EQ(watcher.seen[0].aspect, 5700);
    EXPECT_EQ(watcher.seen[0].sender, tool);
    // The tool is the sender of what it passes on, so the layer travels as the value.
    EXPECT_EQ(watcher.seen[0].value, reinterpret_cast<intptr_t>(&layer));
    EXPECT_EQ(watcher.seen[1].aspect, 5701);
    layer.RemoveDependent(tool);
    otherLayer.RemoveDependent(tool);
    // The watcher is local and dies at the end of the test, while the tool lives until TearDown
    // and would keep a pointer to it.
    tool->RemoveDependent(&watcher);
}

TEST_F(ToolManagerTest, ABaseToolSetsTheDefaultCursorOnItsLayer)
{
    // SetUp does not run these, and without them the default cursor has not been loaded.
    RunStartupFunctions();
    manager->SetLayer("Grid", &layer);
    RES_Obj expected = RES_LoadInit("TessorandMod", "crDefaultCursor");
    Tool("Arrow")->AdjustCursor({3, 3});
    ASSERT_EQ(layer.cursors.size(), 1u);
    EXPECT_EQ(layer.cursors[0], expected);
    RES_Release(expected);
    // A tool without a layer sets nothing.
    Tool("PictRect")->AdjustCursor({3, 3});
    // PictRect serves Maps alone, so on a Grid layer it is unattached and the count stays at the
    // arrow's one call.
    EXPECT_EQ(layer.cursorCalls, 1);
}

} // namespace
