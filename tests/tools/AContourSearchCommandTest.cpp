// The contour search: names, icons, parameters and contour kinds of an information
// layer's family, criteria the kind does not list ignored, and its dialog.
#include "AContourSearchCommand.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "AParamRequest.h"

#include "SearchWorld.h"

namespace {

using Names = std::vector<std::string>;

// Compares by name which contours a search selects in one information layer's family. SetUp adds
// four: Abc and XAB closed, abx open, A a single point; XAB also has icon 3 and its own Head.
// Search deselects them all, lets the case fill the command's request, runs it and reads the
// selection back from the contours. The last test takes the same command through its dialog
// instead.
class AContourSearchCommandTest : public SearchWorld {
protected:
    void SetUp() override
    {
        SearchWorld::SetUp();
        // A fatal assertion only leaves the base SetUp, not this one; without the check the code
        // below would build on an unfinished world.
        if (::testing::Test::HasFatalFailure())
            return;
        info = A_NEW ALayer(nullptr, root, AScreenPoint{}, String("Information"), &manager);
        family = A_NEW AGraphicContourFamily(info);
        head = A_NEW AExpression(info);
        head->SetText(String("4"));
        info->AddParameter(16, String("Head"), String("m"), ARealType::Instance(), head);
        // The expression object itself is the key under which the family stores a contour's own
        // value, as the override below does.
        family->AddParameterKey(head);
        Add("Abc", {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
        Add("abx", {{20, 0}, {30, 0}});
        Add("A", {{40, 0}});
        AGraphicContour* xab = Add("XAB", {{50, 0}, {60, 0}, {60, 10}, {50, 0}});
        family->SetContourIcon(xab, 3);
        // XAB answers 9 while the others fall back to the layer's 4, so a lower limit of 5 tells
        // them apart.
        family->SetOverrideValue(head, xab, GeneralValue(9.0));
        root->InheritFromParent();
    }
    void TearDown() override
    {
        // Deleted before the base tears down, while the layer it was built on still exists.
        A_DELETE(family);
        SearchWorld::TearDown();
    }
    AGraphicContour* Add(const char* name, std::vector<APoint> points)
    {
        APointList list;
        for (const APoint& p : points)
            list.Append(p);
        AGraphicContour* contour = family->CreateContour(nullptr, list);
        contour->SetName(String(name));
        family->AddContour(contour);
        return contour;
    }
    Names Search(const std::function<void(ASearchRequest&)>& criteria)
    {
        // The selection lives on the contours and outlasts the command, so what the previous case
        // found must be cleared first.
        for (int32_t i = 0; i < family->ContourCount(); ++i)
            family->GraphicContourAt(i)->Deselect(info);
        auto* command = A_NEW AContourSearchCommand(120, info, family);
        criteria(command->GetRequest());
        command->RunSearch();
        A_DELETE(command);
        Names found;
        // Names come out in the order SetUp added them, and the expected lists must follow that
        // order.
        for (int32_t i = 0; i < family->ContourCount(); ++i)
            if (family->GraphicContourAt(i)->IsSelected())
                found.push_back(Std(family->GraphicContourAt(i)->GetName()));
        return found;
    }

    ALayer* info = nullptr;
    AGraphicContourFamily* family = nullptr;
    AExpression* head = nullptr;
};

TEST_F(AContourSearchCommandTest, ContoursMatchByKindNameIconAndParameter)
{
    struct Case {
        const char* what;
        std::function<void(ASearchRequest&)> criteria;
        Names found;
    };
    const Case cases[] = {
        {"closed", [](ASearchRequest& r) { r.SetContourOn(1); }, {"Abc", "XAB"}},
        {"open",
         [](ASearchRequest& r) {
             // Kind 1 asks for open contours and 2 for single points. The case above leaves the
             // kind unset and gets the closed ones.
             r.SetContourOn(1);
             r.SetContourKind(1);
         },
         {"abx"}},
        {"one point",
         [](ASearchRequest& r) {
             r.SetContourOn(1);
             r.SetContourKind(2);
         },
         {"A"}},
        {"not closed",
         [](ASearchRequest& r) {
             r.SetContourOn(1);
             // Turns the condition round: everything but Abc and XAB, the single point included.
             r.SetContourIs(0);
         },
         {"abx", "A"}},
        {"begins with AB",
         [](ASearchRequest& r) {
             r.SetNameOn(1);
             // Match 2 compares the beginning and ignores case, so "AB" finds Abc and abx but not
             // XAB.
             r.SetNameMatch(2);
             r.SetNameText(String("AB"));
         },
         {"Abc", "abx"}},
        {"icon 3",
         [](ASearchRequest& r) {
             r.SetIconOn(1);
             r.SetIcon(3);
         },
         {"XAB"}},
        {"no icon",
         [](ASearchRequest& r) {
             r.SetIconOn(1);
             // Zero stands for contours without an icon, not for any icon.
             r.SetIcon(0);
         },
         {"Abc", "abx", "A"}},
        {"Head at least 5",
         [](ASearchRequest& r) {
             r.GetParamRequest(2)->SetOn(1);
             r.GetParamRequest(2)->SetParameterName(String("Head"));
             // Range type 3 uses only the lower limit: 9 passes 5, the layer-wide 4 does not.
             r.GetParamRequest(2)->SetRangeType(3);
             r.GetParamRequest(2)->SetFrom(5);
         },
         {"XAB"}},
        {"boundary and numbers ignored",
         [](ASearchRequest& r) {
             r.SetNameOn(1);
             // Match 3 compares the end, which only XAB meets. Had the boundary or the limits of
             // 100 counted, nothing would be found.
             r.SetNameMatch(3);
             r.SetNameText(String("AB"));
             r.SetBoundaryOn(1);
             r.SetNumberOn(1);
             r.SetNumberFrom(100);
             r.SetSecondNumberOn(1);
             r.SetSecondNumberFrom(100);
         },
         {"XAB"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Search(c.criteria), c.found) << c.what;
}

TEST_F(AContourSearchCommandTest, TheDialogShowsTheContourPanelsAndTheLayerWideParameters)
{
    // Set before the command exists, because the script enters no criterion and only presses Ok.
    info->GetInfo()->GetSearchRequest()->SetContourOn(1);
    std::string label;
    Run(A_NEW AContourSearchCommand(120, info, family), {[&] {
            EXPECT_TRUE(Shown("SearchFor*TArea"));
            EXPECT_TRUE(Shown("Name*Panel"));
            EXPECT_TRUE(Shown("Contour*Panel"));
            EXPECT_FALSE(Shown("SearchFor*CBox"));
            EXPECT_FALSE(Shown("That*TArea"));
            EXPECT_FALSE(Shown("Number2*Panel"));
            EXPECT_EQ(driver.Label("SearchFor*TArea"), "Contour");
            // Copied out while the dialog is open; the check on it comes after Run has returned.
            label = driver.Label("Param1Label*CBox");
            driver.PressButton("Ok*TButton");
        }});
    EXPECT_EQ(label, "Head");
    EXPECT_EQ(info->GetInfo()->GetSearchRequest()->GetDomain(), ASearchRequest::kContours);
    // The same 16 under which SetUp registered Head, which is why that parameter is offered.
    EXPECT_EQ(info->GetInfo()->GetSearchRequest()->GetKindMask(), 16);
    EXPECT_EQ(info->GetFoundFlag(), 1);
}

} // namespace
