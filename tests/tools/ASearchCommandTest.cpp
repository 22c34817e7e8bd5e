// The search command on the real resource file: the dialog per domain, the checks
// that keep it open, what OK and Cancel keep, and the mesh and grid scans with
// their selection modes, the found flag and command 121.
#include "AGridSearchCommand.h"
#include "AMeshSearchCommand.h"
#include "AParamRequest.h"
#include "ASearchDialog.h"
#include "AArgumentList.h"
#include "ACBoxView.h"
#include "MENU.h"
#include "AFunCx.h"
#include "APendingError.h"

#include "SearchWorld.h"

namespace {

using Numbers = std::vector<int32_t>;

// Trip() is 1 for every object; at the element numbered trigger it asks to break
// (Ctrl-C) or, with fail set, raises a failure.
class TripFunCx : public AFunCx {
public:
    // Claims only the bracketed call, in any letter case, and returns nullptr for every other
    // name. The result type and the handle are filled in either way, so the returned pointer alone
    // tells whether the name was recognised.
    AFunCx* FindFunction(const String& name, AArgumentList*, bool brackets, int32_t, void*& handle,
                         AValueType*& resultType, String&) override
    {
        resultType = ARealType::Instance();
        handle = nullptr;
        return brackets && name.ToUpper() == String("TRIP") ? this : nullptr;
    }
    // The context's object index carries the address of the object being computed, hence the cast
    // back before the dynamic cast. A break request does not end the evaluation: 1.0 is still
    // returned, so the element that asked for the break still compares as 1. A raised failure
    // leaves before any value is returned.
    GeneralValue Evaluate(const String&, const AArgumentValues&, void*, AEvalContext& context) override
    {
        auto* element = dynamic_cast<AGraphicElement*>(reinterpret_cast<AObject*>(context.GetObjectIndex()));
        if (element != nullptr && element->GetNumber() == trigger) {
            if (fail)
                ERR_Fail("tripped");
            PostBreakRequest();
        }
        return GeneralValue(1.0);
    }
    int32_t HasAggregateHooks(void*) override { return 0; }
    int32_t EvaluateChangesContext(void*) override { return 0; }

    // The elements of these tests are numbered from 1, so the initial 0 trips at none of them.
    int32_t trigger = 0;
    bool fail = false;
};

class ASearchCommandTest : public SearchWorld {
protected:
    // Tests that call RunSearch themselves delete the command afterwards, while a command handed
    // to Run is not deleted by the test.
    AMeshSearchCommand* MeshSearch() { return A_NEW AMeshSearchCommand(120, mesh, &mesh->GetMesh()); }
    // Searches the mesh with the layer's last request confirmed as it stands.
    void Confirm(std::vector<std::function<void()>> before = {})
    {
        // The OK press goes in after the caller's own steps, so it confirms whatever they changed
        // in the dialog.
        before.push_back([this] { driver.PressButton("Ok*TButton"); });
        Run(MeshSearch(), before);
    }
};

TEST_F(ASearchCommandTest, NodesByNumberRangeAreSelectedAndTheFirstIsBroughtIntoView)
{
    ASearchRequest& r = LastRequest();
    r.SetDomain(ASearchRequest::kNodes);
    r.SetNumberOn(1);
    r.SetNumberFrom(3);
    r.SetNumberTo(6);
    // An element is selected although nodes are searched, so the empty element list below shows
    // that replace mode clears the other kind too.
    Element(0)->Select(mesh);
    Confirm();
    EXPECT_EQ(SelectedNodes(), (Numbers{3, 4, 5, 6}));
    EXPECT_EQ(SelectedElements(), Numbers{}) << "replace mode clears the selection first";
    EXPECT_EQ(mesh->GetFoundFlag(), 1);
    ASSERT_EQ(mesh->commands.size(), 1u);
    EXPECT_EQ(mesh->commands[0], (std::pair<int16_t, int32_t>{121, 0}));
    EXPECT_TRUE(driver.Alerts().empty());
    // The mask follows from the confirmed domain and is not set by the test: 80 (64 + 16) for
    // nodes here, 48 (32 + 16) for elements in the end-to-end test.
    EXPECT_EQ(LastRequest().GetKindMask(), 80);
}

TEST_F(ASearchCommandTest, ElementsByAnOverriddenParameterWithAddAndRemoveModes)
{
    // OverrideK takes the same position as Element(), not an element number. With range type 3 and
    // a bound of 5, the values 7 and 5 are found and 4.5 is not, so the bound itself counts as a
    // match.
    OverrideK(2, 7);
    OverrideK(5, 5);
    OverrideK(8, 4.5);
    ASearchRequest& r = LastRequest();
    r.SetDomain(ASearchRequest::kElements);
    AParamRequest& p = *r.GetParamRequest(0);
    p.SetOn(1);
    p.SetParameterName(String("K"));
    p.SetRangeType(3);
    p.SetFrom(5);
    r.SetSelectionMode(ASearchRequest::kAdd);
    // Element(0) does not meet the criterion. It is in the expected list only because add mode
    // keeps what was selected before.
    Element(0)->SelectItem(mesh);
    Confirm();
    EXPECT_EQ(SelectedElements(), (Numbers{Element(0)->GetNumber(), Element(2)->GetNumber(), Element(5)->GetNumber()}));
    EXPECT_EQ(mesh->commands.size(), 1u);

    // Remove: deselected, the flag set, the view left where it was.
    LastRequest().SetSelectionMode(ASearchRequest::kRemove);
    // The flag is reset by hand, so the 1 read afterwards can only come from the second search.
    // The command list is not cleared, which is why its size is still compared with 1.
    mesh->SetFoundFlag(0);
    Confirm();
    EXPECT_EQ(SelectedElements(), Numbers{Element(0)->GetNumber()});
    EXPECT_EQ(mesh->GetFoundFlag(), 1);
    EXPECT_EQ(mesh->commands.size(), 1u) << "no command 121 in remove mode";
}

TEST_F(ASearchCommandTest, NothingFoundTellsSoAndClearsTheFoundFlag)
{
    ASearchRequest& r = LastRequest();
    r.SetNumberOn(1);
    r.SetNumberRangeType(2);
    r.SetNumberFrom(1000);
    // The flag starts at 1, so the 0 below proves that an empty result writes it and does not
    // merely leave it alone.
    mesh->SetFoundFlag(1);
    // The alert comes up while Confirm is still running, so its answer has to be queued
    // beforehand.
    driver.AnswerAlert("OK");
    Confirm();
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{"No objects were found matching the criteria!"});
    EXPECT_EQ(mesh->GetFoundFlag(), 0);
    EXPECT_TRUE(mesh->commands.empty());
}

