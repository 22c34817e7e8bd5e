// Dialog boxes: the standard buttons and keys, number formats, message
// dialogs and closes from the toolkit while a dialog runs modally.
#include "ACBoxView.h"
#include "ADialogBox.h"
#include "AListBox.h"
#include "LBOX.h"
#include "AMessageDialog.h"
#include "ATextArea.h"
#include "ATextField.h"
#include "AWidgetKind.h"
#include "EVENT.h"

#include "FrameworkFixture.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using DialogTest = FrameworkTest;

// The log and the counter live outside the dialogs because Close deletes a dialog, and the
// deletion itself has to be counted. DialogRun clears both before a test; tests based on
// DialogTest alone do not.
std::vector<std::string> gLog;
int32_t gDeleted = 0;

// A dialog that logs its value hooks and refuses its values when told.
class LoggingDialog : public ADialogBox {
public:
    explicit LoggingDialog(const char* name) : ADialogBox(nullptr, 0, "FwMod", name) {}
    ~LoggingDialog() override { ++gDeleted; }
    // Answering 0 refuses the values: OK and Apply then go no further, so neither "store" nor
    // "finish" follows in the log.
    int32_t CheckValues() override
    {
        gLog.push_back("check");
        return accept ? 1 : 0;
    }
    void LoadValues() override { gLog.push_back("load"); }
    int32_t StoreValues() override
    {
        gLog.push_back("store");
        return 1;
    }
    void FinishEdit() override { gLog.push_back("finish"); }
    bool accept = true;
};

class DialogRun : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        gLog.clear();
        gDeleted = 0;
    }
    void Activate(const std::string& name) { driver.PressButton(name); }
};

TEST_F(DialogRun, TheStandardButtonsRunTheirActions)
{
    struct Case {
        std::vector<const char*> presses;
        bool accept;
        int32_t result;
        std::vector<std::string> log;
    };
    // In the third row Apply logs check, store and finish but leaves the dialog running, Revert
    // logs the second load, and Cancel logs only the last finish. Cancel never checks or stores,
    // so it also gets out of a dialog whose values are refused, as in the fourth row.
    const Case cases[] = {
        {{"Ok*TButton"}, true, 1, {"load", "check", "store", "finish"}},
        {{"Cancel*TButton"}, true, 0, {"load", "finish"}},
        {{"Apply*TButton", "Revert*TButton", "Cancel*TButton"},
         true,
         0,
         {"load", "check", "store", "finish", "load", "finish"}},
        // A refused check keeps the dialog open and stores nothing.
        {{"Ok*TButton", "Apply*TButton", "Cancel*TButton"}, false, 0, {"load", "check", "check", "finish"}},
    };
    for (const Case& c : cases) {
        gLog.clear();
        LoggingDialog* dialog = new LoggingDialog("dStandard");
        dialog->accept = c.accept;
        dialog->Open();
        // RunModal does not return until the dialog ends, so the presses must be queued
        // beforehand. They are delivered one at a time as the loop waits, which lets one button's
        // action complete before the next press.
        for (const char* press : c.presses)
            driver.WhenWaiting([this, press] { Activate(press); });
        EXPECT_EQ(dialog->RunModal(), c.result);
        EXPECT_EQ(gLog, c.log) << c.presses.front();
        dialog->Close(false);
    }
    // RunModal leaves the dialog alive; the four Close calls, one for each row, are what delete
    // them.
    EXPECT_EQ(gDeleted, 4);
}

