// The visual tree: ownership, order, coordinates, event and command offering.
#include "AInterfaceObject.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Stack probes also log their deletion when a test ends, so the fixture clears this list before
// each test.
std::vector<std::string> gLog;

// A node that logs what reaches it and answers as told.
class Probe : public AInterfaceObject {
public:
    // The answer is what both mouse handlers return; 0 means the press was not taken.
    explicit Probe(std::string name, int32_t answer = 0) : name(std::move(name)), answer(answer) {}
    ~Probe() override { gLog.push_back("delete " + name); }

    int32_t MouseDown(const AScreenPoint&) override
    {
        gLog.push_back("down " + name);
        return answer;
    }
    int32_t MouseDoubleClick(const AScreenPoint&) override
    {
        gLog.push_back("double " + name);
        return answer;
    }
    // The entry is made before the base version runs, so a node's own line comes ahead of anything
    // the base call may cause. UpdateMenus keeps the same order.
    void DoCommand(int16_t number) override
    {
        gLog.push_back("command " + name + " " + std::to_string(number));
        AInterfaceObject::DoCommand(number);
    }
    void UpdateMenus() override
    {
        gLog.push_back("menus " + name);
        AInterfaceObject::UpdateMenus();
    }
    bool IsEditable() override { return editable; }
    void DrawOverlay() override { gLog.push_back("overlay " + name); }
    void DrawSelf(const AScreenRect&) override { gLog.push_back("draw " + name); }
    void Place(AScreenPoint at) { SetNodeOrigin(at); }
    void Size(AScreenPoint size) { SetNodeExtent(size); }

    std::string name;
    int32_t answer;
    bool editable = true;
};

class InterfaceTree : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
};

// Attaching hands the new probe to its parent, which deletes it later; callers keep the pointer
// only for looking. Siblings are stored in the order in which they are attached.
Probe* Child(Probe* parent, const char* name, int32_t answer = 0)
{
    Probe* child = new Probe(name, answer);
    child->Attach(nullptr, parent, AScreenPoint{});
    return child;
}

TEST_F(InterfaceTree, DestroyingARootDeletesItsWholeSubtreeButNotARemovedChild)
{
    Probe* root = new Probe("root");
    Probe* a = Child(root, "a");
    Child(root, "b");
    Child(a, "a1");
    Probe* kept = Child(root, "kept");
    // Removal clears the parent link and gives ownership back to the caller, who must delete the
    // node, as is done below.
    root->RemoveChild(kept);
    EXPECT_EQ(kept->GetParent(), nullptr);
    delete root;
    // A parent is logged ahead of its children because the body of ~Probe runs before the base
    // destructor, which deletes the subtree.
    EXPECT_EQ(gLog, (std::vector<std::string>{"delete root", "delete a", "delete a1", "delete b"}));
    gLog.clear();
    delete kept;
    EXPECT_EQ(gLog, std::vector<std::string>{"delete kept"});
}

TEST_F(InterfaceTree, MoveChildAndRemoveChildLeaveStrangersAlone)
{
    Probe root("root");
    Probe* a = Child(&root, "a");
    Probe* b = Child(&root, "b");
    Probe* c = Child(&root, "c");
    // The result is the child's old index, not the new one. Moving c from 2 to 0 gives c, a, b;
    // the later move to -1 means the end and returns 0, restoring a, b, c.
    EXPECT_EQ(root.MoveChild(c, 0), 2);
    EXPECT_EQ(root.GetChild(0), c);
    EXPECT_EQ(root.GetChild(1), a);
    EXPECT_EQ(root.MoveChild(c, -1), 0);
    EXPECT_EQ(root.GetChild(2), c);

    Probe stranger("stranger");
    // A node that is not a child gives -1 and leaves the order as it was; removing it has no
    // effect either.
    EXPECT_EQ(root.MoveChild(&stranger, 0), -1);
    root.RemoveChild(&stranger);
    ASSERT_EQ(root.GetChildCount(), 3);
    EXPECT_EQ(root.GetChild(0), a);
    EXPECT_EQ(root.GetChild(1), b);
    EXPECT_EQ(root.GetChild(2), c);
}

TEST_F(InterfaceTree, APressStopsAtTheFirstTakerAndADoubleClickReachesAllAndAnswersTheLast)
{
    // A plain node is used as root because Probe overrides the mouse handlers without calling the
    // base, so it would not pass the events on.
    AInterfaceObject root;
    for (auto [name, answer] : {std::pair{"a", 0}, {"b", 1}, {"c", 7}})
        (new Probe(name, answer))->Attach(nullptr, &root, AScreenPoint{});
    // Here b answers 1, so c is never asked. The double click below asks all three, and the 7 from
    // c replaces the 1 from b. A node without children answers 0.
    EXPECT_EQ(root.MouseDown(AScreenPoint{1, 1}), 1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"down a", "down b"}));
    gLog.clear();
    EXPECT_EQ(root.MouseDoubleClick(AScreenPoint{1, 1}), 7);
    EXPECT_EQ(gLog, (std::vector<std::string>{"double a", "double b", "double c"}));
    EXPECT_EQ(AInterfaceObject().MouseDoubleClick(AScreenPoint{}), 0);
}

