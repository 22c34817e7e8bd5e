// Standard dialogs: alerts, questions and the file chooser, answered by script.
#include "ERR.h"
#include "ALRTW.h"
#include "ASKW.h"
#include "Driver.h"
#include "FILEW.h"
#include "PlatformFailure.h"
#include "WIN.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Alert, TheStandardAlertsAnswerByTheirButtonsAndTellWhatTheyAsked)
{
    Driver driver;
    // Each row pairs a standard alert with the button pressed and the answer and kind expected.
    // The warning and confirmation alerts appear more than once, so one object has to serve
    // several questions.
    struct Case {
        ALRTW_Obj (*alert)();
        const char* button;
        int32_t expected;
        AlertKind kind;
    } cases[] = {
        {ALRTW_DefInfoAlrtW, "OK", ALRTW_ANSWER_OK, AlertKind::Information},
        {ALRTW_DefWarningAlrtW, "OK", ALRTW_ANSWER_OK, AlertKind::Warning},
        {ALRTW_DefWarningAlrtW, "Cancel", ALRTW_ANSWER_REFUSE, AlertKind::Warning},
        {ALRTW_DefConfirmAlrtW, "Don't Save", ALRTW_ANSWER_DONT_SAVE, AlertKind::Confirmation},
        {ALRTW_DefConfirmAlrtW, "Save", ALRTW_ANSWER_SAVE, AlertKind::Confirmation},
        {ALRTW_DefConfirmAlrtW, "Cancel", ALRTW_ANSWER_CANCEL, AlertKind::Confirmation},
    };
    for (const Case& c : cases) {
        // The answer has to be queued before the alert is processed, since an alert that finds
        // none throws.
        driver.AnswerAlert(c.button);
        // The text is shown as it stands: a per cent sign is no format.
        EXPECT_EQ(ALRTW_Process(c.alert(), std::string("Save %s now? 100%")), c.expected) << c.button;
        EXPECT_EQ(driver.Alerts().back().kind, c.kind);
        EXPECT_EQ(driver.Alerts().back().text, "Save %s now? 100%");
    }
    EXPECT_EQ(driver.Alerts().size(), 6u);
    // Index 3 is the first confirmation in the table. Its labels are listed in the order in which
    // the box shows them.
    EXPECT_EQ(driver.Alerts()[3].labels, (std::vector<std::string>{"Don't Save", "Save", "Cancel"}));
    // Repeated calls give the same shared object, so callers need not keep or free it.
    EXPECT_EQ(ALRTW_DefInfoAlrtW(), ALRTW_DefInfoAlrtW());

    driver.AnswerAlertWith(99); // not an answer of the box: it was dismissed
    EXPECT_EQ(ALRTW_Process(ALRTW_DefConfirmAlrtW(), "Close?"), ALRTW_ANSWER_CANCEL);
    EXPECT_THROW(ALRTW_Process(ALRTW_DefInfoAlrtW(), "Nobody answers"), ERR_Failure);
    EXPECT_NE(PLATFORM_LastFailureMessage().find("Nobody answers"), std::string::npos);
    // An answer is matched against the labels of the box. This alert has no "Maybe", so the call
    // fails instead of picking some button.
    driver.AnswerAlert("Maybe");
    EXPECT_THROW(ALRTW_Process(ALRTW_DefInfoAlrtW(), "Which?"), ERR_Failure);
}

