/*
 * Checks where an interaction handler sends its requests. Those about the whole content climb the
 * owner chain to the top owner, those about a single part act on the part passed in, and a handler
 * that is its own top gives neutral answers. TestLayer is the handler under test, and Holder
 * stands at the top of the chain, recording its arguments and returning recognisable values. The
 * cursor test also needs the resource library loaded and the startup functions run, in that order,
 * before a layer can hand out the default cursor.
 */
#include "AInteractionHandler.h"

#include <gtest/gtest.h>

#include "AGraphicItem.h"
#include "AObject.h"
#include "AStartupRegistrar.h"
#include "Driver.h"
#include "RES.h"
#include "RLIB.h"
#include "TestLayer.h"

namespace {

class Part : public AGraphicItem {
public:
    Part() : AGraphicItem(true, false, false) {}
    // Fixed bounds, so that a rectangle invalidated on the layer can be recognised as this part's.
    void GetBounds(ALayerView*, AScreenRect* out) override { *out = {1, 2, 3, 4}; }
};

class TakenSet : public AObject {};

// Content that holds parts: the top owner of a layer's handler.
class Holder : public AInteractionHandler {
public:
    int32_t FindPart(ALayerView*, const AScreenPoint& point, int32_t mode, AInteractionHandler** handler,
                     AGraphicItem** found, int32_t* kind) override
    {
        // Keeps the arguments so that a test can see them arrive unchanged after passing through
        // the chain.
        lastPoint = point;
        lastMode = mode;
        *handler = this;
        *found = &part;
        *kind = 7;
        return 1;
    }
    void DeselectAllParts(ALayerView*, int32_t kind) override { deselectedKind = kind; }
    void SelectAllParts(ALayerView*) override { ++selectAll; }
    int32_t GetPartCount() override { return 12; }
    int32_t GetSelectedCount() override { return 5; }
    // The result is a member of Holder, not a new object, so a caller must not delete it; the same
    // goes for TakeSelection.
    AObject* CreateTransferContainer(ALayerView*) override { return &snapshot; }
    void RemoveTransferred(ALayerView*, AObject* container) override { removed = container; }
    AObject* TakeSelection(ALayerView*, AObject* container) override
    {
        takenFrom = container;
        return &taken;
    }

