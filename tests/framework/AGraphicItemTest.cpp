/*
 * Checks how a graphic item keeps its switches in one flag word, and how its drawing and
 * containment answers follow from that word and from the bounds a subclass supplies. Item gives
 * the base class a settable rectangle and counts the draws it receives; a test then reads that
 * count, the flag word or the rectangles TestLayer recorded as invalidated. The stream test writes
 * the word to one MemoryStream and reads it from a second, whose version record has to be set
 * before the read.
 */
#include "AGraphicItem.h"

#include <gtest/gtest.h>

#include "APointList.h"
#include "AVersionRecord.h"
#include "TestLayer.h"
#include "../orvel/MemoryStream.h"

namespace {

// An item with settable bounds that counts its drawings.
class Item : public AGraphicItem {
public:
    Item(bool selectable = false, bool movable = false, bool resizable = false)
        : AGraphicItem(selectable, movable, resizable)
    {}
    void GetBounds(ALayerView*, AScreenRect* out) override { *out = bounds; }
    void Draw(ALayerView*, intptr_t) override { ++draws; }

    // Left, top, width and height: the item covers 10 to 30 on both axes, which the edge cases
    // below rely on.
    AScreenRect bounds{10, 10, 20, 20};
    int32_t draws = 0;
};

TEST(AGraphicItemTest, ConstructorSwitchesGiveTheFlagWord)
{
    // A new item starts at 160, visible (32) plus drawable (128). Selectable adds 1, movable 4 and
    // resizable 16, so all three give 160 + 1 + 4 + 16 = 181.
    struct Case {
        bool selectable, movable, resizable;
        uint32_t flags;
    } cases[] = {
        {false, false, false, 160}, {true, true, true, 181},   {true, false, false, 161},
        {false, true, false, 164},  {false, false, true, 176},
    };
    for (const Case& c : cases) {
        Item item(c.selectable, c.movable, c.resizable);
        EXPECT_EQ(item.GetFlags(), c.flags) << c.selectable << c.movable << c.resizable;
        EXPECT_EQ(item.IsSelectable(), c.selectable);
        EXPECT_EQ(item.IsMovable(), c.movable);
        EXPECT_EQ(item.IsResizable(), c.resizable);
        EXPECT_TRUE(item.IsVisible());
        EXPECT_TRUE(item.IsDrawable());
        EXPECT_FALSE(item.IsSelected());
    }
    Item copy(true, true, true);
    Item other;
    other = copy;
    EXPECT_EQ(other.GetFlags(), 181u);
}

TEST(AGraphicItemTest, SelectionAndVisibilityRedrawOnlyOnARealChange)
{
    TestLayer layer;
    Item item(true);
    item.Select(&layer);
    item.Select(&layer);
    // The second Select finds the item selected already and must not invalidate it again.
    ASSERT_EQ(layer.invalidated.size(), 1u);
    EXPECT_EQ(layer.invalidated[0], item.bounds);
    EXPECT_TRUE(item.IsSelected());

    item.ToggleSelection(&layer);
    EXPECT_FALSE(item.IsSelected());
    // The toggle made the second redraw; deselecting an unselected item adds none, so the count
    // stays at 2.
    item.Deselect(&layer);
    EXPECT_EQ(layer.invalidated.size(), 2u);

    item.Show(&layer); // already visible
    EXPECT_EQ(layer.invalidated.size(), 2u);
    item.Hide(&layer);
    item.Hide(&layer);
    EXPECT_FALSE(item.IsVisible());
    EXPECT_EQ(layer.invalidated.size(), 3u);
    item.Show(&layer);
    EXPECT_TRUE(item.IsVisible());
    EXPECT_EQ(layer.invalidated.size(), 4u);
}

TEST(AGraphicItemTest, UserFlagsAndFlagOperations)
{
    Item item;
    item.SetUserFlag(3);
    // User flag n is bit 16 + n: flag 3 is 1 << 19 = 524288, and flag 15 is the top bit,
    // 0x80000000.
    EXPECT_EQ(item.GetFlags(), 160u + 524288u);
    EXPECT_TRUE(item.TestUserFlag(3));
    EXPECT_FALSE(item.TestUserFlag(2));
    item.SetUserFlag(15);
    EXPECT_TRUE(item.TestFlags(0x80000000u));
    item.ClearUserFlag(3);
    EXPECT_FALSE(item.TestUserFlag(3));
    // Numbers outside 0 to 15 name no flag.
    uint32_t before = item.GetFlags();
    // Taken as a shift, 16 would reach bit 32, outside the word, and -1 would hit bit 15, below
    // the user flags.
    item.SetUserFlag(16);
    item.SetUserFlag(-1);
    EXPECT_EQ(item.GetFlags(), before);
    EXPECT_FALSE(item.TestUserFlag(40));

    item.ChangeFlags(2 | 4, true);
    EXPECT_TRUE(item.TestFlags(4));
    item.ChangeFlags(2, false);
    EXPECT_FALSE(item.IsSelected());
    EXPECT_TRUE(item.IsMovable());
    item.SetDrawable(false);
    EXPECT_FALSE(item.IsDrawable());
    EXPECT_FALSE(item.TestFlags(128 | 2));
}

TEST(AGraphicItemTest, DrawIfInRectNeedsARealOverlapAndTheDrawableBit)
{
    TestLayer layer;
    struct Case {
        const char* what;
        // The item spans 10 to 30. An update ending at 11 shares one pixel with it, while one
        // ending at 10 or starting at 30 merely touches.
        AScreenRect update;
        bool drawable;
        bool visible;
        bool drawn;
    } cases[] = {
        {"overlap", {0, 0, 11, 11}, true, true, true},
        {"touches left edge", {0, 0, 10, 50}, true, true, false},
        {"touches top edge", {0, 0, 50, 10}, true, true, false},
        {"touches right edge", {30, 0, 10, 50}, true, true, false},
        {"touches bottom edge", {0, 30, 50, 10}, true, true, false},
        {"inside", {15, 15, 2, 2}, true, true, true},
        {"not drawable", {0, 0, 100, 100}, false, true, false},
        {"hidden but drawable", {0, 0, 100, 100}, true, false, true},
        {"far away", {200, 200, 5, 5}, true, true, false},
    };
    for (const Case& c : cases) {
        Item item;
        item.SetDrawable(c.drawable);
        item.ChangeFlags(AGraphicItem::kVisible, c.visible);
        // The drawable bit decides, not the visible one: the hidden but drawable row still expects
        // a draw.
        item.DrawIfInRect(&layer, 0, c.update);
        EXPECT_EQ(item.draws, c.drawn ? 1 : 0) << c.what;
    }
}

TEST(AGraphicItemTest, IsInsideRectAllowsCoincidentEdgesAndTakesEmptyItemsAsInside)
{
    TestLayer layer;
    struct Case {
        const char* what;
        // Far edges are compared as position plus size: 10 + 21 = 31 passes the rectangle's 30,
        // but 10 + 20 = 30 is still inside. An empty item counts as inside even at 500,500.
        AScreenRect item;
        AScreenRect rect;
        bool inside;
    } cases[] = {
        {"same rectangle", {10, 10, 20, 20}, {10, 10, 20, 20}, true},
        {"strictly inside", {10, 10, 20, 20}, {0, 0, 100, 100}, true},
        {"one pixel over right", {10, 10, 21, 20}, {10, 10, 20, 20}, false},
        {"one pixel over bottom", {10, 10, 20, 21}, {10, 10, 20, 20}, false},
        {"left of the rectangle", {9, 10, 5, 5}, {10, 10, 20, 20}, false},
        {"above the rectangle", {10, 9, 5, 5}, {10, 10, 20, 20}, false},
        {"zero width", {500, 500, 0, 10}, {0, 0, 1, 1}, true},
        {"negative height", {500, 500, 10, -3}, {0, 0, 1, 1}, true},
    };
    for (const Case& c : cases) {
        Item item;
        item.bounds = c.item;
        EXPECT_EQ(item.IsInsideRect(&layer, c.rect), c.inside) << c.what;
    }
    Item item;
    EXPECT_FALSE(item.IsInPolygon(&layer, APointList()));
}

// The file's flag word is written as an unsigned 32-bit field; files of
// format version 28 and older lack the drawable bit.
TEST(AGraphicItemTest, FlagsSurviveAStreamAndOldFilesGainTheDrawableBit)
{
    // 33 is visible plus selectable. Read as version 28 it gains 128 and becomes 161; as version
    // 29 it stays 33. The rows with the top bit set show that no sign is lost or added.
    struct Case {
        int16_t version;
        uint32_t stored;
        uint32_t read;
    } cases[] = {
        {28, 33, 161},
        {29, 33, 33},
        {27, 0, 128},
        {29, 0x80000000u | 181u, 0x80000000u | 181u},
        {28, 0xffffffffu, 0xffffffffu},
    };
    for (const Case& c : cases) {
        Item written;
        // The constructor has set 160, and 160 | 33 is 161, so without this clearing the version
        // 29 row would store the wrong word.
        written.ClearFlags(0xffffffffu);
        written.SetFlags(c.stored);
        MemoryStream out;
        written.WriteFlags(out);
        EXPECT_EQ(out.Bytes().size(), size_t(AStreamBase::kLongSize));

        MemoryStream in(out.Bytes());
        in.GetVersionRecord() = AVersionRecord(1, 0, 0, 0, String("t"), c.version, 4, String("Test"));
        // Starting from 181 shows that reading replaces the old flags instead of adding to them.
        Item read(true, true, true);
        read.ReadFlags(in);
        EXPECT_EQ(read.GetFlags(), c.read) << "version " << c.version << " stored " << c.stored;
    }
}

} // namespace