TEST_F(ASearchCommandTest, AParameterCriterionWithoutItsParameterIsMetByNoObject)
{
    // A name the layer no longer holds, and the empty name of a kind without parameters.
    for (const char* name : {"GONE", ""})
        for (int32_t is : {1, 0}) {
            AMeshSearchCommand* command = MeshSearch();
            AParamRequest& p = *command->GetRequest().GetParamRequest(1);
            p.SetOn(1);
            p.SetParameterName(String(name));
            p.SetIs(is);
            p.SetRangeType(2);
            // Add mode clears nothing, so the empty selection checked below is not the work of a
            // replace step.
            command->GetRequest().SetSelectionMode(ASearchRequest::kAdd);
            EXPECT_FALSE(command->RunSearch()) << name << " " << is;
            EXPECT_EQ(SelectedElements(), Numbers{});
            A_DELETE(command);
        }
}

TEST_F(ASearchCommandTest, ValidationRunsTheDialogAgainAndCancelKeepsTheLastRequest)
{
    // This is a copy on purpose: LastRequest returns a reference, and comparing that with itself
    // after the run would show nothing.
    const ASearchRequest before = LastRequest();
    driver.AnswerAlert("OK");
    driver.AnswerAlert("OK");
    // Each step serves one showing of the dialog. The first OK has no criterion switched on and
    // raises the first alert, the second has a range from 9 to 2 and raises the other, and the
    // third showing is cancelled. The two queued answers go to those alerts in that order.
    Run(MeshSearch(), {
                          [this] { driver.PressButton("Ok*TButton"); },
                          [this] {
                              driver.PressButton("Number*TButton");
                              // The leading backspaces erase the number already in the field,
                              // otherwise the typed digit would be added to it.
                              driver.TypeInto("NumberFrom*TField", "\b\b\b9");
                              driver.TypeInto("NumberTo*TField", "\b\b\b2");
                              driver.PressButton("Ok*TButton");
                          },
                          [this] { driver.PressButton("Cancel*TButton"); },
                      });
    EXPECT_EQ(AlertTexts(), (std::vector<std::string>{"Please select at least one selection criteria.",
                                                      "Please specify a 'To' value that is greater than the 'From' "
                                                      "value."}));
    EXPECT_TRUE(LastRequest() == before) << "Cancel after changes keeps the layer's last request";
    EXPECT_EQ(SelectedNodes(), Numbers{});
}

