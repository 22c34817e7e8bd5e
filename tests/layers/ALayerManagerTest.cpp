/*
 * Drives a layer manager through its public calls, starting each test from a manager that holds
 * the five default layers. Two orders run side by side: the one read by GetLayer(i), which stays
 * put when another layer becomes current, and the root layer's child list, where the current layer
 * comes first. Watchers on the test's stack count the aspects announced by the manager, the
 * document or a layer. The fixture's objects outlive them, so a watcher has to be detached before
 * its test ends unless the object it watches has been deleted.
 */
#include "ALayerManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "ADocument.h"
#include "ALayer.h"
#include "ALayerInfo.h"
#include "ASearchRequest.h"
#include "AToolManager.h"
#include "AWindow.h"
#include "Driver.h"
#include "EVENT.h"
#include "LayerKinds.h"
#include "LayerTestSupport.h"
#include "RLIB.h"

namespace {

class LayerDocument : public ADocument {};

// Counts the aspects an object announces.
class AspectWatcher : public AObject {
public:
    // The two vectors grow together, so values[i] belongs to aspects[i]. The sender is ignored:
    // one watcher on two objects would mix their aspects.
    void Update(int32_t aspect, AObject*, intptr_t value) override
    {
        aspects.push_back(aspect);
        values.push_back(value);
    }
    int Count(int32_t aspect) const
    {
        int n = 0;
        for (int32_t a : aspects) {
            n += a == aspect ? 1 : 0;
        }
        return n;
    }
    std::vector<int32_t> aspects;
    std::vector<intptr_t> values;
};

// The module and window names must match those given to the AWindow constructor in HoldModifiers.
const char* kWindowResources = R"(
module LayerMod
  window wLayers
    box 0 0 400 300
    label "Layers"
  end
end
)";

class ALayerManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager.SetDocument(&document);
        manager.Initialize(kDefaultLayers);
    }

    // Reads the order by index, which changing the current layer must not disturb. FirstChild
    // shows the other order, that of the root's children.
    std::vector<std::string> Order()
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < manager.GetLayerCount(); ++i) {
            names.push_back(Std(manager.GetLayer(i)->GetName()));
        }
        return names;
    }
    // Gives null for an unknown name, so calls made through the result need a name that is known
    // to exist.
    ALayer* Named(const char* name) { return manager.GetLayerByName(String(name)); }
    std::string Current() { return Std(manager.GetCurrentLayer()->GetName()); }
    std::string FirstChild() { return Std(manager.GetRootLayer()->GetChildLayer(0)->GetName()); }

    // Makes the modifier keys those of the current event.
    void HoldModifiers(int32_t mods)
    {
        // The window is made on first use, so tests that hold no keys load no resources and open
        // nothing.
        if (window == nullptr) {
            // mkstemp writes the final name into this array, which is why it is not a pointer to a
            // literal. Its descriptor is closed at once because the stream below opens the file by
            // name.
            char name[] = "/tmp/layer-res-XXXXXX";
            int fd = mkstemp(name);
            ASSERT_GE(fd, 0);
            close(fd);
            // The unnamed stream ends with this statement, so the text is flushed and the file
            // closed before the library loads it.
            std::ofstream(name) << kWindowResources;
            ASSERT_EQ(RLIB_LoadLibFile("LayerTest", name), 1) << RLIB_GetLastError();
            std::remove(name);
            window = A_NEW AWindow(&document, nullptr, 0, "LayerMod", "wLayers");
            window->Open();
            window->Show();
            driver.RunUntilIdle();
        }
        // A mouse move carries the modifiers, and running until idle lets it become the current
        // event, which is the one the manager's step calls then meet.
        driver.MouseMove(100, 100, mods);
        driver.RunUntilIdle();
        // Only bits 8 and 32 are compared, so mods may hold no other bit: 0x20 gives 32 & 40 = 32,
        // while a further bit would fail here. ASSERT macros need a function returning void and
        // leave this helper only, not the test.
        ASSERT_EQ(EVENT_GetKbMods() & (8 | 32), mods);
    }
    // A window exists only if HoldModifiers ran. It is closed before the resources it was built
    // from are unloaded.
    void TearDown() override
    {
        if (window != nullptr) {
            window->Close(false);
            RLIB_UnloadAll();
        }
    }

    // Tests rely on these indexes as well as the names: Mesh is 1, Grid 2 and Maps 4.
    const std::vector<std::string> kNames = {"Domain Outline", "Mesh", "Grid", "Density", "Maps"};
    // Members are destroyed in reverse order, so the manager goes before the document it is
    // attached to, and the driver goes last.
    Driver driver;
    LayerDocument document;
    ALayerManager manager;
    AWindow* window = nullptr;
};

} // namespace

