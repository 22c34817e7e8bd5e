// Alerts and questions: what the toolkit is asked and what the answers mean.
#include "Alerts.h"

#include "FrameworkFixture.h"

namespace {

using AlertsTest = FrameworkTest;

TEST_F(AlertsTest, TheWarningAlertIsConfirmedOnlyByTheAnswerFour)
{
    driver.AnswerAlertWith(4);
    EXPECT_TRUE(WarningAlert("Replace it?"));
    driver.AnswerAlertWith(5);
    EXPECT_FALSE(WarningAlert("Replace it?"));
    driver.AnswerAlertWith(3);
    EXPECT_EQ(ConfirmAlert("Do you want to save model before closing"), 3);
    ASSERT_EQ(driver.Alerts().size(), 3u);
    EXPECT_EQ(driver.Alerts()[0].kind, 2);
    EXPECT_EQ(driver.Alerts()[2].kind, 1);
    EXPECT_EQ(driver.Alerts()[2].text, "Do you want to save model before closing");
}

TEST_F(AlertsTest, TypedMessagesShowTheirKindWithOneOkButton)
{
    struct Case {
        void (*show)(const String&);
        int32_t kind;
    };
    const Case cases[] = {{ShowErrorMessage, 3}, {ShowWarningMessage, 2}, {ShowInfoMessage, 0}};
    for (const Case& c : cases) {
        driver.AnswerAlert("OK");
        c.show("100% done");
    }
    ASSERT_EQ(driver.Alerts().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const AlertRequest& alert = driver.Alerts()[i];
        EXPECT_EQ(alert.kind, cases[i].kind);
        EXPECT_EQ(alert.text, "100% done");
        EXPECT_EQ(alert.labels, std::vector<std::string>{"OK"});
        EXPECT_EQ(alert.answers, std::vector<int32_t>{4});
    }
}

TEST_F(AlertsTest, AQuestionGivesTheTypedLineOrEmptiesTheTextWhenCancelled)
{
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