    Part part;
    AScreenPoint lastPoint;
    int32_t lastMode = -1;
    int32_t deselectedKind = -1;
    int32_t selectAll = 0;
    TakenSet snapshot, taken;
    AObject* removed = nullptr;
    // A non-null start value tells "called with null" from "not called". It is compared, never
    // dereferenced.
    AObject* takenFrom = reinterpret_cast<AObject*>(1);
};

TEST(AInteractionHandlerTest, AHandlerWithoutOwnerIsItsOwnTopAndAnswersTheDefaults)
{
    TestLayer layer;
    // The calls go through the base class, as a caller that knows just the handler would make
    // them.
    AInteractionHandler& handler = layer;
    EXPECT_EQ(handler.GetTopOwner(), &handler);
    EXPECT_EQ(handler.GetPartCount(), 0);
    EXPECT_EQ(handler.GetSelectedCount(), 0);
    EXPECT_EQ(handler.GetItemCount(), 0);
    EXPECT_EQ(handler.GetItemAt(0), nullptr);
    EXPECT_EQ(handler.GetKind(), 0);
    EXPECT_EQ(handler.CreateTransferContainer(&layer), nullptr);
    handler.DeselectAllParts(&layer, 1);
    handler.SelectAllParts(&layer);
    handler.RemoveTransferred(&layer, nullptr);
    EXPECT_EQ(handler.BeginDrag(&layer, nullptr, 0, {}), nullptr);
    EXPECT_FALSE(handler.CanMoveBy(&layer, nullptr, {3, 3}));
    EXPECT_EQ(handler.OfferMeshTo(&layer, nullptr), 0);
    // Filled with other numbers first, so that the zeros below prove GetDragBounds wrote its
    // result.
    AScreenRect bounds{5, 6, 7, 8};
    handler.GetDragBounds(&bounds, &layer, nullptr);
    EXPECT_EQ(bounds, (AScreenRect{0, 0, 0, 0}));
    // Nothing changed on the layer.
    EXPECT_TRUE(layer.invalidated.empty());
}

// A layer that keeps the default FindPart and is its own top would call
// itself for ever; it finds nothing instead.
TEST(AInteractionHandlerTest, FindPartOfAHandlerThatIsItsOwnTopFindsNothing)
{
    TestLayer layer;
    AInteractionHandler* handler = &layer;
    // The three results start with stale values, because a search that finds nothing must still
    // reset them to null, null and 0.
    Part stale;
    AInteractionHandler* foundHandler = handler;
    AGraphicItem* part = &stale;
    int32_t kind = 9;
    EXPECT_EQ(handler->FindPart(&layer, {4, 4}, 0, &foundHandler, &part, &kind), 0);
    EXPECT_EQ(foundHandler, nullptr);
    EXPECT_EQ(part, nullptr);
    EXPECT_EQ(kind, 0);

    // An owner that is the handler itself does not make a cycle either.
    handler->SetOwner(handler);
    EXPECT_EQ(handler->GetTopOwner(), handler);
    EXPECT_EQ(handler->FindPart(&layer, {4, 4}, 0, &foundHandler, &part, &kind), 0);
}

TEST(AInteractionHandlerTest, WholeContentRequestsGoToTheTopOwnerThroughTheChain)
{
    TestLayer layer;
    AInteractionHandler middle;
    Holder holder;
    // The qualified name calls the handler's own SetOwner, whatever the layer's classes declare
    // under that name.
    layer.AInteractionHandler::SetOwner(&middle);
    // The chain is layer, middle, holder. The plain handler in between shows that the search for
    // the top goes beyond the direct owner.
    middle.SetOwner(&holder);
    AInteractionHandler& handler = layer;

    EXPECT_EQ(handler.GetTopOwner(), &holder);
    EXPECT_EQ(handler.GetPartCount(), 12);
    EXPECT_EQ(handler.GetSelectedCount(), 5);
    handler.DeselectAllParts(&layer, 3);
    EXPECT_EQ(holder.deselectedKind, 3);
    handler.SelectAllParts(&layer);
    EXPECT_EQ(holder.selectAll, 1);
    EXPECT_EQ(handler.CreateTransferContainer(&layer), &holder.snapshot);
    handler.RemoveTransferred(&layer, &holder.snapshot);
    EXPECT_EQ(holder.removed, &holder.snapshot);

    AInteractionHandler* found = nullptr;
    AGraphicItem* part = nullptr;
    int32_t kind = 0;
    EXPECT_EQ(handler.FindPart(&layer, {8, 9}, 2, &found, &part, &kind), 1);
    EXPECT_EQ(found, &holder);
    EXPECT_EQ(part, &holder.part);
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(holder.lastPoint, (AScreenPoint{8, 9}));
    EXPECT_EQ(holder.lastMode, 2);

    // Cutting takes the selection of the top owner.
    EXPECT_EQ(handler.CutSelection(&layer, nullptr), &holder.taken);
    // The null container given to CutSelection reached TakeSelection, replacing the start value 1.
    EXPECT_EQ(holder.takenFrom, nullptr);
    // A top owner that does not take selections gives nothing to cut.
    middle.SetOwner(nullptr);
    // With its owner removed, middle is the top, and its default TakeSelection yields null.
    EXPECT_EQ(handler.CutSelection(&layer, nullptr), nullptr);
}

TEST(AInteractionHandlerTest, SinglePartRequestsGoToThePartItself)
{
    TestLayer layer;
    Holder holder;
    layer.AInteractionHandler::SetOwner(&holder);
    AInteractionHandler& handler = layer;
    // A different object from holder.part, so the selection seen below belongs to the part passed
    // in, not to the owner's.
    Part part;
    EXPECT_FALSE(handler.IsPartSelected(&part, 1));
    handler.SelectPart(&layer, &part, 1);
    EXPECT_TRUE(part.IsSelected());
    EXPECT_TRUE(handler.IsPartSelected(&part, 1));
    // The unselected part changed once, so its bounds were invalidated once; deselecting adds the
    // second entry.
    ASSERT_EQ(layer.invalidated.size(), 1u);
    EXPECT_EQ(layer.invalidated[0], (AScreenRect{1, 2, 3, 4}));
    handler.DeselectPart(&layer, &part, 1);
    EXPECT_FALSE(part.IsSelected());
    EXPECT_EQ(layer.invalidated.size(), 2u);
}

TEST(AInteractionHandlerTest, TheCursorIsACopyOfTheDefaultCursorLoadedAtStartUp)
{
    Driver driver;
    // The library has to be loaded before the startup functions run, since the default cursor
    // comes from it.
    ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
    RunStartupFunctions();
    RES_Obj expected = RES_LoadInit("TessorandMod", "crDefaultCursor");
    TestLayer layer;
    {
        // The inner block ends both handles before the library is unloaded.
        ACursorHandle cursor = layer.GetCursor(&layer, nullptr, 0);
        EXPECT_EQ(cursor.GetObject(), expected);
        // Counted while the first handle is alive, so that the difference of 1 comes from the
        // second handle alone.
        int32_t shares = RES_GetShareCount(expected);
        ACursorHandle another = layer.GetCursor(&layer, nullptr, 0);
        EXPECT_EQ(RES_GetShareCount(expected), shares + 1);
    }
    // Balances the RES_LoadInit above before the library goes.
    RES_Release(expected);
    RLIB_UnloadAll();
    // A cursor of an unloaded library is not handed out.
    EXPECT_TRUE(layer.GetCursor(&layer, nullptr, 0).IsEmpty());
}

} // namespace