TEST_F(ASearchCommandTest, EqualBoundsPassTheCheckAndFindThatValue)
{
    ASearchRequest& r = LastRequest();
    r.SetDomain(ASearchRequest::kNodes);
    r.SetNumberOn(1);
    r.SetNumberFrom(7);
    // From 7 to 7 is accepted although the alert text asks for a greater 'To' value: only a 'To'
    // below 'From' is refused, and both ends of the range belong to it.
    r.SetNumberTo(7);
    Confirm();
    EXPECT_EQ(SelectedNodes(), Numbers{7});
    EXPECT_TRUE(driver.Alerts().empty());
}

TEST_F(ASearchCommandTest, ConfirmedBoundsStayBitForBit)
{
    ASearchRequest& r = LastRequest();
    r.SetDomain(ASearchRequest::kElements);
    // All three parameter rows get bounds but only the first is switched on, so the comparison
    // after the run also covers bounds of rows that are off. 0.1 and 1.0 / 3 have no exact binary
    // or short decimal form, so a bound read back from rounded field text could come out
    // different.
    for (int32_t i = 0; i < 3; ++i) {
        r.GetParamRequest(i)->SetParameterName(String("K"));
        r.GetParamRequest(i)->SetFrom(i == 1 ? 0.1 : 5712345.12);
        r.GetParamRequest(i)->SetTo(i == 1 ? 1.0 / 3 : 5712345.13);
    }
    r.GetParamRequest(0)->SetOn(1);
    // The value equals the lower bound exactly. The two bounds are only 0.01 apart, and in single
    // precision, where neighbouring values of this size lie 0.5 apart, both would collapse to
    // 5712345, so the search has to keep double precision throughout.
    OverrideK(4, 5712345.12);
    Confirm();
    for (int32_t i = 0; i < 3; ++i) {
        // The comparison is exact equality, not a tolerance, because the bounds have to come
        // through the dialog unchanged.
        EXPECT_EQ(LastRequest().GetParamRequest(i)->GetFrom(), i == 1 ? 0.1 : 5712345.12) << i;
        EXPECT_EQ(LastRequest().GetParamRequest(i)->GetTo(), i == 1 ? 1.0 / 3 : 5712345.13) << i;
    }
    EXPECT_EQ(SelectedElements(), Numbers{Element(4)->GetNumber()});
}

TEST_F(ASearchCommandTest, TheMeshDialogShowsItsPanelsAndSwitchingKindRefillsTheParameterLists)
{
    ASearchRequest& r = LastRequest();
    r.SetDomain(7); // no such domain: searched as elements
    r.SetNumberRangeType(2);
    // 9 stands for a match kind the list has no entry for, which the dialog shows as no choice at
    // all.
    r.SetNameMatch(9);
    r.SetSelectionMode(ASearchRequest::kAdd);
    std::string elementLabel;
    std::string nodeLabel;
    // The whole check runs as one step while the dialog is up. The two labels are captured by
    // reference because they can only be read there, and they are compared with the layer's names
    // after the dialog has gone.
    Run(MeshSearch(), {[&] {
            EXPECT_TRUE(Shown("SearchFor*CBox"));
            EXPECT_EQ(driver.Label("SearchFor*CBox"), "Element") << "an unknown domain is searched as elements";
            EXPECT_TRUE(Shown("That*TArea"));
            EXPECT_TRUE(Shown("Name*Panel"));
            EXPECT_FALSE(Shown("SearchFor*TArea"));
            EXPECT_FALSE(Shown("Number2*Panel"));
            EXPECT_FALSE(Shown("Contour*Panel"));
            EXPECT_TRUE(Shown("Parameters*Panel"));
            EXPECT_FALSE(Shown("NoParams*Panel"));
            EXPECT_FALSE(Shown("NumberTo*TField")) << "To only for range type 0";
            EXPECT_FALSE(Shown("NumberTo*TArea"));
            // Only the number row was given range type 2, so this row still shows its 'To' field.
            // Choosing "at least" further down hides it, which shows that each row follows its own
            // range type.
            EXPECT_TRUE(Shown("Param1To*TField"));
            EXPECT_EQ(driver.Label("Number*TButton"), "Number");
            EXPECT_EQ(driver.State("NameMatch*CBox"), -1) << "no entry for an unknown match kind";
            EXPECT_EQ(driver.State("AddSel*TButton"), 1);
            EXPECT_EQ(driver.State("ReplaceSel*TButton") + driver.State("RemoveSel*TButton"), 0);
            elementLabel = driver.Label("Param1Label*CBox");
            driver.ChooseComboElement("RangeType1*CBox", "at least");
            driver.ChooseComboElement("SearchFor*CBox", "Node");
            // The effects of a menu choice are read only after the pending work has run. The
            // parameter list read next should already belong to nodes.
            driver.RunUntilIdle();
            EXPECT_FALSE(Shown("Param1To*TField"));
            nodeLabel = driver.Label("Param1Label*CBox");
            driver.PressButton("Name*TButton");
            driver.TypeInto("Name*TField", "ab");
            driver.ChooseComboElement("NameMatch*CBox", "end with");
            driver.ChooseComboElement("Icons*CBox", "No icon");
            driver.PressButton("Cancel*TButton");
        }});
    // The first entries are the first parameters of each kind, in the layer's order.
    EXPECT_EQ(elementLabel, Std(mesh->GetInfo()->GetParameterName(48, 0)));
    EXPECT_EQ(nodeLabel, Std(mesh->GetInfo()->GetParameterName(80, 0)));
    EXPECT_NE(elementLabel, nodeLabel);
}

