/*
 * Builds the layered document the tool tests work on, and turns menus into plain lists that can be
 * compared. Static registrar objects announce the layer kinds before a test runs, so that the
 * manager can create layers from the constructor's table of names and kinds. The constructor then
 * walks those layers by index and gives them descriptions and parameters. Copies of the layer
 * descriptions are made on request into one block that the fixture owns and refills.
 */
#include "ToolsFixture.h"

#include <ostream>

#include "AExpression.h"
#include "ALayerTypeRegistrar.h"
#include "ARealType.h"

namespace {

ALayer* CreatePlain(ACommandHandler* owner, ALayer* parent, const String& kind, ALayerManager* manager)
{
    return A_NEW ALayer(owner, parent, AScreenPoint{}, kind, manager);
}

ALayer* CreateColoured(ACommandHandler* owner, ALayer* parent, const String& kind, ALayerManager* manager)
{
    return A_NEW ColourLayer(owner, parent, kind, manager);
}

ALayerType Kind(int32_t holdsContours, int32_t hasParameters, int32_t code)
{
    ALayerType type;
    type.creator = CreatePlain;
    type.holdsContours = holdsContours;
    type.hasParameters = hasParameters;
    type.kindCode = code;
    return type;
}

// The kinds as the product registers them, plain layers without objects.
ALayerTypeRegistrar gDomain("Domain", Kind(1, 1, ALayerType::kDomain));
ALayerType Coloured()
{
    // The flags equal those of Domain. The creator makes the difference: it yields ColourLayer
    // objects, which the constructor later picks out with dynamic_cast.
    ALayerType type = Kind(1, 1, ALayerType::kNone);
    type.creator = CreateColoured;
    return type;
}
ALayerTypeRegistrar gInformation("Information", Coloured());
ALayerTypeRegistrar gMesh("Mesh", Kind(0, 1, ALayerType::kMesh));
ALayerTypeRegistrar gMaps("Maps", Kind(0, 0, ALayerType::kNone));

std::vector<std::string>& FixtureNames()
{
    // Built once and then left unchanged, so the c_str pointers put into the layer table stay
    // valid. The order must match FixtureLayer: four names, L1 to L21 at 4 to 24, then Maps at 25.
    static std::vector<std::string> names = [] {
        std::vector<std::string> all = {"Density", "Outline", "Mesh", "2nd"};
        for (int i = 1; i <= 21; ++i)
            all.push_back("L" + std::to_string(i));
        all.push_back("Maps");
        return all;
    }();
    return names;
}

const char* KindOf(size_t index)
{
    switch (index) {
    case kOutline:
        return "Domain";
    case kMesh:
        return "Mesh";
    case kMaps:
        return "Maps";
    default:
        return "Information";
    }
}

void AddParameter(ALayer* layer, int32_t kind, const char* name, const char* units, const char* text)
{
    auto* expression = A_NEW AExpression(layer);
    expression->SetText(String(text));
    layer->AddParameter(kind, String(name), String(units), ARealType::Instance(), expression);
}

} // namespace

LayersFixture::LayersFixture()
{
    std::vector<ALayerManager::LayerSpec> table;
    for (size_t i = 0; i < FixtureNames().size(); ++i)
        table.push_back({FixtureNames()[i].c_str(), KindOf(i)});
    // Initialize gets no count, so a pair of null pointers ends the table.
    table.push_back({nullptr, nullptr});
    manager.SetDocument(&document);
    manager.Initialize(table.data());
    for (int32_t i = 0; i < manager.GetLayerCount(); ++i) {
        ALayer* layer = manager.GetLayer(i);
        layer->SetDescription(String("Units of ") + layer->GetName());
        if (auto* coloured = dynamic_cast<ColourLayer*>(layer))
            coloured->UseColorParameter(layer->GetName());
        if (i == kMaps)
            continue;
        if (i == kMesh) {
            // The text of S names K, so K has to keep that name. The third name contains a dot
            // itself.
            AddParameter(layer, 64, "K", "m/s", "0.001");
            AddParameter(layer, 64, "S", "1/m", "K * 2");
            AddParameter(layer, 64, "a.b", "", "1");
            continue;
        }
        AddParameter(layer, 16, Std(layer->GetName()).c_str(), "kg/m3", "0");
        if (i == kL1)
            AddParameter(layer, 16, "Extra", "m", "2");
    }
}

LayersFixture::~LayersFixture()
{
    // Runs before the members are destroyed, so the copies go while the manager still exists.
    DropDescriptions();
}

void LayersFixture::DropDescriptions()
{
    for (int32_t i = 0; i < descriptions_.Count(); ++i)
        delete descriptions_.At(i);
    // Without this the next call would delete the same pointers again.
    descriptions_.Clear();
}

YBlock<ALayerInfo*>& LayersFixture::Descriptions()
{
    int32_t position = 0;
    // The copies of an earlier call die here, so callers must not keep pointers from one call to
    // the next.
    DropDescriptions();
    manager.CopyLayerInfos(descriptions_, &position);
    return descriptions_;
}

std::ostream& operator<<(std::ostream& out, const MenuEntry& entry)
{
    return out << '{' << entry.label << (entry.enabled ? "" : " disabled") << " \"" << entry.reference << "\"}";
}

std::vector<MenuEntry> Entries(MENU_Obj menu, bool withReferences)
{
    std::vector<MenuEntry> entries;
    for (MENU_GoFirst(menu); MENU_IsOk(menu); MENU_GoNext(menu)) {
        MenuEntry entry;
        entry.enabled = MENU_CurIsEnabled(menu);
        // A separator is listed as enabled and without a reference, whatever the menu says of it.
        if (MENU_CurIsSeparator(menu)) {
            entries.push_back({"-", true, ""});
            continue;
        }
        entry.label = MENU_CurGetLabel(menu);
        // The client word is read as a String pointer, so ask for references only where the items
        // hold one or null.
        if (withReferences)
            if (const String* text = reinterpret_cast<const String*>(MENU_CurGetClientData(menu)))
                entry.reference = Std(*text);
        if (MENU_Obj sub = MENU_CurGetSubMenu(menu)) {
            entry.label += ">";
            entries.push_back(entry);
            // Each level adds two spaces to what the recursion returns, so an item two submenus
            // deep is indented by four.
            for (MenuEntry& item : Entries(sub, withReferences)) {
                item.label = "  " + item.label;
                entries.push_back(item);
            }
            continue;
        }
        entries.push_back(entry);
    }
    return entries;
}
