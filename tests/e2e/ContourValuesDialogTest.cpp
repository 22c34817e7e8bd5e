// A contour's values dialog through the real application: opened by a double
// click with the arrow tool and by "Contours Info...", what it shows of the
// contour, and the name, icon and value an accepted dialog stores (the entry
// for no icon removes the icon; Cancel stores nothing).
#include <string>
#include <vector>

#include "AContourLayer.h"
#include "AExpression.h"
#include "AIntegerType.h"
#include "ALayerInfo.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "ALayerManager.h"
#include "AMenuBarManager.h"
#include "AParamDataList.h"
#include "AToolManager.h"
#include "ApplicationFixture.h"
#include "CommandNumbers.h"
#include "WIN.h"

namespace {

// Copies by pointer and length, so the text need not end in a null character.
std::string Std(const String& text)
{
    return std::string(text.Data(), size_t(text.Length()));
}

class ContourValuesDialog : public ApplicationFixture {
protected:
    // Looks the layer up by name on each call, so no pointer to it is kept between steps. It
    // answers null when no layer has that name or the one that has it is not an AContourLayer; the
    // helpers below use the result unchecked, so the front document must have such a layer.
    AContourLayer* Density()
    {
        ALayerManager* layers = Front()->GetLayerManager();
        for (int32_t i = 0; i < layers->GetLayerCount(); ++i)
            if (layers->GetLayer(i)->GetName() == String("Density"))
                return dynamic_cast<AContourLayer*>(layers->GetLayer(i));
        return nullptr;
    }
    void UseDensity() { Front()->GetLayerManager()->SetCurrentLayer(Density()); }
    // The layer's point under a window point; the layer counts from its widget's corner.
    AScreenPoint Logical(int16_t x, int16_t y)
    {
        // The widget's corner is taken off the window point before the conversion: with the widget
        // at (40, 100), the window point (150, 150) is passed on as (110, 50).
        RES_Box box;
        RES_QueryBox(Density()->GetToolkitWidget(), &box);
        AScreenPoint point;
        Density()->ToolkitToLogical(AScreenPoint16{int16_t(x - box.x), int16_t(y - box.y)}, &point);
        return point;
    }
    APoint World(int16_t x, int16_t y) { return Density()->ScreenToWorld(Logical(x, y)); }
    // A closed square given by its corners in window points.
    AGraphicContour* AddSquare(int16_t x, int16_t y, int16_t size, const char* name)
    {
        // The first corner is repeated at the end to close the outline. For (150, 150) and size 40
        // the points are (150, 150), (190, 150), (190, 190), (150, 190) and (150, 150); the dialog
        // is expected to count 4 vertices, not 5.
        APointList points;
        for (auto [px, py] : {std::pair{x, y},
                              {int16_t(x + size), y},
                              {int16_t(x + size), int16_t(y + size)},
                              {x, int16_t(y + size)},
                              {x, y}})
            points.Append(World(px, py));
        AGraphicContour* contour = Density()->CreateContour(points);
        contour->SetName(String(name));
        Density()->AddContour(contour);
        return contour;
    }
    // Two calls in a row at one point, within one step, make the double click that the tests use
    // to open the dialog.
    void Click(int16_t x, int16_t y)
    {
        driver.MouseDown(x, y);
        driver.MouseUp(x, y);
    }
    // Edits the first row's value cell, selected on opening; Tab ends the edit.
    void TypeFirstValue(const std::string& text)
    {
        driver.SelectCell("LayersData*LayersDataList", AParamDataList::kValue, 1);
        driver.RunUntilIdle();
        driver.AdvanceClock(1000);
        // Twelve backspaces clear the old value first; a shown value of more than twelve
        // characters would need more of them.
        driver.Type(std::string(12, '\b') + text + "\t");
        driver.RunUntilIdle();
        driver.AdvanceClock(1000);
    }
    // Twenty backspaces are more than "Lake" needs, and the surplus has no effect on the new name.
    void Rename(const std::string& name) { driver.TypeInto("Name*TField", std::string(20, '\b') + name); }
    // Reads the value stored for this contour under the layer's parameter expression. The check
    // comes first so that a contour without a stored value gives an empty GeneralValue.
    GeneralValue Override(AGraphicContour* contour)
    {
        AGraphicContourFamily* family = Density()->GetFamily();
        AExpression* key = Density()->GetParameterExpression(AGraphicContourFamily::kContourParameter, 0);
        if (family->IsNotOverridden(key, contour))
            return GeneralValue();
        return family->GetOverrideValue(key, contour, true);
    }
    void CloseUnsaved()
    {
        // The answer is set up before the close, because the close itself raises the question
        // about unsaved changes.
        driver.AnswerAlert("Don't Save");
        driver.Close();
    }
};

std::string Trimmed(const std::string& text)
{
    // Leading spaces alone are dropped: "   4" gives "4". Text that is empty or all spaces finds
    // no start and gives an empty string, since substr would throw on npos.
    const size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

struct Shown {
    std::string type, lengthTitle, vertices, length, area, name;
    // The start value matches no index the tests expect, so a look that never happened fails the
    // comparison.
    int32_t icon = -2;
    bool modal = false;
};

// Must run while the dialog is open and in front, as the modal state is asked of the front window.
Shown Look(Driver& driver)
{
    Shown shown;
    shown.type = driver.Label("ContourType*TArea");
    shown.lengthTitle = driver.Label("LengthTitle*TArea");
    shown.vertices = driver.Label("NumVertices*TArea");
    shown.length = driver.Label("Length*TArea");
    shown.area = driver.Label("Area*TArea");
    shown.name = driver.FieldText("Name*TField");
    // This is the entry's position in the list, counted from 0, not the icon number: icon 11 reads
    // as 10, icon 3 as 2, and the entry for no icon as 11.
    shown.icon = driver.State("Icons*CBox");
    shown.modal = WIN_IsInModalProcess(driver.FrontWindow());
    return shown;
}

TEST_F(ContourValuesDialog, ADoubleClickAndContoursInfoOpenItAndOKStoresNameIconAndValue)
{
    // The steps run inside Run and write to these locals by reference; the expectations read them
    // afterwards. An opened dialog is looked at in the step after the one that opened it.
    AGraphicContour* lake = nullptr;
    Shown first, second;
    std::string title;
    std::string nameAfter;
    int32_t iconAfterOK = -1, iconAfterCancel = -1;
    double valueAfterOK = -1;
    bool selected = false, iconRemoved = false;
    Then([&] {
        UseDensity();
        lake = AddSquare(150, 150, 40, "Lake");
        Density()->GetFamily()->SetContourIcon(lake, 11);
    });
    Then([&] {
        // Click, then the double click on the contour's corner.
        Click(150, 150);
        Click(150, 150);
    });
    Then([&] {
        // The look comes before the edits, so it records what the dialog showed on opening.
        first = Look(driver);
        title = driver.Title();
        Rename("Pond");
        driver.ChooseComboElement("Icons*CBox", "Icon 3");
        TypeFirstValue("0.25");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        nameAfter = Std(lake->GetName());
        iconAfterOK = Density()->GetFamily()->GetContourIcon(lake);
        valueAfterOK = Override(lake).GetReal();
        selected = lake->IsSelected();
        // The menu command works on the selection, which the double click left on the lake.
        driver.ChooseMenuItem(AContourLayer::kCmdContoursInfo);
    });
    Then([&] {
        second = Look(driver);
        // A change is made before Cancel so that the test can tell discarding from storing: the
        // icon must still be 3 afterwards.
        driver.ChooseComboElement("Icons*CBox", "No icon");
        driver.PressButton("Cancel*TButton");
    });
    Then([&] {
        iconAfterCancel = Density()->GetFamily()->GetContourIcon(lake);
        driver.ChooseMenuItem(AContourLayer::kCmdContoursInfo);
    });
    Then([&] {
        driver.ChooseComboElement("Icons*CBox", "No icon");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        iconRemoved = !Density()->GetFamily()->ContourHasIcon(lake);
        CloseUnsaved();
    });
    Run();
    EXPECT_TRUE(first.modal);
    EXPECT_EQ(title, "Contour Information");
    EXPECT_EQ(first.type, "Closed");
    EXPECT_EQ(first.lengthTitle, "Contour perimeter:");
    EXPECT_EQ(Trimmed(first.vertices), "4");
    EXPECT_EQ(first.name, "Lake");
    EXPECT_EQ(first.icon, 10) << "icon 11";
    EXPECT_FALSE(first.length.empty());
    EXPECT_FALSE(first.area.empty());
    EXPECT_EQ(nameAfter, "Pond");
    EXPECT_EQ(iconAfterOK, 3);
    // An exact comparison works here because 0.25 has an exact binary form.
    EXPECT_EQ(valueAfterOK, 0.25);
    EXPECT_TRUE(selected);
    EXPECT_EQ(second.name, "Pond");
    EXPECT_EQ(second.icon, 2);
    EXPECT_EQ(iconAfterCancel, 3) << "Cancel keeps the icon";
    EXPECT_TRUE(iconRemoved) << "the entry for no icon removes it";
}

// Density's value parameter is an Integer computed as 2 * 3.5; the lake stores
// 3. Emptying the value cell shows the computed 7 as an Integer is written,
// and OK takes the stored value away.
TEST_F(ContourValuesDialog, AnEmptiedIntegerValueShowsTheComputedNumber)
{
    AGraphicContour* lake = nullptr;
    std::string stored, computed;
    // Starts as true, so the test fails if the last step never runs.
    bool overriddenAfterOK = true;
    Then([&] {
        UseDensity();
        // The type is set before the formula and the override, so both belong to an Integer
        // parameter.
        Density()->GetLayerInfo()->SetParameterType(AGraphicContourFamily::kContourParameter, AIntegerType::Instance(),
                                                    0);
        Density()->GetParameterExpression(AGraphicContourFamily::kContourParameter, 0)->SetText(String("2 * 3.5"));
        lake = AddSquare(150, 150, 40, "Lake");
        Density()->GetFamily()->SetOverrideValue(
            Density()->GetParameterExpression(AGraphicContourFamily::kContourParameter, 0), lake,
            GeneralValue(int32_t(3)));
    });
    Then([&] {
        Click(150, 150);
        Click(150, 150);
    });
    Then([&] {
        driver.SelectCell("LayersData*LayersDataList", AParamDataList::kValue, 1);
        driver.RunUntilIdle();
        stored = driver.Text("LayersData*LayersDataList");
        // One backspace for each character shown, padding included, empties the cell whatever its
        // width.
        driver.Type(std::string(stored.size(), '\b') + "\t");
        driver.RunUntilIdle();
        driver.AdvanceClock(1000);
        // The emptied cell is selected again to read what it now shows. The Tab that follows ends
        // this edit without typing, which must not turn the computed 7 into a stored value.
        driver.SelectCell("LayersData*LayersDataList", AParamDataList::kValue, 1);
        driver.RunUntilIdle();
        computed = driver.Text("LayersData*LayersDataList");
        driver.Type("\t");
        driver.RunUntilIdle();
        driver.AdvanceClock(1000);
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        overriddenAfterOK = !Density()->GetFamily()->IsNotOverridden(
            Density()->GetParameterExpression(AGraphicContourFamily::kContourParameter, 0), lake);
        CloseUnsaved();
    });
    Run();
    EXPECT_EQ(Trimmed(stored), "3");
    EXPECT_EQ(Trimmed(computed), "7");
    EXPECT_FALSE(overriddenAfterOK);
}

TEST_F(ContourValuesDialog, TheFieldsFollowTheContourKind)
{
    struct Case {
        std::vector<std::pair<int16_t, int16_t>> points;
        const char* type;
        const char* lengthTitle;
        const char* vertices;
        const char* length;
    };
    const std::vector<Case> cases = {
        {{{150, 150}}, "One point", "Contour length:", "1", "0"},
        {{{150, 150}, {180, 150}, {180, 190}}, "Open", "Contour length:", "3", ""},
    };
    std::vector<Shown> shown;
    std::vector<double> lengths;
    // The queued steps run after this loop has ended. They may still use c because it refers to an
    // element of cases, which lives until the test returns.
    for (const Case& c : cases) {
        Then([&] {
            UseDensity();
            APointList points;
            for (auto [x, y] : c.points)
                points.Append(World(x, y));
            AGraphicContour* contour = Density()->CreateContour(points);
            Density()->AddContour(contour);
            lengths.push_back(contour->Length());
            // The contour of the case before is still in the layer, so it is deselected to leave
            // the new one as the sole selection the dialog describes.
            Density()->GetFamily()->DeselectAllParts(Density(), AGraphicContourFamily::kInteractionKind);
            contour->Select(Density());
            // The selection was changed by code rather than by a click, so the menus are marked
            // for an update before the next step chooses the item.
            AMenuBarManager::MarkMenusDirty();
        });
        Then([&] { driver.ChooseMenuItem(AContourLayer::kCmdContoursInfo); });
        Then([&] {
            shown.push_back(Look(driver));
            // Closes the dialog without storing, so that the next case starts from the main
            // window.
            driver.PressButton("Cancel*TButton");
        });
    }
    Then([&] { CloseUnsaved(); });
    Run();
    // Stops here on a mismatch, because the loop indexes shown by the cases' positions.
    ASSERT_EQ(shown.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].type);
        EXPECT_EQ(shown[i].type, cases[i].type);
        EXPECT_EQ(shown[i].lengthTitle, cases[i].lengthTitle);
        EXPECT_EQ(Trimmed(shown[i].vertices), cases[i].vertices);
        EXPECT_EQ(shown[i].icon, 11) << "no icon";
        // Neither a single point nor an open line encloses an area.
        EXPECT_EQ(shown[i].area, "0");
    }
    EXPECT_EQ(shown[0].length, "0");
    // The line runs 30 and then 40 window points, but its world length depends on the layer's
    // scale, so it is just required to be positive.
    EXPECT_GT(lengths[1], 0);
}

} // namespace