TEST_F(DialogRun, EscapeCancelsAndTheConfirmingKeysRunOkWhileTheDefaultButtonFlagIsSet)
{
    struct Case {
        const char* dialog;
        int32_t key;
        char ascii;
        bool defaultButton;
        int32_t result;
    };
    // The last row clears the flag and still expects a cancel: the flag governs the confirming
    // keys, not Escape.
    const Case cases[] = {
        {"dStandard", EVENT_KEY_RETURN, '\r', true, 1}, {"dBare", EVENT_KEY_RETURN, '\r', true, 1},
        {"dBare", EVENT_KEY_ENTER, '\r', true, 1},      {"dBare", EVENT_KEY_ACCEPT, '\r', true, 1},
        {"dBare", EVENT_KEY_ESCAPE, '\x1b', true, 0},   {"dStandard", EVENT_KEY_ESCAPE, '\x1b', false, 0},
    };
    for (const Case& c : cases) {
        LoggingDialog* dialog = new LoggingDialog(c.dialog);
        dialog->SetDefaultButton(c.defaultButton);
        dialog->Open();
        driver.WhenWaiting([this, c] { driver.Key(c.key, c.ascii); });
        EXPECT_EQ(dialog->RunModal(), c.result) << c.dialog << " key " << c.key;
        dialog->Close(false);
    }

    // With the flag cleared Return does nothing: the dialog waits on.
    LoggingDialog* dialog = new LoggingDialog("dBare");
    dialog->SetDefaultButton(false);
    gLog.clear();
    dialog->Open();
    driver.WhenWaiting([this] { driver.Key(EVENT_KEY_RETURN, '\r'); });
    // This step is reached only if the loop waits again after Return. A log holding just "load"
    // shows that Return started no check, and Escape is then needed to let RunModal come back.
    driver.WhenWaiting([this] {
        EXPECT_EQ(gLog, std::vector<std::string>{"load"});
        driver.Key(EVENT_KEY_ESCAPE, '\x1b');
    });
    EXPECT_EQ(dialog->RunModal(), 0);
    dialog->Close(false);
}

// The list's cell editor is still open when OK is pressed. The typed text must reach the cell
// before the dialog ends, or the cell would still read "old".
TEST_F(DialogRun, OkWhileAListCellIsEditedKeepsTheEditedText)
{
    ADialogBox* dialog = new ADialogBox(nullptr, 0, "FwMod", "dCells");
    auto* cells = dynamic_cast<AListBox*>(dialog->FindWidget("Cells*ListBox"));
    ASSERT_NE(cells, nullptr);
    cells->GoRow(1);
    cells->SetCellText(LBOX_Cell(1, 1), "old");
    dialog->Open();
    driver.WhenWaiting([this, cells] {
        RES_Obj list = cells->GetToolkitObject();
        cells->GoRow(1);
        ASSERT_TRUE(LBOX_StartEdit(list));
        // The text goes into the editor only; nothing here ends the edit before the button is
        // pressed.
        LBOX_SetEditStr(list, "typed");
        driver.PressButton("Ok*TButton");
    });
    EXPECT_EQ(dialog->RunModal(), 1);
    cells->GoRow(1);
    EXPECT_EQ(cells->GetCellText(LBOX_Cell(1, 1)), "typed");
    // Copying the text is not enough: the edit itself must be over too.
    EXPECT_FALSE(LBOX_IsCurEdited(cells->GetToolkitObject()));
    dialog->Close(false);
}

TEST_F(DialogRun, AToolkitCloseOfARunningDialogIsItsCancelAndLeavesItToItsCreator)
{
    LoggingDialog* dialog = new LoggingDialog("dStandard");
    dialog->Open();
    // The toolkit's handle is fetched while the dialog exists, because it is tested again after
    // Close has deleted the dialog.
    RES_Obj window = dialog->GetToolkitWindow();
    driver.WhenWaiting([this, window] { driver.Close(window); });
    EXPECT_EQ(dialog->RunModal(), 0);
    // Ending the modal run must not delete the dialog, since the creator still holds the pointer
    // and calls Close on it. The toolkit's window stays live until then as well.
    EXPECT_EQ(gDeleted, 0);
    EXPECT_TRUE(RES_IsLive(window));
    EXPECT_EQ(gLog, (std::vector<std::string>{"load", "finish"}));
    dialog->Close(false);
    EXPECT_EQ(gDeleted, 1);
    EXPECT_FALSE(RES_IsLive(window));
}

