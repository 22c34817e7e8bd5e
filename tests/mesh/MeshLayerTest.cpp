// The mesh layer: view flags and their record, the menu table, the walk over
// selected items, the colour range and the parameter lists.
#include <string>

#include "../layers/LayerTestSupport.h"
#include "../orvel/MemoryStream.h"
#include "AContourFamily.h"
#include "AGeographicLayer.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "AObjectRecord.h"
#include "APopupMenu.h"
#include "AVersionRecord.h"
#include "MENU.h"
#include "MeshLayerWorld.h"

namespace {

class MeshLayerTest : public MeshLayerWorld {};

// Sets the stream to format 29. Writer and reader both need this call before the record passes
// through, because the format number decides which fields a record holds.
void SetFormat29(AStreamBase& stream)
{
    stream.GetVersionRecord() = AVersionRecord(2, 1, 3, 0, String("t"), 29, 1, String("Tessorand"));
}

// Writes the layer through an object reference, so the string holds the reference number, the
// class tag, the fields and the closing mark. Equal strings therefore mean equal saved state.
std::string RecordOf(AMeshLayer& layer)
{
    MemoryStream out;
    SetFormat29(out);
    WriteObjectRef(out, &layer);
    return out.Bytes();
}

} // namespace

TEST_F(MeshLayerTest, NewLayersShowNamesIconsAndMarkersAndStoreTheNineFlagsInOrder)
{
    EXPECT_TRUE(layer->ElementsOpaque());
    EXPECT_TRUE(layer->ElementNamesShown());
    EXPECT_TRUE(layer->ElementIconsShown());
    EXPECT_TRUE(layer->NodeMarkersShown());
    EXPECT_TRUE(layer->NodeNamesShown());
    EXPECT_TRUE(layer->NodeIconsShown());
    EXPECT_FALSE(layer->ElementNumbersShown());
    EXPECT_FALSE(layer->NodeNumbersShown());
    EXPECT_EQ(layer->GetTopOwner(), &Mesh());
    // A layer of its own, without the tree, holds only itself and its mesh.
    TestMeshLayer* alone = A_NEW TestMeshLayer(nullptr, nullptr, AScreenPoint{}, String("Mesh"), nullptr);
    std::string before = RecordOf(*alone);
    // The record ends with the nine flags and the closing "*".
    EXPECT_EQ(before.substr(before.size() - 10), "TFTTTFTTF*");
    // The flags stand in the order opaque, element numbers, element names, element icons, node
    // markers, node numbers, node names, node icons, and a ninth that has no getter in these
    // tests. Changing the element numbers may therefore alter the second letter and nothing else.
    alone->SetViewFlag(AMeshLayer::kElementNumbersShown, true);
    std::string after = RecordOf(*alone);
    EXPECT_EQ(after.substr(after.size() - 10), "TTTTTFTTF*");
    delete alone;

    // Toggling through the commands: the check mark follows, the second flag is stored.
    layer->DoCommand(AMeshLayer::kElementNumbers);
    EXPECT_TRUE(layer->ElementNumbersShown());
    EXPECT_TRUE(Item(503).checked);
    // Two node-number commands in a row must cancel out, and the check mark must follow the final
    // state.
    layer->DoCommand(AMeshLayer::kNodeNumbers);
    EXPECT_TRUE(layer->NodeNumbersShown());
    layer->DoCommand(AMeshLayer::kNodeNumbers);
    EXPECT_FALSE(Item(512).checked);
}