TEST_F(ALayerManagerTest, DefaultLayers)
{
    EXPECT_EQ(Order(), kNames);
    EXPECT_EQ(manager.GetLayer(0), manager.GetCurrentLayer());
    EXPECT_EQ(manager.GetCurrentPosition(), 0);
    EXPECT_TRUE(manager.GetCurrentLayer()->IsActive());
    EXPECT_EQ(manager.GetRootLayer()->GetName(), "");
    // The root has no entry among the layer names and its own name is empty, although IsRootName
    // accepts "Root".
    EXPECT_FALSE(manager.HasLayer(String("Root")));
    for (const char* name : {"Mesh", "Grid"}) {
        ALayerInfo* info = Named(name)->GetLayerInfo();
        EXPECT_EQ(info->GetDomainLink(), Named("Domain Outline")) << name;
        EXPECT_EQ(info->GetContourLink(), Named("Density")) << name;
        EXPECT_EQ(info->GetFirstFlag(), 0);
    }
    EXPECT_EQ(Named("Maps")->GetLayerInfo()->GetDomainLink(), nullptr);
    EXPECT_EQ(Named("Density")->GetLayerInfo()->GetTypeCode(), 1);
    EXPECT_EQ(Named("Mesh")->GetLayerInfo()->GetTypeCode(), 0);
    EXPECT_EQ(Named("Grid")->GetLayerInfo()->GetSearchRequest()->GetDomain(), 2);
    for (int32_t i = 0; i < manager.GetLayerCount(); ++i) {
        EXPECT_EQ(manager.GetLayer(i)->GetRootLayer(), manager.GetRootLayer());
        EXPECT_EQ(manager.GetLayer(i)->GetParentLayer(), manager.GetRootLayer());
    }
    EXPECT_EQ(manager.GetRootLayer()->GetParentLayer(), nullptr);
    // The kinds come out in alphabetical order, not in the order of the layers.
    std::vector<String> kinds;
    manager.GetLayerTypeNames(kinds);
    std::vector<std::string> kindNames;
    for (const String& k : kinds) {
        kindNames.push_back(Std(k));
    }
    EXPECT_EQ(kindNames, (std::vector<std::string>{"Domain", "Grid", "Information", "Maps", "Mesh"}));
}

TEST_F(ALayerManagerTest, CurrentLayerKeepsTheOrder)
{
    AspectWatcher watcher;
    manager.AddDependent(&watcher);
    ALayer* grid = Named("Grid");
    manager.SetCurrentLayer(grid);
    EXPECT_EQ(FirstChild(), "Grid");
    EXPECT_EQ(manager.GetLayer(2), grid);
    EXPECT_EQ(Order(), kNames);
    EXPECT_FALSE(Named("Domain Outline")->IsActive());
    EXPECT_TRUE(grid->IsActive());
    // The second change is the harder one: Grid has to return from the front of the child list to
    // index 2 while Maps moves up from index 4.
    manager.SetCurrentLayer(Named("Maps"));
    EXPECT_EQ(FirstChild(), "Maps");
    EXPECT_EQ(manager.GetLayer(2), grid);
    EXPECT_EQ(manager.GetCurrentPosition(), 4);
    EXPECT_EQ(Order(), kNames);
    // One announcement for each of the two SetCurrentLayer calls.
    EXPECT_EQ(watcher.Count(ALayerManager::kLayersShown), 2);
    manager.RemoveDependent(&watcher);
}

TEST_F(ALayerManagerTest, NamesIgnoreCase)
{
    EXPECT_EQ(Named("density"), Named("Density"));
    EXPECT_NE(Named("DENSITY"), nullptr);
    EXPECT_EQ(Named("Nowhere"), nullptr);
    // An unknown name counts as not visible, and clearing its flag does nothing.
    EXPECT_FALSE(manager.IsLayerVisible(String("Nowhere")));
    manager.ClearLayerFlag(String("Nowhere"));

    ALayer* density = Named("Density");
    // Renaming the layer itself also moves the manager's entry: the old name stops working at once
    // and the new one is found in either case.
    density->SetName(String("Heads"));
    EXPECT_EQ(Named("density"), nullptr);
    EXPECT_EQ(Named("HEADS"), density);
    // This drops the name entry but not the layer, as the count further down shows. Removing the
    // same name again is harmless.
    manager.RemoveLayerName(String("heads"));
    EXPECT_FALSE(manager.HasLayer(String("Heads")));
    manager.RemoveLayerName(String("heads"));

    // The manager refuses no name: the later layer takes the entry.
    ALayer* second = manager.CreateLayer(String("MESH"), String("Mesh"), nullptr);
    EXPECT_EQ(Named("mesh"), second);
    // Five default layers plus the new one. The renamed layer still counts without an entry, and
    // so does the first "Mesh", whose entry now leads to the second.
    EXPECT_EQ(manager.GetLayerCount(), 6);
    EXPECT_EQ(manager.CreateLayer(String("X"), String("Unknown"), nullptr), nullptr);
    // Unlike layer names, the root's name is compared with case.
    EXPECT_TRUE(manager.IsRootName(String("Root")));
    EXPECT_FALSE(manager.IsRootName(String("root")));
}

