/*
 * Checks the layers themselves: coordinate conversion, redraw requests, colour classes and the
 * records they are saved in. Settings placed on a root layer travel down through
 * InheritFromParent, while redraw requests travel up to the parent. The round trip writes a
 * manager with its whole layer tree to memory, reads it back and installs it in a second document.
 * The record tests build their bytes by hand to reach older formats and damaged trees, and they
 * check who owns a layer when a read fails or only a shared reference leads to it.
 */
#include "ALayer.h"

#include <gtest/gtest.h>

#include "ADocument.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "ALayerManager.h"
#include "AObjectRecord.h"
#include "ARealType.h"
#include "AScaleManager.h"
#include "ASearchRequest.h"
#include "LayerKinds.h"
#include "LayerTestSupport.h"
#include "RLIB.h"

using namespace fields;

namespace {

class LayerDocument : public ADocument {};

// Counts what the base passes to the kinds.
class CountingLayer : public ALayer {
public:
    CountingLayer(ALayer* parent, ALayerManager* manager)
        : ALayer(nullptr, parent, AScreenPoint{}, String("Maps"), manager)
    {}
    void ScaleChanged() override { ++scaleChanges; }
    // Records first and then calls the base, so the layer still behaves as usual.
    void Changed(int32_t aspect, intptr_t value) override
    {
        announced.push_back(aspect);
        ALayer::Changed(aspect, value);
    }
    int scaleChanges = 0;
    std::vector<int32_t> announced;
};

// The expression gets the layer as its context and is handed over to it, so callers do not delete
// it. A parameter is read back by its kind and its index within that kind, such as (32, 0).
void AddParameter(ALayer* layer, int32_t kind, const char* name, const char* text)
{
    AExpression* expression = A_NEW AExpression(layer);
    expression->SetText(String(text));
    layer->AddParameter(kind, String(name), String("m"), ARealType::Instance(), expression);
}

// The context tolerates errors, so a failing expression comes back as a value with a status and is
// not reported.
GeneralValue Compute(AExpression* expression)
{
    AEvalContext context;
    context.SetErrorTolerant(1);
    return expression->Eval(context);
}

} // namespace

TEST(ALayerTest, ScaleConversionsAndNotifications)
{
    ALayerManager manager;
    manager.Initialize(kDefaultLayers);
    AScaleManager scale;
    ALayer* root = manager.GetRootLayer();
    CountingLayer* layer = A_NEW CountingLayer(root, &manager);
    // The scale manager is set on the root only; InheritFromParent is what brings it to the child.
    root->SetScaleManager(&scale);
    root->InheritFromParent();
    EXPECT_EQ(layer->GetScaleManager(), &scale);
    // The numbers fit about 28.346 pixels per centimetre, and world y runs upwards: the top edge
    // at 20.5 is screen row 0.
    EXPECT_EQ(layer->WorldToScreen(APoint(30, 20.5)), (AScreenPoint{850, 0}));
    // Whole pixels lose a little: 30 cm is 850.39 pixels, and 850 / 28.346 gives 29.986.
    EXPECT_NEAR(layer->ScreenToWorldLength(850), 29.986, 0.001);
    EXPECT_EQ(layer->WorldToScreenLength(30.0), 850);
    // The result is what adding a half and then cutting gives: -850.39 + 0.5 = -849.89, which
    // becomes -849. The positive length gives 850.89 and so 850.
    EXPECT_EQ(layer->WorldToScreenLength(-30.0), -849); // truncated toward zero
    AScreenRect bounds;
    layer->GetBounds(&bounds);
    // Pixels 0 to 850 and 0 to 581 are covered, which makes 851 by 582.
    EXPECT_EQ(bounds, (AScreenRect{0, 0, 851, 582}));
    // Ten pixels down is a negative step in world y: -10 / 28.346 = -0.3528.
    EXPECT_NEAR(layer->ScreenToWorldOffset(AScreenPoint{10, 10}).y, -0.3528, 0.0001);
    // Row 581 lies just above the lower edge: 20.5 - 581 / 28.346 is about 0.0036.
    String position = layer->FormatPosition(AScreenPoint{0, 581});
    EXPECT_EQ(Std(position), "cm x: 0       y: 0.00361\n ");

    scale.SetZoom(2.0, nullptr, nullptr);
    EXPECT_EQ(layer->scaleChanges, 1);
    // An update about something other than the scale must not count as a scale change.
    layer->Update(ALayer::kAboutToBeDeleted, layer, intptr_t(layer));
    EXPECT_EQ(layer->scaleChanges, 1);

    manager.SetCurrentLayer(layer);
    // The current layer and the root are editable, the other layers are not.
    EXPECT_TRUE(layer->IsEditable());
    EXPECT_TRUE(root->IsEditable());
    EXPECT_FALSE(manager.GetLayer(0)->IsEditable());
    manager.SetCurrentLayer(manager.GetLayer(0));
    // The whole list is compared, so it also shows that neither the new scale manager nor the zoom
    // went through Changed.
    EXPECT_EQ(layer->announced, (std::vector<int32_t>{ALayer::kActivated, ALayer::kDeactivated}));
}