// A round trip: the layer is deleted once its bytes are kept, and the layer read from them has to
// write the same bytes again. That comparison also covers fields the getters below do not ask for.
TEST_F(MeshLayerTest, ARecordReadsBackTheMeshItsSelectionAndTheFlags)
{
    TestMeshLayer* alone = A_NEW TestMeshLayer(nullptr, nullptr, AScreenPoint{}, String("Mesh"), nullptr);
    AGraphicNode* a = A_NEW AGraphicNode(APoint(0, 0));
    AGraphicNode* b = A_NEW AGraphicNode(APoint(1, 0));
    AGraphicNode* c = A_NEW AGraphicNode(APoint(0, 1));
    AGraphicElement* e = A_NEW AGraphicElement(a, b, c);
    // Just the element is added; its three nodes enter the mesh with it, in the order of its
    // corners.
    alone->AddElement(e);
    e->Select(alone);
    alone->GetMesh().SetNodeIcon(b, 4);
    alone->SetViewFlag(AMeshLayer::kNodeNumbersShown, true);
    std::string bytes = RecordOf(*alone);
    delete alone;

    MemoryStream in(bytes);
    SetFormat29(in);
    AMeshLayer* read = nullptr;
    ReadOwnedObjectRef(in, read);
    ASSERT_NE(read, nullptr);
    // Leftover input would mean that writer and reader disagree about the length of some field.
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(RecordOf(*read), bytes);
    AGraphicMesh& mesh = read->GetMesh();
    ASSERT_EQ(mesh.ElementCount(), 1);
    EXPECT_EQ(mesh.SelectedNodeCount(), 3);
    EXPECT_TRUE(read->NodeNumbersShown());
    EXPECT_FALSE(read->ElementNumbersShown());
    // Index 1 is b, the second corner of the element, so the icon has stayed with its node.
    EXPECT_EQ(mesh.GetNodeIcon(mesh.GraphicNodeAt(1)), 4);
    // The top owner and the owner layer of the value table must point to the newly read objects,
    // not to those deleted above.
    EXPECT_EQ(read->GetTopOwner(), &mesh);
    EXPECT_EQ(mesh.NodeValues().GetOwnerLayer(), read);
    delete read;
}

// Goes through three states of the menu table: an empty mesh, a mesh without a selection, and a
// mesh with one selected element. Item refreshes the menus on each call, so no update is needed
// between the states.
TEST_F(MeshLayerTest, MenuItemsFollowTheMeshAndItsSelection)
{
    EXPECT_TRUE(Item(15151).enabled);
    EXPECT_FALSE(Item(15351).enabled);
    // With no elements and no selection these commands have nothing to work on, while the mesh
    // info item 710 stays available.
    for (int16_t id : {110, 111, 120, 130, 610, 611, 612, 616, 701, 702, 711, 712, 720, 7201, 7299, 7301})
        EXPECT_FALSE(Item(id).enabled) << id;
    EXPECT_TRUE(Item(710).enabled);
    // The resource text labels these items just "Goto", "Info" or "Icon", so the longer labels
    // prove that the layer sets them during the menu update.
    EXPECT_EQ(Item(701).label, "Goto Node...");
    EXPECT_EQ(Item(702).label, "Goto Element...");
    EXPECT_EQ(Item(710).label, "Mesh Info...");
    EXPECT_EQ(Item(711).label, "Elements Info...");
    EXPECT_EQ(Item(712).label, "Nodes Info...");
    EXPECT_EQ(Item(720).label, "Node Icon");
    EXPECT_TRUE(Item(501).checked);
    EXPECT_FALSE(Item(503).checked);
    for (int16_t id : {130, 501, 616, 701, 710, 720})
        EXPECT_TRUE(Item(id).visible) << id;

    // Six nodes and four triangles with nothing selected: import goes off, export comes on, and so
    // do the commands that work on the whole mesh. Those that need a selection stay off.
    Grid(3, 2);
    EXPECT_FALSE(Item(15151).enabled);
    EXPECT_TRUE(Item(15351).enabled);
    for (int16_t id : {110, 120, 611, 701, 702})
        EXPECT_TRUE(Item(id).enabled) << id;
    for (int16_t id : {111, 130, 610, 612, 711, 712})
        EXPECT_FALSE(Item(id).enabled) << id;
    Mesh().GraphicElementAt(0)->Select(layer);
    for (int16_t id : {111, 130, 610, 612, 711, 712, 720, 7201, 7301})
        EXPECT_TRUE(Item(id).enabled) << id;
    // Cut, Copy and Paste must not be enabled by a selection alone.
    for (int16_t id : {101, 102, 103})
        EXPECT_FALSE(Item(id).enabled) << id;
}