TEST_F(InterfaceTree, RefreshRunsTheChildrenFromTheLastToTheFirstAndTheNodeAfterThem)
{
    Probe root("root");
    Probe* a = Child(&root, "a");
    Child(a, "a1");
    Child(&root, "b");
    root.Refresh();
    // Each subtree is finished before the next sibling starts: b, then a1 and its parent a, then
    // root. The first child is therefore painted over its later siblings.
    EXPECT_EQ(gLog, (std::vector<std::string>{"overlay b", "overlay a1", "overlay a", "overlay root"}));
}

TEST_F(InterfaceTree, ACommandReachesEveryEditableNodeAndSkipsANonEditableSubtree)
{
    Probe root("root");
    Probe* a = Child(&root, "a");
    Child(a, "a1");
    Probe* b = Child(&root, "b");
    Child(b, "b1");
    root.OfferCommand(42);
    EXPECT_EQ(gLog, (std::vector<std::string>{"command root 42", "command a 42", "command a1 42", "command b 42",
                                              "command b1 42"}));
    gLog.clear();
    // Only a is switched off. Its child a1 remains editable but is still passed over, because the
    // walk does not enter a subtree whose top is not editable.
    a->editable = false;
    root.OfferCommand(43);
    EXPECT_EQ(gLog, (std::vector<std::string>{"command root 43", "command b 43", "command b1 43"}));
    // The menu-enabling pass takes the same way.
    gLog.clear();
    root.OfferMenuUpdate();
    EXPECT_EQ(gLog, (std::vector<std::string>{"menus root", "menus b", "menus b1"}));
}

TEST_F(InterfaceTree, LocalToRootSumsTheOriginsOfTheNodeAndItsAncestors)
{
    Probe root("root");
    root.Place(AScreenPoint{10, 20});
    Probe* middle = Child(&root, "middle");
    middle->Place(AScreenPoint{5, 5});
    Probe* leaf = Child(middle, "leaf");
    leaf->Place(AScreenPoint{1, 1});
    // The starting values are junk to show that the point is purely an output. The result includes
    // the root's own origin: 10 + 5 + 1 = 16 and 20 + 5 + 1 = 26.
    AScreenPoint at{999, -999};
    leaf->LocalToRoot(&at);
    EXPECT_EQ(at, (AScreenPoint{16, 26}));
}

TEST_F(InterfaceTree, ToolkitAndLogicalPointsConvertBothWaysThroughTheOrigins)
{
    struct Case {
        AScreenPoint origin;
        AScreenPoint logicalOrigin;
        AScreenPoint16 toolkit;
        AScreenPoint logical;
    };
    // Logical is toolkit plus origin minus logical origin. In the first row x is 5 + 10 - 100 =
    // -85, and in the last row y is 0 + 4 - 50 = -46. The way back reverses the signs.
    const Case cases[] = {
        {{10, 0}, {100, 0}, {5, 5}, {-85, 5}},
        {{0, 0}, {0, 0}, {-7, 3}, {-7, 3}},
        {{3, 4}, {0, 50}, {0, 0}, {3, -46}},
    };
    for (const Case& c : cases) {
        Probe root("root");
        root.Place(c.origin);
        root.Attach(nullptr, nullptr, c.logicalOrigin);
        AScreenPoint logical;
        root.ToolkitToLogical(c.toolkit, &logical);
        EXPECT_EQ(logical, c.logical);
        AScreenPoint16 back;
        root.LogicalToToolkit(logical, &back);
        EXPECT_EQ(back, c.toolkit);
    }

    // Below a root the parent's conversion comes first.
    Probe root("root");
    root.Place(AScreenPoint{10, 0});
    root.Attach(nullptr, nullptr, AScreenPoint{100, 0});
    Probe* child = Child(&root, "child");
    child->Place(AScreenPoint{2, 3});
    AScreenRect rect;
    child->ToolkitToLogicalRect(AScreenRect16{5, 5, 30, 40}, &rect);
    // The root turns 5, 5 into -85, 5, then the child's origin adds 2 and 3, giving -83, 8. Width
    // and height pass through unchanged.
    EXPECT_EQ(rect, (AScreenRect{-83, 8, 30, 40}));
    AScreenRect16 back;
    child->LogicalToToolkitRect(rect, &back);
    EXPECT_EQ(back, (AScreenRect16{5, 5, 30, 40}));
}

TEST_F(InterfaceTree, AScreenPoint16PacksXLowAndYHigh)
{
    AScreenPoint16 p{-2, 3};
    // As 16 bits, -2 is fffe and fills the low half, while 3 fills the high half. The sign of x
    // must not spill into y when packing, and unpacking must bring back -2 rather than 65534.
    EXPECT_EQ(p.Pack(), 0x0003fffeu);
    EXPECT_EQ(AScreenPoint16::Unpack(p.Pack()), p);
}

} // namespace