TEST_F(ALayerManagerTest, ValidNames)
{
    struct Case {
        const char* name;
        bool valid;
    };
    // The accepted names start with a letter and go on with letters, digits or a space. A leading
    // digit or underscore, punctuation and the empty name are refused.
    const Case cases[] = {{"Density", true}, {"K x", true}, {"a1", true},   {"1a", false},  {"a.b", false},
                          {"a-b", false},    {"", false},   {"a'b", false}, {"a|b", false}, {"_a", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidName(String(c.name)), c.valid) << c.name;
    }
}

TEST_F(ALayerManagerTest, LayerStepsTakeTheNearestVisibleLayer)
{
    AspectWatcher watcher;
    // Steps are announced by the document, not by the manager, so the watcher is attached there.
    document.AddDependent(&watcher);
    // With index 1 hidden, a step forward goes from 0 to 2 and a step back from 2 to 0. From index
    // 0 there is nothing before, and the step returns 0 instead of wrapping round.
    Named("Mesh")->SetVisible(0);
    EXPECT_EQ(manager.SelectNextLayer(), 1);
    EXPECT_EQ(Current(), "Grid");
    EXPECT_EQ(watcher.Count(ALayerManager::kLayerStepped), 1);
    EXPECT_EQ(manager.SelectPreviousLayer(), 1);
    EXPECT_EQ(Current(), "Domain Outline");
    EXPECT_EQ(manager.SelectPreviousLayer(), 0);

    // No visible layer before the current one: nothing changes.
    manager.SetCurrentLayer(Named("Grid"));
    Named("Domain Outline")->SetVisible(0);
    EXPECT_EQ(manager.SelectPreviousLayer(), 0);
    EXPECT_EQ(Current(), "Grid");
    manager.SetCurrentLayer(Named("Maps"));
    // Maps is the last layer, and stepping forward does not wrap to the first.
    EXPECT_EQ(manager.SelectNextLayer(), 0);
    document.RemoveDependent(&watcher);
}

TEST_F(ALayerManagerTest, ModifiersShowTheNeighbourOrHideTheOthers)
{
    Named("Mesh")->SetVisible(0);
    // With 0x08 held the step takes the direct neighbour even if it is hidden, and shows it.
    // Without the key Mesh would be skipped, as in the test above.
    HoldModifiers(0x08);
    EXPECT_EQ(manager.SelectNextLayer(), 1);
    EXPECT_EQ(Current(), "Mesh");
    EXPECT_TRUE(Named("Mesh")->IsVisible());
    // With 0x20 held the step goes on from Mesh to Grid and then hides the other layers, including
    // the one it just left.
    HoldModifiers(0x20);
    EXPECT_EQ(manager.SelectNextLayer(), 1);
    EXPECT_EQ(Current(), "Grid");
    for (const std::string& name : kNames) {
        EXPECT_EQ(Named(name.c_str())->IsVisible() != 0, name == "Grid") << name;
    }
}

TEST_F(ALayerManagerTest, VisibilityOfAllLayers)
{
    AspectWatcher watcher;
    manager.AddDependent(&watcher);
    // The current layer, "Domain Outline", is the one that stays visible.
    manager.HideOtherLayers();
    EXPECT_TRUE(manager.IsLayerVisible(String("domain outline")));
    EXPECT_FALSE(manager.IsLayerVisible(String("Maps")));
    EXPECT_FALSE(manager.GetLayerFlag2(String("Maps")));
    manager.ShowAllLayers();
    EXPECT_TRUE(manager.IsLayerVisible(String("Maps")));
    manager.SetLayerVisible(Named("Grid"), 0);
    EXPECT_FALSE(manager.IsLayerVisible(String("Grid")));
    // Hiding the others, showing all and changing one layer each announce once, however many
    // layers they touch.
    EXPECT_EQ(watcher.Count(ALayerManager::kLayersShown), 3);
    manager.RemoveDependent(&watcher);
}

