// Alerts and questions: what the toolkit is asked and what the answers mean.
#include "ALRTW.h"
#include "Alerts.h"

#include "FrameworkFixture.h"

namespace {

using AlertsTest = FrameworkTest;

// WarningAlert reduces the answer to true or false, so a refusal and a cancel cannot be told apart
// by its type. ConfirmAlert hands back the answer code itself, which is why the third call is
// compared with the code.
TEST_F(AlertsTest, TheWarningAlertIsConfirmedOnlyByTheAnswerFour)
{
    driver.AnswerAlertWith(ALRTW_ANSWER_OK);
    EXPECT_TRUE(WarningAlert("Replace it?"));
    driver.AnswerAlertWith(ALRTW_ANSWER_REFUSE);
    EXPECT_FALSE(WarningAlert("Replace it?"));
    driver.AnswerAlertWith(ALRTW_ANSWER_CANCEL);
    EXPECT_EQ(ConfirmAlert("Do you want to save model before closing"), ALRTW_ANSWER_CANCEL);
    ASSERT_EQ(driver.Alerts().size(), 3u);
    EXPECT_EQ(driver.Alerts()[0].kind, AlertKind::Warning);
    EXPECT_EQ(driver.Alerts()[2].kind, AlertKind::Confirmation);
    EXPECT_EQ(driver.Alerts()[2].text, "Do you want to save model before closing");
}

TEST_F(AlertsTest, TypedMessagesShowTheirKindWithOneOkButton)
{
    struct Case {
        void (*show)(const String&);
        AlertKind kind;
    };
    // The order matters: the driver logs alerts as they are asked, and the second loop pairs log
    // entry i with row i.
    const Case cases[] = {
        {ShowErrorMessage, AlertKind::Error},
        {ShowWarningMessage, AlertKind::Warning},
        {ShowInfoMessage, AlertKind::Information},
    };
    for (const Case& c : cases) {
        driver.AnswerAlert("OK");
        // The percent sign is deliberate. Text taken as a printf format would come out changed,
        // and the comparison below expects it intact.
        c.show("100% done");
    }
    ASSERT_EQ(driver.Alerts().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const AlertRequest& alert = driver.Alerts()[i];
        EXPECT_EQ(alert.kind, cases[i].kind);
        EXPECT_EQ(alert.text, "100% done");
        EXPECT_EQ(alert.labels, std::vector<std::string>{"OK"});
        EXPECT_EQ(alert.answers, std::vector<int32_t>{ALRTW_ANSWER_OK});
    }
}

TEST_F(AlertsTest, AQuestionGivesTheTypedLineOrEmptiesTheTextWhenCancelled)
{
    // The one variable serves both questions. The cancelled call starts with "Layer 2" in it, so
    // finding it empty shows that cancelling cleared it.
    String text("before");
    driver.AnswerQuestion("Layer 2");
    EXPECT_NE(AskText("Name of the layer:", &text), 0);
    EXPECT_EQ(text, "Layer 2");
    driver.CancelQuestion();
    EXPECT_EQ(AskTextWithMessage("The name is taken.", "Name of the layer:", &text), 0);
    EXPECT_TRUE(text.IsEmpty());
    ASSERT_EQ(driver.Questions().size(), 2u);
    EXPECT_EQ(driver.Questions()[1].message, "The name is taken.");
}

} // namespace