TEST_F(MeshLayerTest, IconItemsCheckTheIconTheSelectionShares)
{
    std::vector<AGraphicNode*> nodes = Grid(3, 2);
    // The two nodes get the icons first and second, and the second node is selected just when both
    // is true; checked is the item that must be ticked, or 0 for none. Icons 3 and 3 agree and
    // tick 7203, 3 and 0 differ and tick nothing, and a lone node without an icon ticks 7299, the
    // "None" item.
    struct Case {
        int first, second;
        bool both;
        int16_t checked;
    } cases[] = {
        {3, 3, true, 7203},
        {3, 0, true, 0},
        {0, 0, false, 7299},
    };
    for (const Case& c : cases) {
        // Without this, a node selected in an earlier case would still take part in the shared
        // icon.
        Mesh().DeselectAllParts(layer, 0);
        Mesh().SetNodeIcon(nodes[0], c.first);
        Mesh().SetNodeIcon(nodes[1], c.second);
        // Naming the class calls AGraphicItem's own Select directly, without virtual dispatch.
        nodes[0]->AGraphicItem::Select(layer);
        if (c.both)
            nodes[1]->AGraphicItem::Select(layer);
        // The comparison also demands that the other ids be unticked; when checked is 0 no id
        // matches, so all four must be clear.
        for (int16_t id : {7201, 7203, 7210, 7299})
            EXPECT_EQ(Item(id).checked, id == c.checked) << c.first << "," << c.second << " item " << id;
    }
    Mesh().GraphicElementAt(2)->SelectItem(layer);
    // The element items follow the same scheme from 7301 on: icon 3 ticks 7303 and leaves 7399,
    // its "None" item, clear. The icon changes after the selection, and the next Item call picks
    // it up.
    Mesh().SetElementIcon(Mesh().GraphicElementAt(2), 3);
    EXPECT_TRUE(Item(7303).checked);
    EXPECT_FALSE(Item(7399).checked);
}

// Adds the conditions one at a time, so each check isolates one of them: no link, then a link to a
// domain layer whose family is empty, then a family with one contour.
TEST_F(MeshLayerTest, AutomaticMeshingNeedsALinkedDomainLayerWithContours)
{
    EXPECT_FALSE(Item(616).enabled);
    // A domain layer whose top owner is its contour family.
    ALayer* domain = A_NEW ALayer(nullptr, root, AScreenPoint{}, String("Domain"), &manager);
    AGraphicContourFamily family;
    domain->AInteractionHandler::SetOwner(&family);
    layer->GetLayerInfo()->SetDomainLink(domain);
    EXPECT_FALSE(Item(616).enabled);
    // The outline repeats its first point at the end to close the ring.
    APointList outline;
    for (APoint p : {APoint(0, 0), APoint(4, 0), APoint(4, 4), APoint(0, 0)})
        outline.Append(p);
    family.AddContour(A_NEW AGraphicContour(outline));
    EXPECT_TRUE(Item(616).enabled);
    // The links are undone before the deletion: the mesh layer must not keep a pointer to a
    // deleted layer, nor the domain layer one to a family that lives on this function's stack.
    layer->GetLayerInfo()->SetDomainLink(nullptr);
    domain->AInteractionHandler::SetOwner(nullptr);
    root->RemoveChildLayer(domain);
    delete domain;
}

TEST_F(MeshLayerTest, NextSelectedShowsEachSelectedElementOnceThenBeeps)
{
    Grid(3, 2);
    Mesh().GraphicElementAt(1)->Select(layer);
    Mesh().GraphicElementAt(3)->Select(layer);
    // The counter may already have moved during setup, so the checks compare against its value at
    // this point.
    const int32_t beeps = driver.BeepCount();
    layer->DoCommand(AMeshLayer::kNextSelected);
    layer->DoCommand(AMeshLayer::kNextSelected);
    ASSERT_EQ(layer->flashed.size(), 2u);
    // The test layer records flash positions instead of showing them, so the centroids tell which
    // elements were visited, here 1 before 3.
    EXPECT_EQ(layer->flashed[0], Mesh().GraphicElementAt(1)->Centroid());
    EXPECT_EQ(layer->flashed[1], Mesh().GraphicElementAt(3)->Centroid());
    EXPECT_EQ(driver.BeepCount(), beeps);
    // After the last one: a beep, no wrap to the first.
    layer->DoCommand(AMeshLayer::kNextSelected);
    EXPECT_EQ(layer->flashed.size(), 2u);
    EXPECT_EQ(driver.BeepCount(), beeps + 1);
}