// Records the redraw requests that climb up from its children.
class InvalidationRecorder : public AInterfaceObject {
public:
    // Stops the request here and keeps it, acting as the top of the parent chain.
    void PropagateInvalidate(const AScreenRect16& rect) override { rects.push_back(rect); }
    std::vector<AScreenRect16> rects;
};

TEST(ALayerTest, RedrawRequestsClimbInLogicalPixels)
{
    InvalidationRecorder view;
    AScaleManager scale;
    ALayer* layer = A_NEW ALayer(nullptr, &view, AScreenPoint{}, String("Maps"), nullptr);
    layer->SetScaleManager(&scale);
    layer->InvalidateViewRect(AScreenRect{5, 6, 7, 8});
    layer->InvalidateWorldRect(ARect(0, 0, 30, 20.5));
    // The corners are given the other way round and must still yield the same rectangle as the
    // call before.
    layer->InvalidateWorldArea(30, 20.5, 0, 0);
    layer->InvalidateRect(AScreenRect{1, 2, 3, 4});
    ASSERT_EQ(view.rects.size(), 4u);
    EXPECT_EQ(view.rects[0], (AScreenRect16{5, 6, 7, 8}));
    // One pixel wider on every side than the rectangle's 851 x 582 pixels.
    EXPECT_EQ(view.rects[1], (AScreenRect16{-1, -1, 853, 584}));
    EXPECT_EQ(view.rects[2], view.rects[1]);
    EXPECT_EQ(view.rects[3], (AScreenRect16{1, 2, 3, 4}));
    // Without a scroller above it there is nothing to refresh.
    layer->UpdateView();
    layer->RefreshView();
}

