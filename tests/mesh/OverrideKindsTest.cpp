// The three item kinds of the override tables together, and the contour
// table's editing through the "Name" field of the information dialog.
#include <gtest/gtest.h>

#include "../platform/WidgetFixture.h"
#include "ACntrOverrideValues.h"
#include "ADialogBox.h"
#include "AElemOverrideValues.h"
#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "AGraphicContour.h"
#include "AItemValuesDialog.h"
#include "ANodeOverrideValues.h"

namespace {

const char* const kDialog = R"(module Info
  window dInfo
    box 0 0 300 100
    label "Info"
    modal
    object TField Name*TField
      box 10 10 200 20
    end
  end
end
)";

// Shows what the table put into "Name", then types a new name and confirms.
class NameDialog : public ADialogBox, public AItemValuesDialog {
public:
    NameDialog() : ADialogBox(nullptr, 0, String("Info"), String("dInfo")) { Open(); }
    void ShowValueRows(AValueRowList&) override {}
    void TakeValueRows(AValueRowList&) override {}
    int32_t RunModal() override
    {
        GetTextField(String("Name"), &shown);
        SetTextField(String("Name"), String("Renamed"));
        return 1;
    }
    String shown;
};

class OverrideKindsTest : public WidgetFixture {};

} // namespace

TEST_F(OverrideKindsTest, ContourNodeAndElementTablesAndTheContourName)
{
    ACntrOverrideValues contours;
    ANodeOverrideValues nodes;
    AElemOverrideValues elements;
    EXPECT_EQ(contours.GetItemKind(), 0);
    EXPECT_EQ(nodes.GetItemKind(), 1);
    EXPECT_EQ(elements.GetItemKind(), 2);

    Load(kDialog);
    AGraphicContour contour(APoint(1, 2));
    contour.SetName(String("Old"));
    auto* dialog = A_NEW NameDialog;
    // No parameter value changes: the name alone is taken.
    EXPECT_NE(contours.EditContourValues(*dialog, &contour, APoint(1, 2)), 0);
    EXPECT_EQ(std::string(dialog->shown.CStr()), "Old");
    EXPECT_EQ(std::string(contour.GetName().CStr()), "Renamed");
    dialog->Close(false);
}