TEST_F(ASearchCommandTest, TheDialogStoresTheNameUpperCasedAndTheIconEntries)
{
    // The dialog is opened by hand and not through Run, so that StoreToRequest can be called
    // several times between changes. The test therefore also closes the dialog and deletes the
    // command itself.
    ASearchCommand* command = MeshSearch();
    ASearchRequest& request = command->GetRequest();
    request.SetIcon(3);
    request.SetNameMatch(9);
    ASearchDialog* dialog = command->ShowDialog(mesh);
    dialog->Open();
    dialog->Show();
    // Entries count from 0 and icons from 1, so icon 3 is entry 2. Entry 10 is the separator and
    // entry 11 is "No icon".
    EXPECT_EQ(driver.State("Icons*CBox"), 2);
    auto* icons = dynamic_cast<ACBoxView*>(dialog->FindWidget(String("Icons*CBox")));
    ASSERT_NE(icons, nullptr);
    MENU_Obj menu = icons->GetMenu();
    ASSERT_EQ(MENU_GetNumItems(menu), ASearchDialog::kIconEntries);
    for (int32_t i = 0; i < ASearchDialog::kIconEntries; ++i) {
        // This moves the menu's current item, which the two MENU_Cur calls below then read, so it
        // has to come first in each pass.
        MENU_GoIndex(menu, i);
        EXPECT_EQ(MENU_CurIsSeparator(menu), i == 10) << i;
        if (i != 10) {
            EXPECT_EQ(MENU_CurGetLabel(menu), i == 11 ? std::string("No icon") : "Icon " + std::to_string(i + 1));
        }
    }
    EXPECT_EQ(driver.State("NameMatch*CBox"), -1);
    driver.TypeInto("Name*TField", "aB1x");
    driver.ChooseComboElement("Icons*CBox", "No icon");
    driver.RunUntilIdle();
    dialog->StoreToRequest();
    EXPECT_EQ(Std(request.GetNameText()), "AB1X");
    // The stored number is the icon's, not the entry's: "No icon" at entry 11 stores 0, and "Icon
    // 10" at entry 9 stores 10 below.
    EXPECT_EQ(request.GetIcon(), 0);
    EXPECT_EQ(request.GetNameMatch(), 9) << "a list without the stored entry stores it back";
    driver.ChooseComboElement("Icons*CBox", "Icon 10");
    driver.RunUntilIdle();
    dialog->StoreToRequest();
    EXPECT_EQ(request.GetIcon(), 10);
    dialog->Close(false);
    A_DELETE(command);
}

