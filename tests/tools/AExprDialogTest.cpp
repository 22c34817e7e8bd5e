// The expression editor: the keypad, the layer box with its references and
// disabled entries, the function box, the list windows behind "More...", the
// parse check at OK and the reference texts freed with their menu items.
#include "AExprDialog.h"

#include "ACBoxView.h"
#include "AExpression.h"
#include "AFunCxList.h"
#include "AListWindowDialog.h"
#include "ARealType.h"
#include "AStringMapFunCx.h"
#include "ATextField.h"
#include "AWindow.h"
#include "MenuFunctions.h"
#include "TED.h"
#include "WGT.h"

#include "ToolsFixture.h"

namespace {

void Constant(GeneralValue& result, APoint, GeneralValue, GeneralValue, const AArgumentValues&, AFunctionRecord*,
              intptr_t, AFunCx*)
{
    result = GeneralValue(1.0);
}

// Clock takes no argument, F01 to F20 and Pump take some: in name order, Clock and
// F01 to F19 fill the box, F20, Now and Pump come only through "More Functions...".
class TestFunctions : public AStringMapFunCx {
public:
    TestFunctions()
    {
        SetKindMask(0xff);
        AddFunction("Clock", Constant, ARealType::Instance(), 0, nullptr, nullptr);
        AddFunction("Now", Constant, ARealType::Instance(), 0, nullptr, nullptr);
        AddFunction("Pump", Constant, ARealType::Instance(), 2, nullptr, nullptr);
        names_.reserve(20); // the records keep the names' addresses
        for (int i = 1; i <= 20; ++i) {
            names_.push_back((i < 10 ? "F0" : "F") + std::to_string(i));
            AddFunction(names_.back().c_str(), Constant, ARealType::Instance(), 1, nullptr, nullptr);
        }
    }

private:
    std::vector<std::string> names_;
};

class AExprDialogTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        // Functions of the mesh layer only: the root layer's list is empty.
        fixture.Layer(kMesh)->AddContext(A_NEW TestFunctions);
    }
    void TearDown() override
    {
        if (dialog != nullptr)
            dialog->Close(false);
        ToolsTest::TearDown();
    }
    // Opens the editor on the layer's parameter with the kinds mask.
    void OpenEditor(int32_t layer, int32_t parameter, int32_t kinds, const char* text = "")
    {
        dialog = A_NEW AExprDialog(String("LayersMod"), String("dExpressionDialogBox"), &fixture.Descriptions(),
                                   String(text), layer, parameter, kinds, &fixture.manager);
        dialog->Open();
        dialog->Show();
        driver.RunUntilIdle();
        field = dynamic_cast<ATextField*>(dialog->FindWidget(String("Expr*TField")));
        ASSERT_NE(field, nullptr);
    }
    std::string Text() { return Std(field->GetText()); }
    int32_t Caret() { return field->GetInsertPos(); }
    void SetText(const char* text)
    {
        field->SetText(String(text));
        field->SetInsertPos(field->GetTextLength());
    }
    // The row of the front list window that shows the text.
    int32_t ListRow(const std::string& text)
    {
        auto* list = dynamic_cast<AListWindowDialog*>(AWindow::FromToolkit(driver.FrontWindow()));
        EXPECT_NE(list, nullptr);
        if (list == nullptr)
            return 0;
        listed.clear();
        for (int32_t i = 0; i < list->GetItems().Count(); ++i)
            listed.push_back(Std(list->GetItems().At(i)));
        for (size_t i = 0; i < listed.size(); ++i)
            if (listed[i] == text)
                return int32_t(i) + 1;
        ADD_FAILURE() << "the list window shows no " << text;
        return 0;
    }
    // Picks through "More..." of the box the row that shows the text; an empty
    // text cancels the list window.
    void PickThroughMore(const char* box, const char* more, const std::string& text)
    {
        driver.WhenWaiting([this, text] {
            if (text.empty())
                driver.PressButton("Cancel*TButton");
            else
                driver.SelectRow("List*ListBox", ListRow(text));
        });
        driver.ChooseComboElement(box, more);
        driver.RunUntilIdle();
        driver.AdvanceClock(1000); // the next press is no double click
    }
    void Choose(const char* box, const char* label)
    {
        driver.ChooseComboElement(box, label);
        driver.RunUntilIdle();
        driver.AdvanceClock(1000);
    }
    // The reference texts the layer box's items carry.
    int32_t CountMenuReferences(MENU_Obj menu)
    {
        int32_t count = 0;
        for (const MenuEntry& entry : Entries(menu, true))
            count += entry.reference.empty() ? 0 : 1;
        return count;
    }

    LayersFixture fixture;
    AExprDialog* dialog = nullptr;
    ATextField* field = nullptr;
    std::vector<std::string> listed;
};