TEST_F(MeshLayerTest, ColourRangeOverTheElementsAndParameterListsInTheirOrders)
{
    // Starting at -1 proves that the call writes both values: with no elements and no colour
    // expression the range is 0 to 100.
    double minimum = -1, maximum = -1;
    layer->ComputeValueRange(&minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 100);
    AGraphicNode* a = A_NEW AGraphicNode(APoint(0, 0));
    AGraphicNode* b = A_NEW AGraphicNode(APoint(1, 0));
    AGraphicNode* c = A_NEW AGraphicNode(APoint(0, 1));
    layer->AddElement(A_NEW AGraphicElement(a, b, c));
    // A constant expression gives the single element the value 7, so minimum and maximum coincide.
    AExpression seven(layer);
    seven.SetText(String("7"));
    layer->colorExpression = &seven;
    layer->ComputeValueRange(&minimum, &maximum);
    EXPECT_EQ(minimum, 7);
    EXPECT_EQ(maximum, 7);
    // The layer holds a plain pointer to a local object, so it is cleared before that object goes
    // out of scope.
    layer->colorExpression = nullptr;

    // The E names are added as element parameters with 32, P as a layer-wide one with 16. P goes
    // in second but must come first in the name list, with the E names behind it in the order they
    // were added.
    for (const char* name : {"E1", "P", "E2", "E3"})
        layer->AddParameter(name[0] == 'E' ? 32 : 16, String(name), String(), nullptr, nullptr);
    YBlock<String> names;
    layer->GetParameterNames(names);
    ASSERT_EQ(names.Count(), 4);
    EXPECT_EQ(std::string(names.Item(0).CStr()), "P");
    EXPECT_EQ(std::string(names.Item(1).CStr()), "E1");
    EXPECT_EQ(std::string(names.Item(3).CStr()), "E3");

    // The colour menu: element parameters from the last to the first, then the layer-wide ones.
    APopupMenu menu(nullptr, 0);
    MENU_Obj handle = menu.GetHandle();
    layer->FillParameterMenu(handle);
    std::vector<std::string> labels;
    for (MENU_GoFirst(handle); MENU_IsOk(handle); MENU_GoNext(handle))
        labels.push_back(MENU_CurGetLabel(handle));
    EXPECT_EQ(labels, (std::vector<std::string>{"E3", "E2", "E1", "P"}));
}

// The refresh pass of the active mesh layer draws its domain layer's contours in
// the overview colour; without a link, or inactive, it draws nothing.
TEST_F(MeshLayerTest, TheActiveLayerDrawsTheOutlineOfItsLinkedDomainLayer)
{
    auto* domain = A_NEW AGeographicLayer(nullptr, root, AScreenPoint{}, String("Domain"), &manager);
    APointList outline;
    for (APoint p : {APoint(0, 0), APoint(4, 0), APoint(4, 4), APoint(0, 0)})
        outline.Append(p);
    domain->AddContour(domain->CreateContour(outline));
    // Drawn on the overview, not in the view.
    auto polygons = [this] {
        // The list covers the whole window, so the widget is compared too: a polygon drawn into
        // the view must not count.
        int count = 0;
        for (const DrawCall& call : driver.Drawing(window->GetToolkitWindow()))
            count += call.call == "DRAW_Polygon" && call.widget == overview->GetToolkitSOver() ? 1 : 0;
        return count;
    };
    // The count covers everything recorded since the last clearing, so drawing left over from
    // setup has to go first.
    driver.ClearDrawing(window->GetToolkitWindow());
    layer->DrawOverlay();
    EXPECT_EQ(polygons(), 0) << "no domain link";
    layer->GetLayerInfo()->SetDomainLink(domain);
    layer->DrawOverlay();
    // The list was not cleared after the first pass, but that pass added no polygon, so the 1
    // belongs to this pass.
    EXPECT_EQ(polygons(), 1);
    // The link is still set here, so the missing current layer is the sole reason for drawing
    // nothing. The list is cleared because it still holds the polygon of the previous pass.
    manager.SetCurrentLayer(nullptr);
    driver.ClearDrawing(window->GetToolkitWindow());
    layer->DrawOverlay();
    EXPECT_EQ(polygons(), 0) << "an inactive layer";
    layer->GetLayerInfo()->SetDomainLink(nullptr);
    root->RemoveChildLayer(domain);
    delete domain;
}