TEST_F(DialogRun, AMessageDialogAnswersTheNameOfTheWidgetThatEndedIt)
{
    for (const char* name : {"Yes*TButton", "No*TButton"}) {
        // GMessage opens the dialog, runs it and returns only when it has ended, so the press is
        // queued first. It also closes its dialog, which the check for open windows confirms.
        driver.WhenWaiting([this, name] { Activate(name); });
        EXPECT_EQ(GMessage("FwMod", "dYesNo"), name);
    }
    EXPECT_TRUE(driver.OpenWindows().empty());
}

// Fills its text area and field the way a caller's message dialog does.
class AskNameDialog : public AMessageDialog {
public:
    AskNameDialog() : AMessageDialog(nullptr, 0, "FwMod", "dAskName") {}
    void Setup() override
    {
        SetTextArea("Message", "Name of the layer:");
        SetTextField("Name", "Layer 2");
        // "Message" names a text area, not a field. The call must find no field and leave the
        // area's text alone, which the comparison of the message below would reveal.
        SetTextField("Message", "not a field");
    }
};

TEST_F(DialogRun, AMessageDialogFillsItsTextAreaAndFieldByName)
{
    std::string message, field;
    // The texts are read while the dialog is up and before OK is pressed, as the widgets do not
    // outlast it.
    driver.WhenWaiting([&] {
        message = driver.Label("Message*TArea");
        field = driver.FieldText("Name*TField");
        Activate("Ok*TButton");
    });
    // Nothing here calls Setup; the dialog does so itself before it first waits, or the queued
    // step would not find the filled texts.
    auto* dialog = new AskNameDialog;
    dialog->Open();
    EXPECT_EQ(dialog->RunModal(), 1);
    String pressed;
    // The name is copied out before Close, which deletes the dialog.
    dialog->GetPressedButton(&pressed);
    dialog->Close(false);
    EXPECT_EQ(pressed, "Ok*TButton") << "filling the field in Setup does not end the dialog";
    EXPECT_EQ(message, "Name of the layer:");
    EXPECT_EQ(field, "Layer 2");
}

TEST_F(DialogRun, AToolkitCloseOfAMessageDialogAnswersCancelElseNoElseNothing)
{
    struct Case {
        const char* dialog;
        const char* answer;
    };
    // The answer is that of a button the dialog has: Cancel first, then No. Without either it is
    // the empty string, which a caller must be ready for beside the button names.
    for (const Case& c : {Case{"dYesNoCancel", "Cancel*TButton"}, Case{"dYesNo", "No*TButton"}, Case{"dOkOnly", ""}}) {
        driver.WhenWaiting([this] { driver.Close(); });
        EXPECT_EQ(GMessage("FwMod", c.dialog), c.answer) << c.dialog;
        EXPECT_TRUE(driver.OpenWindows().empty());
    }
}

TEST_F(DialogTest, NumbersAreFormattedForTextAreasAndFields)
{
    struct LongCase {
        int32_t number;
        const char* area;
        const char* field;
    };
    // Text areas pad on the left to at least six characters: 42 gets four spaces, 0 gets five, and
    // -5 gets four because the sign counts. The seven digits of 1234567 are not cut. Fields get no
    // padding.
    for (const LongCase& c : {LongCase{42, "    42", "42"}, LongCase{-5, "    -5", "-5"},
                              LongCase{1234567, "1234567", "1234567"}, LongCase{0, "     0", "0"}}) {
        EXPECT_EQ(ADialogBox::FormatLong(c.number, true), c.area);
        EXPECT_EQ(ADialogBox::FormatLong(c.number, false), c.field);
    }
    struct RealCase {
        double number;
        const char* text;
    };
    // Real numbers take the form of printf's %g: six significant digits, no trailing zeros, and an
    // exponent for very large or small values. So 123456789 loses digits and a text read back need
    // not give the same number.
    for (const RealCase& c :
         {RealCase{2.5, "2.5"}, RealCase{100, "100"}, RealCase{0.1, "0.1"}, RealCase{123456789, "1.23457e+08"},
          RealCase{-0.000012, "-1.2e-05"}, RealCase{1e100, "1e+100"}, RealCase{3.25e-300, "3.25e-300"}})
        EXPECT_EQ(ADialogBox::FormatReal(c.number), c.text) << c.number;
}

