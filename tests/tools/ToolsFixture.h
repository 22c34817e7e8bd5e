#pragma once
// The tools' tests: the headless driver on the program's resource file, and a
// document whose layers the editors list: an information layer Density with one
// parameter, a domain layer, a mesh with K, S and "a.b", a layer "2nd", a contour
// layer L1 with a second parameter, twenty more information layers L2 to L21 and
// a Maps layer without parameters. Each layer's description is "Units of" and its
// name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ADocument.h"
#include "ALayer.h"
#include "ALayerInfo.h"
#include "ALayerDocument.h"
#include "ALayerManager.h"
#include "Driver.h"
#include "MENU.h"
#include "RLIB.h"
#include "String.h"
#include "WIN.h"
#include "YBlock.h"

inline std::string Std(const String& s)
{
    return std::string(s.Data(), size_t(s.Length()));
}

// A document that shows its layers' colours.
class ToolsDocument : public ADocument, public ALayerDocument {
public:
    bool AreColorsShown() override { return colorsShown; }
    void SetDrawingComplete(int32_t) override {}
    bool IsEmpty() override { return true; }
    AFile* NewFile(int16_t) override { return nullptr; }
    void ColorsPanel() override {}
    String GetCopyPasteDelimiter() override { return String("^t"); }
    String GetExportDelimiter() override { return String("^t"); }

    bool colorsShown = true;
};

// Counts the refreshes of all layers.
class CountingLayerManager : public ALayerManager {
public:
    void RefreshAll() override
    {
        ++refreshes;
        ALayerManager::RefreshAll();
    }
    int refreshes = 0;
};

// The information layers show their first parameter in colour.
class ColourLayer : public ALayer {
public:
    ColourLayer(ACommandHandler* owner, ALayer* parent, const String& kind, ALayerManager* manager)
        : ALayer(owner, parent, AScreenPoint{}, kind, manager)
    {
        SetHasColorScale(1);
    }
    void UseColorParameter(const String& name) { SetColorParameter(1, name); }
};

// Indexes of the fixture's layers in the manager's order.
enum FixtureLayer : int32_t { kDensity = 0, kOutline = 1, kMesh = 2, kSecond = 3, kL1 = 4, kL21 = 24, kMaps = 25 };

class LayersFixture {
public:
    LayersFixture();
    ~LayersFixture();
    ALayer* Layer(int32_t index) { return manager.GetLayer(index); }
    // Fresh copies of the descriptions, owned by the fixture.
    YBlock<ALayerInfo*>& Descriptions();

    ToolsDocument document;
    CountingLayerManager manager;

private:
    void DropDescriptions();
    YBlock<ALayerInfo*> descriptions_;
};

// One item of a menu as the tests compare it: "-" for a separator, a submenu's
// items after "label>".
struct MenuEntry {
    std::string label;
    bool enabled = true;
    std::string reference; // the text the item's client word points to, if any
    bool operator==(const MenuEntry&) const = default;
};
std::ostream& operator<<(std::ostream& out, const MenuEntry& entry);
std::vector<MenuEntry> Entries(MENU_Obj menu, bool withReferences);

class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError(); }
    void TearDown() override { VGM_LibExit(); }

    Driver driver;
};