namespace {

// A mesh layer record as a file of an older format holds it: the layer part with
// that format's gates, one triangle with integer icons, and the nine flags.
std::string OldMeshLayerRecord(int format, const std::string& flags)
{
    using namespace fields;
    // A node in full: reference, tag, position, number, fixed flag, an empty name, item flags and
    // the closing mark.
    auto node = [&](int ref, const char* x, const char* y, int number) {
        return Long(ref) + "gnod" + Double(x) + Double(y) + Long(number) + Bool(false) + Text("") + Long(165) + "*";
    };
    // A value table with the icon key but no entries: the Short(1) gives the integer type and the
    // last Long(0) the number of values.
    auto table = [](const char* tag) {
        return std::string(tag) + Long(0) + Long(1) + Short(2) + Long(-3) + Short(1) + Long(0) + "*";
    };
    std::string bytes =
        Long(1) + "mshl" + Long(0) + Long(0) + Long(0) + DescriptionRecord(format, "Mesh") + Short(0) + Bool(true);
    // A reader takes its fields by position, so a flag the format does not have must be left out
    // completely; otherwise everything behind it would shift.
    if (format >= 16)
        bytes += Bool(true);
    // The 40 is the colour maximum that the test asks for after reading.
    bytes += Bool(false) + Bool(true) + Bool(false) + Bool(false) + Long(0) + Bool(true) + Bool(false) + Double("2") +
             Double("40") + Text("");
    // Of the formats tested, 4 and 13 pass neither gate, 15 passes just this one and 22 passes
    // both.
    if (format >= 14)
        bytes += Bool(false);
    // The mesh part starts directly with its element count and has no modified flag behind the
    // tables, which fits the formats up to 22 used here. The element is reference 2 and spells out
    // its nodes as 3, 4 and 5.
    bytes += Long(1) + Long(2) + "gelt" + node(3, "0", "0", 1) + node(4, "1", "0", 2) + node(5, "0", "1", 3) + Long(1) +
             Text("") + Long(165) + "*" + table("NOvr") + table("EOvr") + Long(32);
    return bytes + flags + "*";
}

} // namespace

// The layer adds no gate of its own: every format from 4 on holds the nine flags
// after the mesh, whatever the gates of the layer part and the mesh before them.
TEST_F(MeshLayerTest, RecordsOfOlderFormatsReadTheNineFlags)
{
    using fields::Bool;
    // Five of the nine values differ from those of a new layer, among them the first and the last,
    // so a reader that skipped the flags or lost its place would be noticed.
    const std::string flags = Bool(false) + Bool(true) + Bool(false) + Bool(true) + Bool(true) + Bool(false) +
                              Bool(false) + Bool(true) + Bool(true);
    for (int format : {4, 13, 15, 22}) {
        // Adds the format number to the message of a check that fails inside the loop.
        SCOPED_TRACE(format);
        MemoryStream in(OldMeshLayerRecord(format, flags));
        SetFormat(in, int16_t(format));
        AMeshLayer* read = nullptr;
        ASSERT_FALSE(FailsSilently([&] { ReadOwnedObjectRef(in, read); }));
        ASSERT_NE(read, nullptr);
        // A gate read wrongly would leave bytes over or run past the end.
        EXPECT_EQ(in.BytesLeft(), 0);
        EXPECT_FALSE(read->ElementsOpaque());
        EXPECT_TRUE(read->ElementNumbersShown());
        EXPECT_FALSE(read->ElementNamesShown());
        EXPECT_TRUE(read->ElementIconsShown());
        EXPECT_TRUE(read->NodeMarkersShown());
        EXPECT_FALSE(read->NodeNumbersShown());
        EXPECT_FALSE(read->NodeNamesShown());
        EXPECT_TRUE(read->NodeIconsShown());
        EXPECT_EQ(read->GetMesh().ElementCount(), 1);
        EXPECT_EQ(read->GetMesh().NodeCount(), 3);
        EXPECT_DOUBLE_EQ(read->GetColorMax(), 40.0);
        EXPECT_EQ(read->GetTopOwner(), &read->GetMesh());
        delete read;
    }
}
