/*
 * Checks an outline kept as a flat list in which the levels alone form the tree: the subtree of an
 * item is the run of deeper items right after it. Steps, insertions and deletions work from a
 * current index, which may equal the count when no item is current. A step can move that index
 * even when it answers 0, so answer and position are checked separately. The outline deletes its
 * items and each item its attached object, which the tests follow by counting destructions.
 */
#include "AOutline.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "AOutlineItem.h"

namespace {

// Counts its own destruction, to show who deletes what.
class DeathProbe : public AObject {
public:
    // The counter is borrowed and must outlive the outline that ends up deleting this object.
    explicit DeathProbe(int* deaths) : deaths(deaths) {}
    ~DeathProbe() override { ++*deaths; }

private:
    int* deaths;
};

// An outline with items of the given levels, named "0", "1", ... by index.
void Fill(AOutline& outline, std::initializer_list<int32_t> levels)
{
    int32_t index = 0;
    for (int32_t level : levels) {
        auto* item = A_NEW AOutlineItem(level);
        item->SetName(IntToString(index++));
        // Index -1 appends and keeps the level as given, whereas InsertSibling and InsertChild set
        // the level themselves. The outline owns the item from here on.
        outline.InsertAt(item, -1);
    }
}

std::vector<int32_t> Levels(AOutline& outline)
{
    std::vector<int32_t> levels;
    for (int32_t i = 0; i < outline.GetCount(); ++i)
        levels.push_back(outline.GetItem(i)->GetLevel());
    return levels;
}

std::vector<String> Names(AOutline& outline)
{
    std::vector<String> names;
    for (int32_t i = 0; i < outline.GetCount(); ++i)
        names.push_back(outline.GetItem(i)->GetName());
    return names;
}

// The step is a plain function pointer, so calls with and without an argument fit one table;
// answer is what it returns and end the current index afterwards.
struct StepCase {
    const char* what;
    std::vector<int32_t> levels;
    int32_t start;
    int32_t (*step)(AOutline&);
    int32_t answer;
    int32_t end;
};

int32_t DoNextSibling(AOutline& o)
{
    return o.NextSibling();
}
int32_t DoPreviousSibling(AOutline& o)
{
    return o.PreviousSibling();
}
int32_t DoGoToLevel0(AOutline& o)
{
    return o.GoToLevel(0);
}
int32_t DoGoToLevel1(AOutline& o)
{
    return o.GoToLevel(1);
}
int32_t DoGoToLevel2(AOutline& o)
{
    return o.GoToLevel(2);
}

TEST(AOutline, NavigationAnswersAndLandsWhereTheTreeSays)
{
    // With levels 0, 1, 2, 1, 0 the next sibling of index 1 skips the deeper index 2 and lands on
    // 3, answering 1. From 3 it lands on 4, whose level is lower, and answers 0. Going down to
    // level 2 in 0, 1, 0, 1, 2 stops at index 1 with 0, because index 4 belongs to the other top
    // item.
    const StepCase cases[] = {
        {"next sibling over a subtree", {0, 1, 2, 1, 0}, 1, DoNextSibling, 1, 3},
        {"next sibling leaves the parent", {0, 1, 2, 1, 0}, 3, DoNextSibling, 0, 4},
        {"next sibling past the last subtree", {0, 1, 0, 1, 2}, 2, DoNextSibling, 0, 5},
        {"previous sibling over a subtree", {0, 1, 2, 1, 0}, 3, DoPreviousSibling, 1, 1},
        {"previous sibling reaches the parent", {0, 1, 2, 1, 0}, 1, DoPreviousSibling, 0, 0},
        {"previous sibling on the first item", {0, 1}, 0, DoPreviousSibling, 1, 0},
        {"up to level 0 from a grandchild", {0, 1, 2, 1, 0}, 2, DoGoToLevel0, 1, 0},
        {"down to level 1", {0, 1, 2}, 0, DoGoToLevel1, 1, 1},
        {"down to level 2 through a child", {0, 1, 2}, 0, DoGoToLevel2, 1, 2},
        {"down to level 2 where the last item is a child", {0, 1}, 0, DoGoToLevel2, 0, 0},
        {"down to level 2 that the subtree lacks", {0, 1, 0, 1, 2}, 0, DoGoToLevel2, 0, 1},
        {"level already reached", {0, 1}, 1, DoGoToLevel1, 1, 1},
    };
    for (const StepCase& c : cases) {
        AOutline outline;
        for (int32_t level : c.levels) {
            auto* item = A_NEW AOutlineItem(level);
            outline.InsertAt(item, -1);
        }
        outline.SetCurrent(c.start);
        EXPECT_EQ(c.step(outline), c.answer) << c.what;
        EXPECT_EQ(outline.GetCurrent(), c.end) << c.what;
    }
}

TEST(AOutline, ParentIsSearchedFromTheCurrentIndex)
{
    AOutline outline;
    Fill(outline, {0, 1, 2, 1, 0});
    outline.SetCurrent(1);
    EXPECT_EQ(outline.GetParentIndex(1), 0);
    EXPECT_EQ(outline.GetParentIndex(0), -1);
    outline.SetCurrent(2);
    EXPECT_EQ(outline.GetParentIndex(2), 1);
    // The search starts at the current index, not at the given one.
    outline.SetCurrent(3);
    // Item 2 has level 2 and the item at the current index 3 has level 1, which is low enough to
    // count as its parent, so the answer is 3 and not 1. Make the item itself current first to get
    // its parent in the tree.
    EXPECT_EQ(outline.GetParentIndex(2), 3);
    EXPECT_EQ(outline.GetParentIndex(9), -1);
}

TEST(AOutline, InsertionsPlaceChildrenFirstAndSiblingsAfterTheSubtree)
{
    AOutline outline;
    outline.InsertSibling(A_NEW AOutlineItem(7)); // first item: level 0 whatever it had
    EXPECT_EQ(Levels(outline), (std::vector<int32_t>{0}));

    Fill(outline, {1, 1});
    outline.SetCurrent(0);
    auto* sibling = A_NEW AOutlineItem(5);
    // The new item goes behind the whole subtree of index 0, to index 3, takes level 0 in place of
    // its own 5 and becomes current.
    outline.InsertSibling(sibling);
    EXPECT_EQ(Levels(outline), (std::vector<int32_t>{0, 1, 1, 0}));
    EXPECT_EQ(outline.GetCurrent(), 3);
    EXPECT_EQ(outline.GetCurrentItem(), sibling);

    outline.SetCurrent(0);
    auto* child = A_NEW AOutlineItem(0);
    // The child goes directly after its parent, ahead of the older children, with the parent's
    // level plus one in place of its own 0.
    outline.InsertChild(child);
    EXPECT_EQ(Levels(outline), (std::vector<int32_t>{0, 1, 1, 1, 0}));
    EXPECT_EQ(outline.GetItem(1), child);
    EXPECT_EQ(outline.GetCurrent(), 1);
}

TEST(AOutline, DeleteSubtreeRemovesTheRunAndItsObjects)
{
    int deaths = 0;
    AOutline outline;
    Fill(outline, {0, 1, 2, 1, 0});
    // One object hangs inside the subtree deleted first and one outside it, so the count shows
    // that deletion stops at the right item.
    outline.GetItem(2)->SetObject(A_NEW DeathProbe(&deaths));
    outline.GetItem(4)->SetObject(A_NEW DeathProbe(&deaths));

    outline.SetCurrent(1);
    // Items 1 and 2 go; item 3 has the same level as item 1 and ends the run. The current index
    // stays 1 and now means the item named "3".
    outline.DeleteSubtree();
    EXPECT_EQ(Names(outline), (std::vector<String>{"0", "3", "4"}));
    EXPECT_EQ(outline.GetCurrent(), 1);
    EXPECT_EQ(deaths, 1);

    // The last top item: current ends past the end, with nothing current.
    outline.SetCurrent(2);
    outline.DeleteSubtree();
    EXPECT_EQ(Names(outline), (std::vector<String>{"0", "3"}));
    EXPECT_EQ(outline.GetCurrent(), outline.GetCount());
    EXPECT_EQ(outline.GetCurrentItem(), nullptr);
    EXPECT_FALSE(outline.IsValid());
    EXPECT_EQ(deaths, 2);

    outline.SetCurrent(0);
    outline.DeleteSubtree();
    // Here too the current index equals the count, yet an empty outline with index 0 is valid,
    // while a filled one without a current item is not.
    EXPECT_EQ(outline.GetCount(), 0);
    EXPECT_EQ(outline.GetCurrent(), 0);
    EXPECT_TRUE(outline.IsValid());
}

TEST(AOutline, WithoutACurrentItemNothingReadsPastTheEnd)
{
    AOutline outline;
    EXPECT_EQ(outline.NextSibling(), 0);
    EXPECT_EQ(outline.PreviousSibling(), 0);
    // The answer is 1 although there is no item to land on, so 1 alone does not prove that an item
    // is current.
    EXPECT_EQ(outline.GoToLevel(3), 1);
    EXPECT_EQ(outline.GetCurrentLevel(), -1);
    outline.DeleteSubtree();

    Fill(outline, {0, 1});
    outline.SetCurrent(0);
    outline.NextSibling(); // past the end
    ASSERT_EQ(outline.GetCurrent(), 2);
    EXPECT_EQ(outline.NextSibling(), 0);
    EXPECT_EQ(outline.GetCurrent(), 2);
    // Without a current item this does nothing, so both items remain.
    outline.DeleteSubtree();
    EXPECT_EQ(outline.GetCount(), 2);
    // With no current item to be the parent, the new item is appended at level 0, whatever level
    // it had, and becomes current.
    outline.InsertChild(A_NEW AOutlineItem(4));
    EXPECT_EQ(Levels(outline), (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(outline.GetCurrent(), 2);
}

TEST(AOutline, ClearAndDestructionDeleteItemsAndTheirObjects)
{
    int deaths = 0;
    {
        AOutline outline;
        Fill(outline, {0, 1});
        outline.GetItem(0)->SetObject(A_NEW DeathProbe(&deaths));
        outline.SetCurrent(1);
        outline.Clear();
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(outline.GetCount(), 0);
        EXPECT_EQ(outline.GetCurrent(), 0);
        Fill(outline, {0});
        outline.GetItem(0)->SetObject(A_NEW DeathProbe(&deaths));
        outline.GetItem(0)->SetObject(A_NEW DeathProbe(&deaths)); // replaces and deletes the first
        // One death comes from Clear and one from the replacement; the object still attached dies
        // with the outline at the end of the block, which makes three.
        EXPECT_EQ(deaths, 2);
    }
    EXPECT_EQ(deaths, 3);
}

} // namespace
