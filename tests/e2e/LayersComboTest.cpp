// The layer combo box of the main window on the real resource file: its entries for
// many layers, long names and hidden layers, and what each choice does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ADocumentWindow.h"
#include "ALayer.h"
#include "ALayerInfo.h"
#include "ALayerManager.h"
#include "ALayersCBox.h"
#include "AListWindowDialog.h"
#include "AMenuBarManager.h"
#include "AMeshDocument.h"
#include "ApplicationFixture.h"
#include "CBOX.h"
#include "CommandNumbers.h"
#include "Driver.h"
#include "MENU.h"

namespace {

// Queues steps with Then, lets Run play them against the running application, and compares
// afterwards what the steps copied into locals of the test. The combo box is read back entry by
// entry as ComboEntry values, so one vector comparison covers labels, separators, greying and
// check marks. A step that chooses something ends there, and its effect is read in the next step.
// Layer indices of the manager count from 0, while list rows count from 1.
struct ComboEntry {
    std::string label;
    bool separator = false;
    bool enabled = false;
    bool checked = false;

    // All four members count, so a separator matches only when its label and its enabled state
    // match too.
    bool operator==(const ComboEntry&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of ComboEntry.
std::ostream& operator<<(std::ostream& out, const ComboEntry& e)
{
    return out << (e.separator ? "<sep>" : e.label) << (e.enabled ? "" : " (off)") << (e.checked ? " (v)" : "");
}

ComboEntry Layer(const std::string& name, bool enabled = true, bool checked = false)
{
    return {name, false, enabled, checked};
}

// The toolkit reports a separator with a dashed label and as enabled; both are compared, so both
// are spelled out here.
ComboEntry Separator()
{
    return {"----------", true, true, false};
}

class LayersCombo : public ApplicationFixture {
protected:
    ALayersCBox* Box() { return dynamic_cast<ALayersCBox*>(Front()->GetMainWindow()->FindWidget("A*LayersCBox")); }
    ALayerManager* Layers() { return Front()->GetLayerManager(); }
    // Information layers L1, L2, ... after the five default layers, up to count.
    void AddLayers(int32_t count)
    {
        // Starting at the present count keeps the existing layers: with five defaults the first
        // new one has index 5 and is named L6. A count already reached adds nothing.
        for (int32_t i = Layers()->GetLayerCount(); i < count; ++i)
            Layers()->CreateLayer(String(("L" + std::to_string(i + 1)).c_str()), String("Information"), nullptr);
    }
    std::vector<ComboEntry> Entries()
    {
        std::vector<ComboEntry> entries;
        RES_Obj box = Box()->GetToolkitCBox();
        RES_Obj menu = CBOX_GetMenu(box);
        for (int32_t i = 0; i < Box()->GetCount(); ++i) {
            // The label comes from the box and the three flags from its menu, each read at its own
            // cursor, so both cursors must stand on the same index first.
            CBOX_GoIndex(box, i);
            MENU_GoIndex(menu, i);
            entries.push_back(
                {CBOX_CurGetLabel(box), MENU_CurIsSeparator(menu), MENU_CurIsEnabled(menu), MENU_CurIsChecked(menu)});
        }
        return entries;
    }
    std::string CurrentName() { return Layers()->GetCurrentLayer()->GetName().CStr(); }
    // Null when the front window is not a list dialog, which the callers test before they read
    // items.
    AListWindowDialog* FrontList()
    {
        return dynamic_cast<AListWindowDialog*>(AWindow::FromToolkit(driver.FrontWindow()));
    }
};

TEST_F(LayersCombo, TwentyFiveLayersWithTheCurrentAtTwentyThree)
{
    std::vector<ComboEntry> entries;
    Then([&] {
        AddLayers(25);
        // Index 22 is L23, beyond the twenty layers that the box lists directly.
        Layers()->SetCurrentLayer(Layers()->GetLayer(22));
        entries = Entries();
        driver.Close();
    });
    Run();
    std::vector<ComboEntry> expected = {Layer("Domain Outline"), Layer("Mesh"), Layer("Grid"), Layer("Density"),
                                        Layer("Maps")};
    // L6 to L20 fill the list up to twenty layers. L23 follows in a group of its own because it is
    // current; L21, L22, L24 and L25 have no entry of their own.
    for (int32_t i = 6; i <= 20; ++i)
        expected.push_back(Layer("L" + std::to_string(i)));
    for (const ComboEntry& e :
         {Separator(), Layer("L23", true, true), Separator(), Layer("More layers..."), Separator(), Layer("Layers...")})
        expected.push_back(e);
    EXPECT_EQ(entries, expected);
}

TEST_F(LayersCombo, LongNamesAreShortenedHiddenLayersGreyedAndTheCurrentChecked)
{
    // 28 characters are shown whole. 29 are cut to the first 25 plus three dots, which makes 28
    // again.
    const std::string name28(28, 'a'), name29 = std::string(25, 'b') + "cdef";
    std::vector<ComboEntry> entries;
    Then([&] {
        Layers()->GetLayer(1)->GetLayerInfo()->SetName(String(name28.c_str()));
        Layers()->GetLayer(2)->GetLayerInfo()->SetName(String(name29.c_str()));
        Layers()->SetLayerVisible(Layers()->GetLayer(3), 0);
        entries = Entries();
        driver.Close();
    });
    Run();
    const std::vector<ComboEntry> expected = {
        Layer("Domain Outline", true, true),
        Layer(name28),
        Layer(std::string(25, 'b') + "..."),
        Layer("Density", false),
        Layer("Maps"),
        Separator(),
        Layer("Layers..."),
    };
    EXPECT_EQ(entries, expected);
}

TEST_F(LayersCombo, AChosenLayerBecomesCurrentAndAHiddenOneIsShownFirst)
{
    std::string afterMesh, afterDensity;
    bool densityVisible = false;
    std::vector<ComboEntry> entries;
    Then([&] {
        Layers()->SetLayerVisible(Layers()->GetLayer(3), 0);
        driver.ChooseComboElement("A*LayersCBox", "Mesh");
    });
    Then([&] {
        afterMesh = CurrentName();
        entries = Entries();
        // The box offers no hidden layer, but its action takes one all the same.
        Box()->ElementChosen(reinterpret_cast<intptr_t>(Layers()->GetLayer(3)));
        afterDensity = CurrentName();
        densityVisible = Layers()->GetLayer(3)->IsVisible();
        driver.Close();
    });
    Run();
    EXPECT_EQ(afterMesh, "Mesh");
    ASSERT_GE(entries.size(), 2u);
    EXPECT_TRUE(entries[1].checked) << "rebuilt on the change";
    EXPECT_FALSE(entries[0].checked);
    EXPECT_EQ(afterDensity, "Density");
    EXPECT_TRUE(densityVisible);
}

TEST_F(LayersCombo, MoreLayersListsTheVisibleLayersOnceAndACancelKeepsTheCurrentLayer)
{
    std::vector<std::string> listed;
    size_t listsOpen = 0;
    std::string currentAfterCancel, currentAfterPick, mainTitle, frontTitleAfterCancel;
    intptr_t chosenAfterCancel = 0, currentWord = 0;
    Then([&] {
        mainTitle = driver.Title();
        AddLayers(22);
        // Index 20 is L21. With 22 layers the box has its "More layers..." entry, and the hidden
        // layer must be missing from the list window.
        Layers()->SetLayerVisible(Layers()->GetLayer(20), 0);
        driver.ChooseComboElement("A*LayersCBox", "More layers...");
    });
    Then([&] {
        for (RES_Obj window : driver.OpenWindows())
            listsOpen += driver.Title(window) == driver.Title() ? 1 : 0;
        if (AListWindowDialog* list = FrontList())
            for (int32_t i = 0; i < list->GetItems().Count(); ++i)
                listed.emplace_back(list->GetItems().At(i).CStr());
        driver.PressButton("Cancel*TButton");
    });
    Then([&] {
        frontTitleAfterCancel = driver.Title();
        currentAfterCancel = CurrentName();
        // The client data of a layer's entry is the address of the layer, so it can be compared
        // with the current layer as a number.
        chosenAfterCancel = Box()->GetChosenClientData();
        currentWord = reinterpret_cast<intptr_t>(Layers()->GetCurrentLayer());
        driver.ChooseComboElement("A*LayersCBox", "More layers...");
    });
    // Rows count from 1 and L21 is missing, so rows 1 to 20 are the layers up to L20 and row 21 is
    // L22. Selecting the row is enough; no button is pressed.
    Then([&] { driver.SelectRow("List*ListBox", 21); });
    Then([&] {
        currentAfterPick = CurrentName();
        driver.Close();
    });
    Run();
    std::vector<std::string> expected = {"Domain Outline", "Mesh", "Grid", "Density", "Maps"};
    for (int32_t i = 6; i <= 22; ++i)
        if (i != 21)
            expected.push_back("L" + std::to_string(i));
    EXPECT_EQ(listed, expected) << "L21 is hidden";
    EXPECT_EQ(listsOpen, 1u) << "one list window per choice";
    EXPECT_EQ(frontTitleAfterCancel, mainTitle) << "no second list after the first";
    EXPECT_EQ(currentAfterCancel, "Domain Outline");
    EXPECT_EQ(chosenAfterCancel, currentWord) << "the current layer is chosen again";
    EXPECT_EQ(currentAfterPick, "L22");
}

// The document's own list of layers to show or hide (command 5321) runs the same
// list window, which deletes itself when it ends.
TEST_F(LayersCombo, TheShowOrHideListOfTheLayerMenuActsOnTheChosenLayer)
{
    std::string first;
    bool meshVisible = true;
    Then([&] {
        AddLayers(22);
        // The layers were added directly in the manager, so the menus are marked for an update
        // before the command is chosen.
        AMenuBarManager::MarkMenusDirty();
        driver.ChooseMenuItem(kCmdMoreLayers);
    });
    Then([&] {
        // The current outline layer is left out, so item 0, which is row 1, belongs to Mesh, the
        // layer with index 1.
        if (AListWindowDialog* list = FrontList())
            first = list->GetItems().At(0).CStr();
        driver.SelectRow("List*ListBox", 1);
    });
    Then([&] {
        meshVisible = Layers()->GetLayer(1)->IsVisible();
        // The answer must be ready before Close, which raises the question about unsaved changes.
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    EXPECT_EQ(first, "Hide Mesh") << "the current layer is not listed";
    EXPECT_FALSE(meshVisible);
}

// The menus follow the current layer at once, whichever way it was chosen: the Mesh
// menu shows "Automatic Mesh..." on the mesh layer only.
TEST_F(LayersCombo, ChoosingALayerInTheBoxUpdatesTheMenusAsTheStepButtonsDo)
{
    struct Seen {
        std::string current;
        Driver::MenuItemState meshAll;
    };
    // Index 0 is the combo box and index 1 the step buttons, here as in back and seen.
    const std::function<void(Driver&)> toMesh[] = {
        [](Driver& d) { d.ChooseComboElement("A*LayersCBox", "Mesh"); },
        [](Driver& d) { d.PressButton("DownLayer*IButton"); },
    };
    const std::function<void(Driver&)> back[] = {
        [](Driver& d) { d.ChooseComboElement("A*LayersCBox", "Domain Outline"); },
        [](Driver& d) { d.PressButton("UpLayer*IButton"); },
    };
    std::vector<Seen> seen[2];
    const auto look = [&](int way) {
        seen[way].push_back({CurrentName(), driver.MenuItem(kCmdMeshAll)});
        // The next click on the box is not a double click.
        driver.AdvanceClock(2000);
    };
    for (int way = 0; way < 2; ++way) {
        // way is captured by value: the steps run inside Run, when the loop variable no longer
        // exists.
        Then([&, way] {
            // The effect of a back action is read one step later, so this step first takes the
            // third look for the previous way, then the first look for its own. The step after the
            // loop closes the last way.
            if (way > 0)
                look(way - 1);
            look(way);
            toMesh[way](driver);
        });
        Then([&, way] {
            look(way);
            back[way](driver);
        });
    }
    Then([&] {
        look(1);
        driver.Close();
    });
    Run();
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "the combo box" : "the step buttons");
        ASSERT_EQ(seen[way].size(), 3u);
        EXPECT_EQ(seen[way][0].current, "Domain Outline");
        EXPECT_EQ(seen[way][1].current, "Mesh");
        EXPECT_EQ(seen[way][2].current, "Domain Outline");
        EXPECT_TRUE(seen[way][1].meshAll.found && seen[way][1].meshAll.visible) << "no Automatic Mesh on the mesh layer";
        for (int at : {0, 2})
            EXPECT_FALSE(seen[way][at].meshAll.visible) << "Automatic Mesh on the outline layer (" << at << ")";
    }
}

} // namespace