TEST_F(AExprDialogTest, TheKeypadInsertsItsTextAtTheCaretReplacingTheSelectionWithTheFocusBackInTheField)
{
    OpenEditor(kMesh, 1, 64, "K");
    EXPECT_EQ(field->GetSelectedText(), "K") << "the text is selected at opening";
    struct Case {
        const char* button;
        const char* inserted;
    } cases[] = {
        {"0", "0"},     {"1", "1"},     {"5", "5"},     {"9", "9"},   {"Dot", "."}, {"Pls", " + "},
        {"Min", " - "}, {"Mul", " * "}, {"Div", " / "}, {"GT", ">"},  {"LT", "<"},  {"GE", ">="},
        {"LE", "<="},   {"EQ", "="},    {"NE", "<>"},   {"And", "&"}, {"Or", "|"},
    };
    for (const Case& c : cases) {
        // "a[b]c" with b selected.
        field->SetText(String("abc"));
        field->SelectRange(1, 1);
        driver.PressButton(std::string(c.button) + "*TButton");
        driver.RunUntilIdle();
        EXPECT_EQ(Text(), std::string("a") + c.inserted + "c") << c.button;
        EXPECT_EQ(Caret(), 1 + int32_t(std::string(c.inserted).size())) << c.button;
        EXPECT_EQ(WGT_GetFocus(dialog->GetToolkitWindow()), field->GetToolkitObject()) << c.button;
    }
}

TEST_F(AExprDialogTest, TheLayerBoxListsTheLayersWithTheirReferencesAndCutsTheRestBehindMoreLayers)
{
    // Editing S, the mesh's node parameter 1.
    OpenEditor(kMesh, 1, 64);
    std::vector<MenuEntry> entries = Entries(dialog->GetLayerMenu(), true);
    std::vector<MenuEntry> expected = {
        {"Density", true, "Density "},
        {"Outline", true, "Outline "},
        {"Mesh>", true, ""},
        {"  K", true, "Mesh.K"},
        {"  S", false, "Mesh.S"},       // the edited parameter itself
        {"  a.b", false, "Mesh.'a.b'"}, // quoted in the reference, never a valid name
        {"2nd", false, "2nd "},         // named alone and refused: no valid name
        {"L1>", true, ""},
        {"  L1", true, "L1"}, // a contour layer's own value by its name alone
        {"  -", true, ""},
        {"  Extra", true, "L1.Extra"},
    };
    for (int i = 2; i <= 16; ++i)
        expected.push_back({"L" + std::to_string(i), true, "L" + std::to_string(i) + " "});
    expected.push_back({"-", true, ""});
    expected.push_back({"More Layers...", true, ""});
    EXPECT_EQ(entries, expected);

    // Density and two blanks: its reference and the blank of the insertion.
    Choose("Layers*CBox", "Density");
    EXPECT_EQ(Text(), "Density  ");
    SetText("");
    driver.ChooseComboSubElement("Layers*CBox", "Mesh", "K");
    driver.RunUntilIdle();
    EXPECT_EQ(Text(), "Mesh.K ");

    // Editing another layer's parameter, S can be chosen.
    dialog->Close(false);
    OpenEditor(kDensity, 0, 64);
    SetText("");
    driver.AdvanceClock(1000);
    driver.ChooseComboSubElement("Layers*CBox", "Mesh", "S");
    driver.RunUntilIdle();
    EXPECT_EQ(Text(), "Mesh.S ");
}

TEST_F(AExprDialogTest, EditingParameterZeroDisablesTheEntryThatRefersToIt)
{
    struct Case {
        int32_t layer;
        int32_t parameter;
        int32_t kinds;
        const char* label;
        bool enabled;
    } cases[] = {
        {kDensity, 0, 16, "Density", false}, {kDensity, -1, 16, "Density", true}, // no parameter edited
        {kL1, 0, 16, "  L1", false},         {kL1, 1, 16, "  Extra", false},
        {kL1, 1, 16, "  L1", true},          {kL1, 1, 0, "  Extra", true}, // no kinds: nothing disabled
        {kMesh, 0, 64, "  K", false},        {kMesh, 0, 64, "  S", true},
    };
    for (const Case& c : cases) {
        OpenEditor(c.layer, c.parameter, c.kinds);
        bool found = false;
        for (const MenuEntry& entry : Entries(dialog->GetLayerMenu(), false))
            if (entry.label == c.label) {
                EXPECT_EQ(entry.enabled, c.enabled) << c.label << " editing " << c.layer << ":" << c.parameter;
                found = true;
                break;
            }
        EXPECT_TRUE(found) << c.label;
        dialog->Close(false);
        dialog = nullptr;
    }
}

