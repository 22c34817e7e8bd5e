// Graphic groups: the union of the items' hit rectangles, selection passed
// to the items, collection from the source and moving between invalidations.
#include "AGraphicGroup.h"

#include <string>
#include <vector>

#include "AGraphicItem.h"
#include "AInteractionHandler.h"

#include <gtest/gtest.h>

namespace {

// Shared by the items and the group, so one list shows how their calls interleave. It outlives
// each test and has to be cleared by hand.
std::vector<std::string> gLog;

// Reports a fixed hit rectangle and logs the other calls. The destructor logs too, which is how a
// test can tell whether a group deleted its items.
class Item : public AGraphicItem {
public:
    Item(const char* name, AScreenRect hit) : AGraphicItem(true, true, false), name(name), hit(hit) {}
    ~Item() override { gLog.push_back(std::string("gone ") + name); }
    void GetHitBounds(ALayerView*, AScreenRect* out) override { *out = hit; }
    void Invalidate(ALayerView*) override { gLog.push_back(std::string("inval ") + name); }
    void DrawFeedback(ALayerView*, const AScreenPoint& d) override
    {
        gLog.push_back(std::string("feedback ") + name + " " + std::to_string(d.x));
    }
    std::string name;
    AScreenRect hit;
};

// Records the hooks that the base class calls. The casts to Item hold only because these tests put
// nothing but Item objects into a group.
class Group : public AGraphicGroup {
public:
    using AGraphicGroup::AGraphicGroup;
    void SubclassHook() override {}
    // Logs the offset without moving anything, so the log shows just where the base class places
    // this call among the invalidations.
    void MoveItems(ALayerView*, const AScreenPoint& d, const APoint&, int32_t) override
    {
        gLog.push_back("move " + std::to_string(d.x) + "," + std::to_string(d.y));
    }
    void ItemSelected(ALayerView*, AGraphicItem* item) override
    {
        gLog.push_back("selected " + static_cast<Item*>(item)->name);
    }
    void ItemHook(AGraphicItem* item) override { gLog.push_back("hook " + static_cast<Item*>(item)->name); }
};

// A source whose items are a fixed array.
class Source : public AInteractionHandler {
public:
    int32_t GetItemCount() override { return static_cast<int32_t>(items.size()); }
    AGraphicItem* GetItemAt(int32_t index) override { return items[static_cast<size_t>(index)]; }
    std::vector<AGraphicItem*> items;
};

TEST(GraphicGroup, BoundsAreTheUnionOfTheNonEmptyHitRectangles)
{
    // Rectangles are x, y, width and height. In the first case the right edge is max(10, 20 + 10)
    // = 30 and the bottom is max(10, 5 + 10) = 15. A rectangle with a zero or negative size must
    // not count even for its origin: otherwise the fourth case would stretch to -40, -40.
    const struct {
        const char* what;
        std::vector<AScreenRect> rects;
        AScreenRect result;
    } cases[] = {
        {"two rectangles", {{0, 0, 10, 10}, {20, 5, 10, 10}}, {0, 0, 30, 15}},
        {"an empty first is replaced", {{3, 3, 0, 5}, {20, 5, 10, 10}}, {20, 5, 10, 10}},
        {"an empty later one is ignored", {{0, 0, 10, 10}, {50, 50, 0, 0}}, {0, 0, 10, 10}},
        {"a negative one is ignored", {{0, 0, 10, 10}, {-40, -40, -5, 20}}, {0, 0, 10, 10}},
        {"one item", {{7, 8, 9, 10}}, {7, 8, 9, 10}},
        {"no item: the empty rectangle", {}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<Item*> items;
        Group group(nullptr);
        for (const AScreenRect& r : c.rects) {
            items.push_back(new Item("i", r));
            group.AddItem(items.back());
        }
        EXPECT_EQ(group.GetBounds(nullptr), c.result) << c.what;
        // The group still holds these pointers and is destroyed after this loop, so its destructor
        // must not touch the items.
        for (Item* item : items)
            delete item;
    }
    // Drops the entries left by the deleted items.
    gLog.clear();
}

TEST(GraphicGroup, SelectionAndMovesReachEveryItemAndTheItemsOutliveTheGroup)
{
    Item a("a", AScreenRect{0, 0, 1, 1});
    Item b("b", AScreenRect{0, 0, 1, 1});
    Item c("c", AScreenRect{0, 0, 1, 1});
    Source source;
    source.items = {&a, &b, &c};
    // Only a and c are selected, so collecting must skip b and keep the source order: c ends up at
    // index 1.
    a.Select(nullptr);
    c.Select(nullptr);
    gLog.clear();
    {
        Group group(&source);
        group.CollectSelected();
        ASSERT_EQ(group.GetItemCount(), 2);
        EXPECT_EQ(group.GetItem(1), &c);

        group.ApplyToItems();
        EXPECT_TRUE(gLog.empty()) << "a group that is not selected applies nothing";
        group.Select(nullptr);
        EXPECT_EQ(group.IsSelected(), 1);
        group.ApplyToItems();
        // The log covers both Select and ApplyToItems. Each item is invalidated and reported in
        // turn, and the hooks follow only when both items are done.
        EXPECT_EQ(gLog,
                  (std::vector<std::string>{"inval a", "selected a", "inval c", "selected c", "hook a", "hook c"}));
        gLog.clear();
        group.MoveBy(nullptr, AScreenPoint{4, 5}, APoint(1, 1), 1);
        // Items are invalidated on both sides of the move, so that the old place and the new one
        // are both repainted.
        EXPECT_EQ(gLog, (std::vector<std::string>{"inval a", "inval c", "move 4,5", "inval a", "inval c"}));
        gLog.clear();
        group.DrawFeedback(nullptr, AScreenPoint{3, 0});
        EXPECT_EQ(gLog, (std::vector<std::string>{"feedback a 3", "feedback c 3"}));
        group.Deselect(nullptr);
        EXPECT_EQ(group.IsSelected(), 0);
        // Emptied just before the scope ends, so anything found below comes from the group's
        // destructor. The items live on the stack and must never be deleted by a group.
        gLog.clear();
    }
    EXPECT_TRUE(gLog.empty()) << "deleting the group deletes no item";
}

} // namespace