TEST_F(ASearchCommandTest, CtrlCKeepsWhatWasFoundSoFarAndAFailedComputationComparesByItsNumber)
{
    auto* trip = A_NEW TripFunCx;
    mesh->AddContext(trip);
    // The parameter is registered under 32, one of the two bits in the element mask 48, so its
    // Trip() expression is computed for elements during the scan.
    Parameter(32, "T", "Trip()");
    ASearchRequest& r = LastRequest();
    AParamRequest& p = *r.GetParamRequest(0);
    p.SetOn(1);
    p.SetParameterName(String("T"));
    // Range type 1 asks for the bound itself. Every element computes 1, so each one reached before
    // the break is a match.
    p.SetRangeType(1);
    p.SetFrom(1);
    // The element that asks to break is the last one found.
    trip->trigger = 4;
    Confirm();
    // Elements 5 to 12 would match as well, but the scan stops after element 4. What was found up
    // to then is still selected and the flag is still set.
    EXPECT_EQ(SelectedElements(), (Numbers{1, 2, 3, 4}));
    EXPECT_EQ(mesh->GetFoundFlag(), 1);

    // A computation that fails compares by its number and fails nothing.
    trip->fail = true;
    trip->trigger = 2;
    Confirm();
    // Element 2 is missing because the number left by its failed computation is not 1. The other
    // eleven are found, so the failure did not end the scan, and neither is there a break this
    // time, since the failure is raised before the request.
    EXPECT_EQ(SelectedElements(), (Numbers{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// A node whose name cannot be read raises a failure.
class FailingNode : public AGraphicNode {
public:
    using AGraphicNode::AGraphicNode;
    String GetName() const override { ERR_Fail("unreadable name"); }
};

TEST_F(ASearchCommandTest, AFailureInTheScanClosesTheProgressDialogAndGoesOn)
{
    auto* failing = A_NEW FailingNode(APoint(50, 0));
    // The failing node comes into the mesh as a corner of a new triangle on two existing nodes.
    mesh->GetMesh().AddElement(A_NEW AGraphicElement(nodes[3], failing, nodes[7]));
    ASearchRequest& r = LastRequest();
    r.SetDomain(ASearchRequest::kNodes);
    // The name criterion makes the scan ask each node for its name, which is what reaches the
    // failing GetName.
    r.SetNameOn(1);
    // This selection has to be gone afterwards: replace mode clears before the scan starts, so a
    // failure in the middle leaves nothing selected and does not restore the old selection.
    Node(0)->Select(mesh);
    // Windows are counted before and after because a failure that passes through the scan must
    // still close both the search dialog and the progress dialog.
    const size_t windows = driver.OpenWindows().size();
    bool failed = false;
    ERR_FRAME(frame, "ASearchCommandTest") {
        Confirm();
    }
    ERR_ON_FAILURE(frame) {
        failed = true;
        // Recovering ends the failure here, so the checks below run normally. The variable set
        // just before is the only sign that it got this far.
        ERR_Recover(&frame);
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(driver.OpenWindows().size(), windows) << "neither dialog is left open";
    EXPECT_EQ(SelectedNodes(), Numbers{}) << "the replace mode cleared, nothing was applied";
    EXPECT_EQ(mesh->GetFoundFlag(), 0);
}

// The scan's frame of a kind that ends the failure there instead of passing it on.
class FailureEndingSearch : public AMeshSearchCommand {
public:
    using AMeshSearchCommand::AMeshSearchCommand;
    bool EndsScanFailure() override { return true; }
};

TEST_F(ASearchCommandTest, AFailureEndedInTheScansFrameCountsAsNothingFound)
{
    auto* failing = A_NEW FailingNode(APoint(50, 0));
    mesh->GetMesh().AddElement(A_NEW AGraphicElement(nodes[3], failing, nodes[7]));
    ASearchRequest& r = LastRequest();
    r.SetDomain(ASearchRequest::kNodes);
    r.SetNameOn(1);
    // With the flag at 1 beforehand, the 0 at the end shows that a failure ended in the scan's
    // frame takes the same path as an empty result, alert included.
    mesh->SetFoundFlag(1);
    const size_t windows = driver.OpenWindows().size();
    bool failed = false;
    driver.AnswerAlert("OK");
    ERR_FRAME(frame, "ASearchCommandTest") {
        // Confirm builds a plain mesh search, so the subclass is run directly with its own OK
        // press.
        Run(A_NEW FailureEndingSearch(120, mesh, &mesh->GetMesh()), {[this] { driver.PressButton("Ok*TButton"); }});
    }
    ERR_ON_FAILURE(frame) {
        failed = true;
        ERR_Recover(&frame);
    }
    EXPECT_FALSE(failed) << "the frame ended the failure";
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{"No objects were found matching the criteria!"});
    EXPECT_EQ(driver.OpenWindows().size(), windows) << "the progress dialog is closed";
    EXPECT_EQ(mesh->GetFoundFlag(), 0);
    EXPECT_TRUE(mesh->commands.empty()) << "nothing is brought into view";
}

TEST_F(ASearchCommandTest, SelectingAHundredThousandFoundElementsIsOneRedraw)
{
    auto* big = A_NEW SearchMeshLayer(nullptr, root, AScreenPoint{}, String("Big"), &manager);
    const int side = 225; // 2 * 224 * 224 = 100,352 elements
    std::vector<AGraphicNode*> grid;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            grid.push_back(A_NEW AGraphicNode(APoint(c, r)));
    // The elements are gathered first and added in one call, not one by one.
    YBlock<AElement*> made;
    for (int r = 0; r + 1 < side; ++r)
        for (int c = 0; c + 1 < side; ++c) {
            // Node (c, r) is at r * side + c, so a + 1 is the next column and a + side the next
            // row. For r = 1 and c = 2 that is 227, with the opposite corner at 453. Both
            // triangles of a square share the diagonal between those two.
            const int a = r * side + c;
            made.InsertAt(A_NEW AGraphicElement(grid[a], grid[a + 1], grid[a + side + 1]), -1);
            made.InsertAt(A_NEW AGraphicElement(grid[a], grid[a + side + 1], grid[a + side]), -1);
        }
    big->GetMesh().AddElements(made);
    root->InheritFromParent();
    // Found first, then found again in replace mode: the earlier selection cleared as well.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        AMeshSearchCommand command(120, big, &big->GetMesh());
        ASearchRequest& r = command.GetRequest();
        r.SetDomain(ASearchRequest::kElements);
        r.SetNumberOn(1);
        // The first pass covers 1 to 100000 and the second 2 to 100001, within the 100,352
        // elements. Both find 100,000, but the second has to drop element 1 and take in 100001, so
        // clearing and selecting together must still give one redraw.
        r.SetNumberFrom(pass + 1);
        r.SetNumberTo(pass + 100000);
        // Without this the rectangles from building the layer or from the earlier pass would be
        // counted too.
        big->invalidated.clear();
        ASSERT_TRUE(command.RunSearch());
        EXPECT_EQ(big->GetMesh().SelectedElementCount(), 100000);
        EXPECT_EQ(big->invalidated.size(), 1u);
    }
    // The one redraw covers the first and the last found element.
    AScreenRect first, last;
    big->GetMesh().GraphicElementAt(1)->GetBounds(big, &first);
    big->GetMesh().GraphicElementAt(100000)->GetBounds(big, &last);
    AScreenRect16 a, b;
    big->LogicalToToolkitRect(first, &a);
    big->LogicalToToolkitRect(last, &b);
    // The list was cleared at the start of each pass, so this is the rectangle of the second one.
    // It only has to contain both elements' bounds, since the exact size of the redrawn area is
    // not fixed here.
    const AScreenRect16 all = big->invalidated.front();
    for (const AScreenRect16& e : {a, b}) {
        EXPECT_LE(all.x, e.x);
        EXPECT_LE(all.y, e.y);
        EXPECT_GE(all.x + all.width, e.x + e.width);
        EXPECT_GE(all.y + all.height, e.y + e.height);
    }
}

TEST_F(ASearchCommandTest, BoundaryAndIconTestsOfNodesAndElements)
{
    AGraphicMesh& drawn = mesh->GetMesh();
    drawn.SetNodeIcon(Node(5), 4);
    drawn.SetElementIcon(Element(7), 10);
    Numbers boundaryNodes, innerNodes, boundaryElements, innerElements;
    // The expected lists come from asking each node and element directly, so the search is
    // compared with IsOnBoundary itself and not with hand-written numbers.
    for (int32_t i = 0; i < drawn.NodeCount(); ++i)
        (Node(i)->IsOnBoundary() ? boundaryNodes : innerNodes).push_back(Node(i)->GetNumber());
    for (int32_t i = 0; i < drawn.ElementCount(); ++i)
        (Element(i)->IsOnBoundary() ? boundaryElements : innerElements).push_back(Element(i)->GetNumber());
    ASSERT_EQ(innerNodes.size(), 2u) << "the 4 x 3 nodes have two inside";
    // Every element of so small a mesh touches its boundary.
    Numbers allNodesButSix;
    for (int32_t n = 1; n <= 12; ++n)
        if (n != Node(5)->GetNumber())
            allNodesButSix.push_back(n);
    struct Case {
        int32_t domain;
        bool boundary;
        int32_t is;
        int16_t icon;
        Numbers found;
    };
    // Domain 1 is nodes and 0 is elements, and an is value of 0 asks for the opposite. The inner
    // elements make a case with an empty result.
    const Case cases[] = {
        {1, true, 1, 0, boundaryNodes},
        {1, true, 0, 0, innerNodes},
        {0, true, 1, 0, boundaryElements},
        {0, true, 0, 0, innerElements},
        {1, false, 1, 4, {Node(5)->GetNumber()}},
        {1, false, 0, 4, allNodesButSix},
        {0, false, 1, 10, {Element(7)->GetNumber()}},
    };
    for (const Case& c : cases) {
        AMeshSearchCommand* command = MeshSearch();
        ASearchRequest& r = command->GetRequest();
        r.SetDomain(c.domain);
        // Just one of the two criteria is switched on per case. The icon number set below is then
        // without effect in the boundary cases, where the icon criterion stays off.
        c.boundary ? r.SetBoundaryOn(1) : r.SetIconOn(1);
        c.boundary ? r.SetBoundaryIs(c.is) : r.SetIconIs(c.is);
        r.SetIcon(c.icon);
        // The contour kind is no mesh criterion: on, it is ignored.
        r.SetContourOn(1);
        r.SetContourKind(2);
        // Parts selected by the previous case are cleared first, so each comparison starts from an
        // empty selection.
        drawn.DeselectAllParts(mesh, 0);
        command->RunSearch();
        A_DELETE(command);
        if (c.domain == 1)
            EXPECT_EQ(SelectedNodes(), c.found) << c.boundary << c.is;
        else
            EXPECT_EQ(SelectedElements(), c.found) << c.boundary << c.is;
    }
}

TEST_F(ASearchCommandTest, TheConfirmedRequestSurvivesSaveAndReopen)
{
    ASearchRequest& r = LastRequest();
    r.SetDomain(ASearchRequest::kNodes);
    r.SetNumberOn(1);
    r.SetNumberRangeType(1);
    r.SetNumberFrom(4);
    // These bounds belong to a parameter row that is switched off, and they must still come back
    // exactly, both from the dialog and from the stream.
    r.GetParamRequest(0)->SetFrom(5712345.12);
    r.GetParamRequest(0)->SetTo(0.1);
    driver.AnswerAlert("OK");
    Confirm({[this] {
        driver.PressButton("Name*TButton");
        driver.TypeInto("Name*TField", "well");
        driver.PressButton("RemoveSel*TButton");
    }});
    EXPECT_EQ(Std(LastRequest().GetNameText()), "WELL");
    EXPECT_EQ(LastRequest().GetSelectionMode(), ASearchRequest::kRemove);
    MemoryStream out;
    // Both streams are given the format before use, because the request is written and read back
    // under the same settings.
    SetFormat(out);
    LastRequest().Write(out);
    MemoryStream in(out.Bytes());
    SetFormat(in);
    ASearchRequest reopened;
    reopened.Read(in);
    EXPECT_TRUE(reopened == LastRequest());
    EXPECT_EQ(reopened.GetParamRequest(0)->GetFrom(), 5712345.12);
    EXPECT_EQ(reopened.GetParamRequest(0)->GetTo(), 0.1);
}

TEST_F(ASearchCommandTest, GridBlocksByBoundaryIconAndAnOverriddenParameter)
{
    AGraphicGrid* grid = MakeGrid(0, 0, 40, 30, 0, 10, 10);
    auto* head = A_NEW AExpression(layer);
    head->SetText(String("7"));
    layer->AddParameter(128, String("Head"), String("m"), ARealType::Instance(), head);
    grid->AddParameterKey(head);
    // Every other block keeps the expression's 7, and this override gives one block 3. The index
    // takes the row first while the result pairs put the column first, so row 1, column 2 is
    // expected as {2, 1}.
    grid->GetCellValues().SetValue(AOverrideValues::KeyOf(head), ABlockIndex(1, 2).ToKey(), GeneralValue(3.0));
    grid->SetBlockIcon(ABlockId(3, 4), 5);
    // Runs one grid search without a dialog and returns the selected blocks as column and row
    // pairs. Domain and mask are set by hand, 144 including the 128 under which the parameter was
    // added. The default replace mode clears the blocks of the call before.
    auto blocks = [&](const std::function<void(ASearchRequest&)>& criteria) {
        auto* command = A_NEW AGridSearchCommand(120, layer, layer);
        command->GetRequest().SetDomain(ASearchRequest::kBlocks);
        command->GetRequest().SetKindMask(144);
        criteria(command->GetRequest());
        command->RunSearch();
        A_DELETE(command);
        std::vector<std::pair<int32_t, int32_t>> selected;
        // Columns run in the outer loop, and the expected lists are built in the same order
        // because vectors are compared element by element.
        for (int32_t c = 1; c <= grid->GetColumnCount(); ++c)
            for (int32_t row = 1; row <= grid->GetRowCount(); ++row)
                if (grid->IsBlockSelected(ABlockId(row, c)))
                    selected.emplace_back(c, row);
        return selected;
    };
    using Blocks = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(blocks([](ASearchRequest& r) {
                  r.GetParamRequest(0)->SetOn(1);
                  r.GetParamRequest(0)->SetParameterName(String("Head"));
                  // With a bound of 3, range type 5 takes the block holding 3 and leaves those
                  // holding 7.
                  r.GetParamRequest(0)->SetRangeType(5);
                  r.GetParamRequest(0)->SetFrom(3);
                  r.SetNameOn(1); // blocks have no name: ignored
                  r.SetNameText(String("X"));
              }),
              (Blocks{{2, 1}}));
    EXPECT_EQ(blocks([](ASearchRequest& r) {
                  r.SetIconOn(1);
                  r.SetIcon(5);
              }),
              (Blocks{{4, 3}}));
    Blocks inner;
    for (int32_t c = 1; c <= grid->GetColumnCount(); ++c)
        for (int32_t row = 1; row <= grid->GetRowCount(); ++row)
            if (!grid->IsBoundaryBlock(ABlockId(row, c)))
                inner.emplace_back(c, row);
    ASSERT_FALSE(inner.empty());
    EXPECT_EQ(blocks([](ASearchRequest& r) {
                  r.SetBoundaryOn(1);
                  r.SetBoundaryIs(0);
              }),
              inner);
}

// As command 120 will post it: nodes by a typed number range, then elements by a
// parameter overridden on some of them, the first found element brought into view.
TEST_F(ASearchCommandTest, EndToEndNodesByNumberThenElementsByAnOverriddenParameter)
{
    Run(MeshSearch(), {[this] {
            driver.ChooseComboElement("SearchFor*CBox", "Node");
            driver.PressButton("Number*TButton");
            driver.TypeInto("NumberFrom*TField", "\b\b\b2");
            driver.TypeInto("NumberTo*TField", "\b\b\b5");
            driver.PressButton("Ok*TButton");
        }});
    EXPECT_EQ(SelectedNodes(), (Numbers{2, 3, 4, 5}));
    OverrideK(3, 8);
    OverrideK(9, 6);
    Run(MeshSearch(), {[this] {
            EXPECT_EQ(driver.Label("SearchFor*CBox"), "Node") << "the last request comes back";
            driver.ChooseComboElement("SearchFor*CBox", "Element");
            // The number criterion came back switched on from the first search, so this press
            // turns it off. Left on, the range 2 to 5 would narrow the elements as well.
            driver.PressButton("Number*TButton");
            driver.PressButton("Param1*TButton");
            driver.ChooseComboElement("Param1Label*CBox", "K");
            driver.ChooseComboElement("RangeType1*CBox", "at least");
            driver.TypeInto("Param1From*TField", "\b\b\b5");
            driver.PressButton("Ok*TButton");
        }});
    EXPECT_EQ(SelectedElements(), (Numbers{Element(3)->GetNumber(), Element(9)->GetNumber()}));
    // Each of the two searches that found something posted one command, so the second entry
    // belongs to the element search.
    ASSERT_EQ(mesh->commands.size(), 2u);
    EXPECT_EQ(mesh->commands[1], (std::pair<int16_t, int32_t>{121, 0}));
    EXPECT_EQ(mesh->GetFoundFlag(), 1);
    EXPECT_EQ(LastRequest().GetKindMask(), 48);
    EXPECT_EQ(LastRequest().GetNumberOn(), 0);
}

TEST_F(ASearchCommandTest, TheGridSearchLocksTheGridAndSelectsBlocksByColumnAndRow)
{
    AGraphicGrid* grid = MakeGrid(0, 0, 40, 30, 0, 10, 10);
    ASSERT_FALSE(grid->IsLocked());
    ASearchRequest& r = LastRequest(layer);
    r.SetNumberOn(1);
    r.SetNumberFrom(2);
    r.SetNumberTo(3);
    // The second number is the row. Range type 1 with 2 means row 2, and the is value of 0 turns
    // that round, so every row but 2 qualifies. Together with the column range, both conditions
    // have to hold.
    r.SetSecondNumberOn(1);
    r.SetSecondNumberIs(0);
    r.SetSecondNumberRangeType(1);
    r.SetSecondNumberFrom(2);
    Run(A_NEW AGridSearchCommand(120, layer, layer), {[&] {
            EXPECT_TRUE(Shown("SearchFor*TArea"));
            EXPECT_TRUE(Shown("Number2*Panel"));
            EXPECT_FALSE(Shown("Name*Panel"));
            EXPECT_FALSE(Shown("SearchFor*CBox"));
            EXPECT_EQ(driver.Label("Number*TButton"), "Column");
            EXPECT_EQ(driver.Label("Number2*TButton"), "Row");
            driver.PressButton("Ok*TButton");
        }});
    // The grid was checked to be unlocked before the run, so the lock is the search's doing.
    EXPECT_TRUE(grid->IsLocked());
    std::vector<std::pair<int32_t, int32_t>> selected;
    for (int32_t c = 1; c <= grid->GetColumnCount(); ++c)
        for (int32_t row = 1; row <= grid->GetRowCount(); ++row)
            if (grid->IsBlockSelected(ABlockId(row, c)))
                selected.emplace_back(c, row);
    std::vector<std::pair<int32_t, int32_t>> expected;
    for (int32_t c = 2; c <= 3; ++c)
        for (int32_t row = 1; row <= grid->GetRowCount(); ++row)
            if (row != 2)
                expected.emplace_back(c, row);
    EXPECT_EQ(selected, expected);
    EXPECT_EQ(layer->GetFoundFlag(), 1);
    // The test never set a domain, so the grid command itself puts blocks into the request.
    EXPECT_EQ(LastRequest(layer).GetDomain(), ASearchRequest::kBlocks);
}

} // namespace