TEST(Alert, ACreatedAlertTakesItsButtonsFromTheInformationRecord)
{
    Driver driver;
    ALRTW_Obj alert = ALRTW_Create();
    ALRTW_Info info;
    info.kind = ALRTW_KIND_ERROR;
    // The value 4 is deliberately not the slot index 0: the result must be the number stored in
    // the record, not the position of the button.
    info.answers[0] = 4;
    info.labels[0] = "OK";
    info.defaultAnswer = 4;
    ALRTW_SetInfo(alert, &info);
    driver.AnswerAlert("OK");
    EXPECT_EQ(ALRTW_Process(alert, "Disk full"), 4);
    EXPECT_EQ(driver.Alerts().back().kind, AlertKind::Error);
    EXPECT_EQ(driver.Alerts().back().labels, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(driver.Alerts().back().cancelAnswer, 4); // no cancel answer: the default

    // A record left as constructed, with no buttons filled in, is refused.
    ALRTW_Info none;
    EXPECT_THROW(ALRTW_SetInfo(alert, &none), ERR_Failure);
    // Terminating frees an alert made by ALRTW_Create, whereas the same call on a standard alert
    // has no effect.
    ALRTW_Terminate(alert);
    EXPECT_FALSE(RES_IsLive(alert));
    ALRTW_Terminate(ALRTW_DefInfoAlrtW()); // the standard ones stay
    EXPECT_TRUE(RES_IsLive(ALRTW_DefInfoAlrtW()));
}

TEST(Question, AnswersAreWholeLinesOfAnyLengthAndACancelKeepsTheText)
{
    Driver driver;
    std::string answer = "before";
    std::string longLine(5000, 'x'); // no fixed buffer
    driver.AnswerQuestion(longLine);
    EXPECT_EQ(ASKW_Dialog("Name:", answer), 1);
    EXPECT_EQ(answer, longLine);
    // The answer ends at the first line break, and the rest of the text is dropped.
    driver.AnswerQuestion("first line\nsecond");
    EXPECT_EQ(ASKW_MsgDialog("A layer of that name exists.", "New name:", answer), 1);
    EXPECT_EQ(answer, "first line");
    EXPECT_EQ(driver.Questions().back().message, "A layer of that name exists.");
    EXPECT_EQ(driver.Questions().back().prompt, "New name:");
    // A cancel is told by the result 0, because the string still holds the previous answer and
    // would look like a valid reply.
    driver.CancelQuestion();
    EXPECT_EQ(ASKW_Dialog("Name:", answer), 0);
    EXPECT_EQ(answer, "first line");
    EXPECT_THROW(ASKW_Dialog("Unanswered:", answer), ERR_Failure);
}

TEST(FileChooser, AsksWithPromptDefaultModeAndFiltersAndAnswersTheChosenName)
{
    Driver driver;
    FILEW_SearchPattern pattern;
    FILEW_SearchPatternAddFilter(&pattern, "Old (*.old)", "*.old", "TEXT");
    // The reset has to discard the "Old" filter, so just the two filters added afterwards reach
    // the chooser.
    FILEW_ResetSearchPattern(&pattern);
    FILEW_SearchPatternAddFilter(&pattern, "Tessorand Files (*.tsb)", "*.tsb", "TSdv");
    FILEW_SearchPatternAddFilter(&pattern, "All Files (*.*)", "*.*", "TSdv");
    pattern.mode = FILEW_MODE_SAVE;
    driver.AnswerFileChooser("/home/u/model.tsb");
    EXPECT_EQ(FILEW_GetFileName("Save as:", 0, "Untitled_1", &pattern), "/home/u/model.tsb");
    const FileChooserRequest& asked = driver.FileChoosers().back();
    EXPECT_EQ(asked.prompt, "Save as:");
    EXPECT_EQ(asked.defaultName, "Untitled_1");
    EXPECT_EQ(asked.mode, FileChooserMode::Save);
    ASSERT_EQ(asked.filters.size(), 2u);
    EXPECT_EQ(asked.filters[0].label, "Tessorand Files (*.tsb)");
    EXPECT_EQ(asked.filters[1].pattern, "*.*");
    EXPECT_EQ(asked.filters[1].type, "TSdv");

    // A cancelled chooser returns an empty name, so callers have to test for that before opening
    // anything.
    driver.CancelFileChooser();
    pattern.mode = FILEW_MODE_OPEN;
    EXPECT_EQ(FILEW_GetFileName("Choose file to open:", 0, "", &pattern), "");
    EXPECT_EQ(driver.FileChoosers().back().mode, FileChooserMode::Open);
    EXPECT_THROW(FILEW_GetFileName("Unanswered:", 0, "", nullptr), ERR_Failure);
}

// No Driver exists here, so each dialog answers as if cancelled. With a driver present, the same
// unanswered calls throw.
TEST(StandardDialogs, WithoutABackEndNothingIsChosen)
{
    std::string answer = "kept";
    EXPECT_EQ(ASKW_Dialog("Name:", answer), 0);
    EXPECT_EQ(answer, "kept");
    EXPECT_EQ(FILEW_GetFileName("Open:", 0, "", nullptr), "");
    EXPECT_EQ(ALRTW_Process(ALRTW_DefConfirmAlrtW(), "Save?"), ALRTW_ANSWER_CANCEL);
    ALRTW_Obj info = ALRTW_DefInfoAlrtW();
    // The pointer is taken before the clean-up and compared afterwards, to show that the alert
    // survived and was not merely created anew.
    VGM_LibExit(); // the standard alerts outlive the layer's clean-up
    EXPECT_TRUE(RES_IsLive(info));
    EXPECT_EQ(ALRTW_DefInfoAlrtW(), info);
}

} // namespace