TEST(ALayerTest, ColourClasses)
{
    ALayerManager manager;
    manager.Initialize(kDefaultLayers);
    // The test kinds colour information layers over 0..50; a plain layer over 0..100.
    ALayer* plain = manager.GetLayerByName(String("Maps"));
    ALayer* transparent = manager.GetLayerByName(String("Density"));
    // Ten steps cover the range 0 to 50.
    EXPECT_DOUBLE_EQ(transparent->GetColorStep(), 5.0);
    struct Case {
        double value;
        int32_t plainClass;
        int32_t transparentClass;
    };
    // The expected classes follow from value / step + 0.5, cut toward zero. With step 5, -2.6
    // gives -0.02 and so class 0, while -7.6 gives -1.02 and falls outside. With step 10, 4.99
    // gives 0.999 and class 0, but 5.0 gives class 1. Outside 0 to 10 the plain layer takes the
    // nearest end class, and the transparent one answers -1.
    const Case cases[] = {{4.99, 0, 1},   {5.0, 1, 1},  {100.0, 10, -1}, {250.0, 10, -1},
                          {-30.0, 0, -1}, {-2.5, 0, 0}, {-2.6, 0, 0},    {-7.6, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(plain->GetColorIndex(GeneralValue(c.value)), c.plainClass) << c.value;
        EXPECT_EQ(transparent->GetColorIndex(GeneralValue(c.value)), c.transparentClass) << c.value;
    }
    // A value that is not a number has no class, even on a layer that otherwise takes the end
    // classes.
    EXPECT_EQ(plain->GetColorIndex(GeneralValue::NotANumber()), -1);
    // This is far beyond int32_t, so the range has to be limited before the value is turned into a
    // whole number.
    EXPECT_EQ(plain->GetColorIndex(GeneralValue(1e300)), 10);
}

// A document's layers, with parameters, colour scales, a nested layer and different
// search requests, saved and read back.
TEST(ALayerTest, LayerTreeRoundTrips)
{
    // Installing builds the colour scales, whose colours are resources.
    ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
    LayerDocument document;
    ALayerManager manager;
    manager.SetDocument(&document);
    manager.Initialize(kDefaultLayers);
    ALayer* mesh = manager.GetLayerByName(String("Mesh"));
    AddParameter(mesh, 32, "Head", "Abs(-2)");
    AddParameter(mesh, 16, "Area", "7");
    ALayer* maps = manager.GetLayerByName(String("Maps"));
    ALayer* nested = A_NEW ALayer(nullptr, maps, AScreenPoint{3, 4}, String("Maps"), &manager);
    // The three search requests are made different on purpose: if the reader mixed up the layers,
    // one of the checks below would show it.
    nested->GetLayerInfo()->SetSearchRequest(ASearchRequest());
    mesh->GetLayerInfo()->GetSearchRequest()->SetNameText(String("E1"));
    manager.GetLayerByName(String("Density"))->GetLayerInfo()->GetSearchRequest()->SetDomain(3);
    // With Grid current, the child list no longer follows the index order. The saved position has
    // to put Grid back at index 2.
    manager.SetCurrentLayer(manager.GetLayerByName(String("Grid")));

    MemoryStream out;
    // The format has to be set on each stream before anything is written or read.
    SetFormat(out);
    WriteObjectRef(out, &manager);
    MemoryStream in(out.Bytes());
    SetFormat(in);
    ALayerManager* read = nullptr;
    // The caller owns the manager it gets here and deletes it at the end.
    ReadOwnedObjectRef(in, read);
    ASSERT_NE(read, nullptr);
    // The reader has to take exactly the bytes that were written.
    EXPECT_EQ(in.BytesLeft(), 0);
    LayerDocument reopened;
    // Installing makes the second document the owner of the layers. Inheriting afterwards passes
    // the root's settings down the tree.
    read->InstallInDocument(&reopened, nullptr);
    read->GetRootLayer()->InheritFromParent();

    for (int32_t i = 0; i < manager.GetLayerCount(); ++i) {
        EXPECT_EQ(read->GetLayer(i)->GetName(), manager.GetLayer(i)->GetName());
        EXPECT_EQ(read->GetLayer(i)->GetOwner(), &reopened);
        EXPECT_EQ(read->GetLayer(i)->GetRootLayer(), read->GetRootLayer());
    }
    EXPECT_EQ(Std(read->GetCurrentLayer()->GetName()), "Grid");
    EXPECT_TRUE(read->GetCurrentLayer()->IsActive());
    EXPECT_EQ(read->GetCurrentPosition(), 2);
    ALayer* readMesh = read->GetLayerByName(String("mesh"));
    ASSERT_NE(readMesh, nullptr);
    // Links must lead to layers of the manager just read, not to those of the saved one.
    EXPECT_EQ(readMesh->GetLayerInfo()->GetDomainLink(), read->GetLayerByName(String("Domain Outline")));
    EXPECT_EQ(readMesh->GetLayerInfo()->GetContourLink(), read->GetLayerByName(String("Density")));
    EXPECT_EQ(readMesh->GetLayerInfo()->GetOwnerLayer(), readMesh);
    EXPECT_EQ(Std(readMesh->GetParameterName(32, 0)), "Head");
    EXPECT_DOUBLE_EQ(Compute(readMesh->GetParameterExpression(32, 0)).GetReal(), 2.0);
    EXPECT_DOUBLE_EQ(Compute(readMesh->GetParameterExpression(16, 0)).GetReal(), 7.0);
    EXPECT_EQ(Std(readMesh->GetLayerInfo()->GetSearchRequest()->GetNameText()), "E1");
    EXPECT_EQ(read->GetLayerByName(String("Grid"))->GetLayerInfo()->GetSearchRequest()->GetDomain(), 2);
    ALayer* density = read->GetLayerByName(String("Density"));
    EXPECT_EQ(density->GetLayerInfo()->GetSearchRequest()->GetDomain(), 3);
    // 60 lies beyond the range of 0 to 50, so the answer -1 shows that the setting for values
    // outside survived.
    EXPECT_EQ(density->GetColorIndex(GeneralValue(60.0)), -1);
    EXPECT_NE(density->GetColorForValue(GeneralValue(25.0)), nullptr) << "not the current layer, yet in colour";
    EXPECT_EQ(Std(read->GetLayerByName(String("Grid"))->GetLayerInfo()->GetExportTemplate()), kGridTemplate);
    ALayer* readMaps = read->GetLayerByName(String("Maps"));
    // The nested layer has no entry among the names and is reached only through its parent.
    ASSERT_EQ(readMaps->GetChildLayerCount(), 1);
    EXPECT_EQ(readMaps->GetChildLayer(0)->GetLogicalOrigin(), (AScreenPoint{3, 4}));
    EXPECT_EQ(readMaps->GetChildLayer(0)->GetRootLayer(), read->GetRootLayer());
    // The layers hold colours taken from the resource library, so they go before it is unloaded.
    A_DELETE(read);
    RLIB_UnloadAll();
}

namespace {

// A layer record as a file of the given format holds it.
std::string LayerRecord(int format, int ref, int parentRef, const std::vector<std::string>& children,
                        bool colourScale = false)
{
    // A reference number at its first mention is followed by the record itself; later the number
    // alone refers back to it. That is how a child names the parent whose record is still open
    // around it. The child count comes just before the children.
    std::string bytes = Long(ref) + "layr" + Long(parentRef) + Long(0) + Long(0) + DescriptionRecord(format, "Maps") +
                        Short(int(children.size()));
    for (const std::string& child : children) {
        bytes += child;
    }
    bytes += Bool(true);
    // Formats before 16 have one flag fewer here.
    if (format >= 16) {
        bytes += Bool(true);
    }
    // The fourth flag marks the root, so a record without a parent is written as one.
    bytes += Bool(true) + Bool(true) + Bool(true) + Bool(parentRef == 0) + Long(0) + Bool(colourScale);
    if (colourScale) {
        bytes += Bool(true) + Double("1") + Double("21") + Text("Head");
        // Formats before 14 do not store whether values outside the range are transparent; the
        // reader then takes 0.
        if (format >= 14) {
            bytes += Bool(true);
        }
    }
    return bytes + "*";
}

// A failed read may still leave a layer in the last argument. It belongs to the caller either way.
bool Reads(const std::string& bytes, int16_t format, ALayer*& layer)
{
    MemoryStream in(bytes);
    SetFormat(in, format);
    return !FailsSilently([&] { ReadOwnedObjectRef(in, layer); });
}

} // namespace

TEST(ALayerRecordTest, OlderFormatsGiveDefaults)
{
    struct Case {
        int format;
        int32_t transparent;
    };
    // The formats lie on both sides of the two changes, at 14 and at 16.
    for (Case c : {Case{29, 1}, Case{16, 1}, Case{15, 1}, Case{14, 1}, Case{13, 0}}) {
        SCOPED_TRACE(c.format);
        ALayer* layer = nullptr;
        ASSERT_TRUE(Reads(LayerRecord(c.format, 1, 0, {}, true), int16_t(c.format), layer));
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->IsRoot());
        EXPECT_EQ(layer->IsTransparentOutside(), c.transparent);
        EXPECT_DOUBLE_EQ(layer->GetColorMax(), 21.0);
        A_DELETE(layer);
    }
    // Without a colour scale the range keeps its constructed values.
    ALayer* plain = nullptr;
    ASSERT_TRUE(Reads(LayerRecord(29, 1, 0, {}), 29, plain));
    EXPECT_DOUBLE_EQ(plain->GetColorMin(), 0.0);
    EXPECT_DOUBLE_EQ(plain->GetColorMax(), 100.0);
    A_DELETE(plain);
}