TEST_F(DialogTest, ReadingANumberTakesOnlyFiniteValuesInRange)
{
    struct LongCase {
        const char* text;
        bool ok;
        int32_t value;
    };
    // Leading blanks are skipped and reading stops at the first character that does not fit, so
    // "12abc" gives 12. The limits are those of 32 bits: 2147483647 passes, one more is refused.
    // The last row is too big even for 64 bits. A refusal leaves the caller's 99 untouched.
    const LongCase longs[] = {
        {"12abc", true, 12},
        {"  -7", true, -7},
        {"abc", false, 99},
        {"", false, 99},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 99},
        {"-2147483649", false, 99},
        {"99999999999999999999", false, 99},
    };
    for (const LongCase& c : longs) {
        int32_t value = 99;
        EXPECT_EQ(ADialogBox::ParseLong(c.text, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    struct RealCase {
        const char* text;
        bool ok;
        double value;
    };
    // The C library's strtod accepts the spellings of nan and infinity, and turns 1e400 into
    // infinity because it exceeds a double's range. All of these must be refused, with the
    // caller's -1 kept.
    const RealCase reals[] = {
        {"2.5", true, 2.5}, {" 1e3x", true, 1000},    {"x1", false, -1},    {"nan", false, -1},
        {"inf", false, -1}, {"-infinity", false, -1}, {"1e400", false, -1}, {"-1e400", false, -1},
    };
    for (const RealCase& c : reals) {
        double value = -1;
        EXPECT_EQ(ADialogBox::ParseReal(c.text, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// Callers give "Mode" and the dialog finds "Mode*CBox"; only FindWidget wants the full name.
TEST_F(DialogTest, ComboBoxesAndSlidersAreReachedByTheirBaseNames)
{
    ADialogBox* dialog = new ADialogBox(nullptr, 0, "FwMod", "dChoices");
    dialog->Open();
    for (const char* label : {"Linear", "Quadratic", "Cubic"})
        dialog->AddComboItem("Mode", label);
    dialog->SelectComboLabel("Mode", "Quadratic");
    String chosen;
    dialog->GetComboLabel(&chosen, "Mode");
    EXPECT_EQ(chosen, "Quadratic");
    // The index is read back instead of assumed. Selecting the first element moves the choice
    // away, so selecting by this index must bring "Quadratic" back.
    int32_t quadratic = dialog->GetComboIndex("Mode");
    dialog->SelectFirstCombo("Mode");
    dialog->GetComboLabel(&chosen, "Mode");
    EXPECT_NE(dialog->GetComboIndex("Mode"), quadratic);
    dialog->SelectComboIndex("Mode", static_cast<int16_t>(quadratic));
    dialog->GetComboLabel(&chosen, "Mode");
    EXPECT_EQ(chosen, "Quadratic");
    auto* combo = dynamic_cast<ACBoxView*>(dialog->FindWidget("Mode*CBox"));
    ASSERT_NE(combo, nullptr);
    dialog->RemoveComboLabel("Mode", "Quadratic");
    // The view is asked directly, so the removal is checked in the box itself and not through the
    // dialog's own methods.
    EXPECT_EQ(combo->GetCount(), 2);
    EXPECT_FALSE(combo->GoLabel("Quadratic"));
    dialog->ClearCombo("Mode");
    EXPECT_EQ(combo->GetCount(), 0);

    dialog->SetSliderValue("Level", 7);
    EXPECT_EQ(dialog->GetSliderValue("Level"), 7);
    dialog->Close(false);
}

TEST_F(DialogTest, TextAreasShowNumbersAndKeepTheirFirstLabel)
{
    LoggingDialog* dialog = new LoggingDialog("dStandard");
    // The dialog has not been opened: its widgets exist from construction and can be filled before
    // it shows.
    dialog->SetTextAreaLong("Count", 42);
    auto* area = dynamic_cast<ATextArea*>(dialog->FindWidget("Count*TArea"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetLabel(), "    42");
    String kept;
    dialog->GetTextArea("Count", &kept);
    EXPECT_EQ(kept, "    42");
    dialog->SetTextAreaReal("Count", 0.5);
    EXPECT_EQ(area->GetLabel(), "0.5");
    dialog->GetTextArea("Count", &kept);
    // GetTextArea does not read the display. The area now shows 0.5, yet the answer is still the
    // first label, so use the widget's GetLabel for the text on screen.
    EXPECT_EQ(kept, "    42");
    dialog->Close(false);
}

// A text field that logs what it tells its window.
class LogField : public ATextField {
public:
    LogField(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object) : ATextField(owner, parent, object) {}
    // Logging the field's text at the moment of the call shows whether the key had already been
    // typed when the window was told.
    void TextChanged(int32_t event) override
    {
        gLog.push_back("changed " + std::to_string(event) + " " + GetText().CStr());
    }
    void TextEntered(int32_t event) override
    {
        gLog.push_back("entered " + std::to_string(event) + " " + GetText().CStr());
    }
};

// Supplies the function that builds a LogField for a resource object of that class name. The
// registrar below receives this object's address, so it has to outlive the registration. Both are
// file-scope objects, set up in the order written and before the tests run.
const AWidgetKind logFieldKind{[](ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t) -> AOIWidget* {
                                   return new LogField(owner, parent, object);
                               },
                               0};
AWidgetKindRegistrar logFieldRegistrar("LogField", &logFieldKind);

TEST_F(DialogRun, ReturnInATextFieldIsEnteredWithoutBeingTypedAndOtherKeysAreTypedFirst)
{
    ADialogBox* dialog = new ADialogBox(nullptr, 0, "FwMod", "dFields");
    dialog->Open();
    dialog->Show();
    driver.TypeInto("Name*LogField", "ab");
    driver.Key(EVENT_KEY_RETURN, '\r');
    driver.RunUntilIdle();
    // The "changed" entries already contain their letter, so those keys are typed before the call.
    // Return gives "entered" with the text still "ab" and no further "changed", so it never
    // becomes part of the text.
    EXPECT_EQ(gLog, (std::vector<std::string>{"changed 108 a", "changed 108 ab", "entered 108 ab"}));
    EXPECT_EQ(driver.FieldText("Name*LogField"), "ab");
    dialog->Close(false);
}

TEST_F(DialogRun, NumberFieldsReadWhatWasTypedAndRefuseWhatIsOutOfRange)
{
    ADialogBox* dialog = new ADialogBox(nullptr, 0, "FwMod", "dFields");
    dialog->Open();
    dialog->Show();
    dialog->SetTextFieldLong("Count", -5);
    EXPECT_EQ(driver.FieldText("Count*TField"), "-5");
    dialog->SetTextFieldReal("Count", 123456789);
    EXPECT_EQ(driver.FieldText("Count*TField"), "1.23457e+08");
    struct Case {
        const char* typed;
        bool isLong;
        int32_t longValue;
        bool isReal;
        double realValue;
    };
    // One text can pass as one type and fail as the other. "1e400" read as a whole number stops at
    // the e and gives 1, but as a real it overflows. 9999999999 is beyond 32 bits yet fits a
    // double exactly. Where reading is refused the -1 set before the call must remain.
    const Case cases[] = {
        {"12abc", true, 12, true, 12}, {"1e400", true, 1, false, -1}, {"9999999999", false, -1, true, 9999999999.0},
        {"nan", false, -1, false, -1}, {"x", false, -1, false, -1},
    };
    for (const Case& c : cases) {
        // The field is emptied first so that the typed characters do not join the text left by the
        // previous row.
        dialog->SetTextField("Count", "");
        driver.TypeInto("Count*TField", c.typed);
        driver.RunUntilIdle();
        int32_t number = -1;
        double real = -1;
        EXPECT_EQ(dialog->GetTextFieldLong("Count", &number), c.isLong) << c.typed;
        EXPECT_EQ(number, c.longValue) << c.typed;
        EXPECT_EQ(dialog->GetTextFieldReal("Count", &real), c.isReal) << c.typed;
        EXPECT_EQ(real, c.realValue) << c.typed;
    }
    dialog->Close(false);
}

} // namespace