TEST_F(AExprDialogTest, MoreLayersListsEveryLayerAndParameterAndTheBoxIsCutAgainAfterwards)
{
    OpenEditor(kMesh, 1, 64);
    PickThroughMore("Layers*CBox", "More Layers...", "L21");
    EXPECT_EQ(Text(), "L21  ");
    // The list showed every usable entry, the sub-entries indented.
    ASSERT_GE(listed.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 5),
              (std::vector<std::string>{"Density", "Outline", " K", " L1", " Extra"}));
    EXPECT_EQ(listed.back(), "L21");
    EXPECT_EQ(listed.size(), 2u + 3u + 20u) << "Density, Outline, K, L1, Extra and L2 to L21";
    std::vector<MenuEntry> entries = Entries(dialog->GetLayerMenu(), false);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().label, "More Layers...");
    EXPECT_EQ(MENU_GetNumItems(dialog->GetLayerMenu()), 22);

    // A sub-entry picked in the list inserts its reference; a cancelled list nothing.
    SetText("");
    PickThroughMore("Layers*CBox", "More Layers...", " Extra");
    EXPECT_EQ(Text(), "L1.Extra ");
    PickThroughMore("Layers*CBox", "More Layers...", "");
    EXPECT_EQ(Text(), "L1.Extra ");
    EXPECT_EQ(MENU_GetNumItems(dialog->GetLayerMenu()), 22);
}

TEST_F(AExprDialogTest, AFunctionThatTakesArgumentsLeavesTheCaretBetweenItsParentheses)
{
    OpenEditor(kMesh, 1, 64);
    std::vector<MenuEntry> entries = Entries(dialog->GetFunctionMenu(), false);
    ASSERT_EQ(entries.size(), 22u);
    EXPECT_EQ(entries[0].label, "Clock");
    EXPECT_EQ(entries[19].label, "F19");
    EXPECT_EQ(entries[21].label, "More Functions...");

    struct Case {
        const char* label;
        bool throughMore;
        const char* text;
        int32_t caret;
    } cases[] = {
        {"F01", false, "F01()", 4}, {"Clock", false, "Clock()", 7}, {"Pump", true, "Pump()", 5},
        {"Now", true, "Now()", 5},  {"F20", true, "F20()", 4},
    };
    for (const Case& c : cases) {
        SetText("");
        if (c.throughMore)
            PickThroughMore("Funcs*CBox", "More Functions...", c.label);
        else
            Choose("Funcs*CBox", c.label);
        EXPECT_EQ(Text(), c.text) << c.label;
        EXPECT_EQ(Caret(), c.caret) << c.label;
        EXPECT_EQ(MENU_GetNumItems(dialog->GetFunctionMenu()), 22) << c.label;
    }
    SetText("x");
    PickThroughMore("Funcs*CBox", "More Functions...", "");
    EXPECT_EQ(Text(), "x") << "a cancelled list window inserts nothing";
}

TEST_F(AExprDialogTest, OkRefusesATextThatDoesNotParseAndShowsTheParsersErrors)
{
    String expectedErrors;
    {
        AExpression probe(fixture.Layer(kMesh));
        probe.SetText(String("1 +"));
        ASSERT_FALSE(probe.Check(expectedErrors));
    }
    OpenEditor(kMesh, 1, 64, "1 +");
    std::string shown;
    std::string title;
    driver.WhenWaiting([this] { driver.PressButton("Ok*TButton"); });
    driver.WhenWaiting([this, &shown, &title] {
        title = driver.Title();
        shown = driver.FieldText("Errors*TField");
        driver.AdvanceClock(1000); // no double click
        driver.PressButton("Ok*TButton");
    });
    driver.WhenWaiting([this] {
        EXPECT_EQ(Std(dialog->GetExpression()), "1 +") << "the text stays for correction";
        driver.AdvanceClock(1000);
        driver.PressButton("Cancel*TButton");
    });
    EXPECT_EQ(dialog->RunModal(), 0);
    EXPECT_EQ(shown, Std(expectedErrors));
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(title, "The Expression Does Not Parse");

    // A text that parses, with a function of the layer, ends it with 1.
    SetText("Pump(1, 2) + 1");
    driver.AdvanceClock(1000);
    driver.WhenWaiting([this] { driver.PressButton("Ok*TButton"); });
    EXPECT_EQ(dialog->RunModal(), 1);
    EXPECT_EQ(Std(dialog->GetExpression()), "Pump(1, 2) + 1");
}

TEST_F(AExprDialogTest, RefillingFreesTheReferenceTextsOfTheItemsThatGo)
{
    OpenEditor(kMesh, 1, 64);
    const int32_t shown = CountMenuReferences(dialog->GetLayerMenu());
    EXPECT_EQ(dialog->CountReferenceTexts(), shown) << "the texts of the cut entries went with them";
    for (int i = 0; i < 30; ++i)
        dialog->FillChoices();
    for (int i = 0; i < 5; ++i)
        PickThroughMore("Layers*CBox", "More Layers...", i % 2 ? "" : "L20");
    EXPECT_EQ(dialog->CountReferenceTexts(), shown);
    EXPECT_EQ(CountMenuReferences(dialog->GetLayerMenu()), shown);
}

} // namespace