TEST(ALayerRecordTest, DamagedTreesFailCleanly)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each case damages one thing. In the first, reference 1 points back to the layer still being
    // read, which would close a loop. The repeated child is the bare number 2 after its record.
    // For the count, the replaced place lies behind the reference (12 characters), the tag (4),
    // three more references (36) and the description; the 7 characters there are the child count,
    // raised from 0 to 30000.
    const Case cases[] = {
        {"a child listing its parent", LayerRecord(29, 1, 0, {LayerRecord(29, 2, 1, {Long(1)})})},
        {"a child placed elsewhere", LayerRecord(29, 1, 0, {LayerRecord(29, 2, 0, {})})},
        {"a child of another class", LayerRecord(29, 1, 0, {Long(2) + "sRqs*"})},
        {"a null child", LayerRecord(29, 1, 0, {Long(0)})},
        {"a child twice", LayerRecord(29, 1, 0, {LayerRecord(29, 2, 1, {}), Long(2)})},
        {"more children than bytes",
         LayerRecord(29, 1, 0, {}).replace(12 + 4 + 36 + DescriptionRecord(29, "Maps").size(), 7, Short(30000))},
        {"its own parent", Long(1) + "layr" + Long(1) + Long(0) + Long(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ALayer* layer = nullptr;
        EXPECT_FALSE(Reads(c.bytes, 29, layer));
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        // Whatever the failed read left must be fit to delete; null is allowed.
        delete layer;
    }
}

TEST(ALayerRecordTest, LayersThatOnlySharedReferencesReachGoAfterTheRead)
{
    // Records of layers under no layer and in no child list, reached by a name, the
    // current layer or a child's parent: nobody owns them but the clean-up after the read.
    const std::string orphan = LayerRecord(29, 9, 0, {});
    std::string adopted = LayerRecord(29, 3, 0, {});
    // The parent field starts after the reference and the four-letter tag, at character 16.
    // Putting the orphan's full record there makes the parent field its first mention.
    adopted.replace(Long(3).size() + 4, Long(0).size(), orphan);
    const std::string root = LayerRecord(29, 2, 0, {LayerRecord(29, 3, 2, {})});
    struct Case {
        const char* name;
        std::string bytes;
        bool reads;
    };
    // A manager record holds the root, the current layer, its position, and the counted name
    // entries, each with its layer. Only the first case reads: a name may lead to a layer outside
    // the tree, but the current layer must be the root's first child, and a child must belong to
    // the layer that lists it.
    const Case cases[] = {
        {"a name", Long(1) + "LMgr" + root + Long(3) + Long(0) + Short(1) + Text("A") + orphan + "*", true},
        {"the current layer", Long(1) + "LMgr" + root + orphan + Long(0) + Short(0) + "*", false},
        {"a child's parent", Long(1) + "LMgr" + LayerRecord(29, 2, 0, {adopted}) + Long(0) + Long(-1) + Short(0) + "*",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream in(c.bytes);
        SetFormat(in);
        ALayerManager* manager = nullptr;
        EXPECT_EQ(FailsSilently([&] { ReadOwnedObjectRef(in, manager); }), !c.reads);
        // Just the orphan is deleted; layers 2 and 3 are not counted. The second call finds
        // nothing, so no layer is deleted twice.
        EXPECT_EQ(ALayer::DeleteUnownedLayers(in), 1);
        EXPECT_EQ(ALayer::DeleteUnownedLayers(in), 0) << "each goes once";
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        delete manager;
    }
}

TEST(ALayerRecordTest, DamagedManagersFailCleanly)
{
    const std::string root = LayerRecord(29, 2, 0, {LayerRecord(29, 3, 2, {})});
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The root here has one child, layer 3. So current layer 2, the root itself, is not its first
    // child, and position 1 is already past the end of an order with one entry.
    const Case cases[] = {
        {"no root", Long(1) + "LMgr" + Long(0) + Long(0) + Long(-1) + Short(0) + "*"},
        {"current not first", Long(1) + "LMgr" + root + Long(2) + Long(0) + Short(0) + "*"},
        {"position out of the order", Long(1) + "LMgr" + root + Long(3) + Long(1) + Short(0) + "*"},
        {"entries beyond the bytes", Long(1) + "LMgr" + root + Long(3) + Long(0) + Short(900) + "*"},
        {"an entry without a layer",
         Long(1) + "LMgr" + root + Long(3) + Long(0) + Short(1) + Text("A") + Long(0) + "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream in(c.bytes);
        SetFormat(in);
        ALayerManager* manager = nullptr;
        EXPECT_TRUE(FailsSilently([&] { ReadOwnedObjectRef(in, manager); }));
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        delete manager;
    }
    // The same root with a proper entry reads well, so the failures above come from the damage
    // alone. The entry "a" is found as "A" because names ignore case after reading too.
    MemoryStream good(Long(1) + "LMgr" + root + Long(3) + Long(0) + Short(1) + Text("a") + Long(3) + "*");
    SetFormat(good);
    ALayerManager* manager = nullptr;
    ReadOwnedObjectRef(good, manager);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetLayerByName(String("A")), manager->GetCurrentLayer());
    A_DELETE(manager);
}