TEST_F(ALayerManagerTest, AppliedDescriptionsDropCreateAndReorder)
{
    YBlock<ALayerInfo*> infos;
    int32_t position = 0;
    manager.SetCurrentLayer(Named("Grid"));
    manager.CopyLayerInfos(infos, &position);
    ASSERT_EQ(infos.Count(), 5);
    // This position counts from one: Grid has index 2 and is reported as 3.
    EXPECT_EQ(position, 3);
    EXPECT_EQ(infos.Item(2)->GetOwnerLayer(), Named("Grid"));

    // The watcher is not detached later, because applying the list deletes the layer it watches.
    AspectWatcher dropped;
    Named("Maps")->AddDependent(&dropped);
    // Drop "Maps", move "Density" first, add a new grid layer and make it current.
    ALayerInfo* maps = infos.Item(4);
    infos.RemoveAt(4);
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete maps;
    // The list now reads Domain Outline, Mesh, Grid, Density. Moving the last to the front leaves
    // Grid at index 3, which the next steps rely on.
    ALayerInfo* density = infos.Item(3);
    infos.RemoveAt(3);
    infos.InsertAt(density, 0);
    // Grid was current when its description was copied. Its active mark is cleared so that the new
    // layer can become current.
    infos.Item(3)->SetActive(0);
    ALayerInfo* added =
        A_NEW ALayerInfo(String("Grid 2"), 0, String(""), String("Grid"), 1, 1, 1, 0, nullptr, &manager);
    // Index -1 appends.
    infos.InsertAt(added, -1);
    AspectWatcher applied;
    manager.AddDependent(&applied);
    // A layer without a description in the list is deleted, and a description without a layer gets
    // a new one and is linked to it.
    manager.ApplyLayerInfos(infos, nullptr, 1);

    EXPECT_EQ(dropped.Count(ALayer::kAboutToBeDeleted), 1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Density", "Domain Outline", "Mesh", "Grid", "Grid 2"}));
    EXPECT_EQ(Named("Maps"), nullptr);
    ALayer* grid2 = Named("grid 2");
    ASSERT_NE(grid2, nullptr);
    EXPECT_EQ(manager.GetCurrentLayer(), grid2);
    EXPECT_EQ(added->GetOwnerLayer(), grid2);
    EXPECT_EQ(Std(grid2->GetLayerInfo()->GetExportTemplate()), kGridTemplate);
    EXPECT_EQ(grid2->GetLayerInfo()->GetOwnerLayer(), grid2);
    EXPECT_EQ(applied.Count(ALayerManager::kLayersApplied), 1);
    manager.RemoveDependent(&applied);
    // Applying does not take over the list: the test still owns the descriptions, "Grid 2"
    // included.
    infos.DeleteAll();
}

// The child goes with its parent (a leak otherwise); one taken out first survives.
TEST_F(ALayerManagerTest, DeletingALayerTakesItsChildren)
{
    ALayer* root = manager.GetRootLayer();
    ALayer* parent = Named("Maps");
    ALayer* child = A_NEW ALayer(nullptr, parent, AScreenPoint{}, String("Maps"), &manager);
    ALayer* kept = A_NEW ALayer(nullptr, parent, AScreenPoint{}, String("Maps"), &manager);
    EXPECT_EQ(child->GetRootLayer(), root);
    // Left in place, this child would be deleted with its parent and then a second time at the end
    // of the test.
    parent->RemoveChildLayer(kept);
    // The name entry and the place in the root's child list both go first, so neither still leads
    // to the layer once it is deleted.
    manager.RemoveLayerName(String("Maps"));
    root->RemoveChildLayer(parent);
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete parent;
    EXPECT_EQ(kept->GetParent(), nullptr);
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete kept;
}

namespace {

// Records the layers the manager hands to its tools.
class RecordingTools : public AToolManager {
public:
    using AToolManager::AToolManager;
    // Only records the call and does not pass it to the base.
    void SetLayer(const String& kind, ALayerView* layer) override
    {
        kinds.push_back(Std(kind));
        layers.push_back(layer);
    }
    std::vector<std::string> kinds;
    std::vector<ALayerView*> layers;
};

} // namespace

TEST_F(ALayerManagerTest, TheToolsFollowTheCurrentLayer)
{
    RecordingTools tools(&document);
    manager.SetToolManager(&tools);
    ALayer* grid = Named("Grid");
    manager.SetCurrentLayer(grid);
    // Setting the tool manager hands over no layer by itself. The single call comes from the
    // change of current layer.
    ASSERT_EQ(tools.kinds.size(), 1u);
    EXPECT_EQ(tools.kinds[0], "Grid");
    EXPECT_EQ(tools.layers[0], grid);
    // A handler set placed on the root reaches the layers below through InheritFromParent.
    manager.GetRootLayer()->SetHandlerSet(&tools);
    manager.GetRootLayer()->InheritFromParent();
    EXPECT_EQ(grid->GetHandlerSet(), &tools);
    EXPECT_EQ(grid->GetHandler(1), nullptr);
    // The tools are destroyed before the fixture's manager, so the manager has to let go of them
    // here.
    manager.SetToolManager(nullptr);
}
