// Every failure the expression language raises reaches the user as its text
// from the message pool, through the application's report.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AApplication.h"
#include "AExpressionError.h"
#include "Driver.h"
#include "ExpressionFixture.h"
#include "RLIB.h"
#include "WIN.h"

namespace {

// Gives each test a fresh application with its resources loaded, so the texts compared are those
// of the real message pool, and a driver that answers the alerts and records them.
class ExpressionMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        application.LoadResources("Tessorand", "Tessornd.dat");
        // Stops the test at once with the library's own reason; without this module the text
        // comparisons further on would have nothing to match.
        ASSERT_TRUE(RLIB_HasModule("ErrorsMod")) << RLIB_GetLastError();
        APendingError::Clear();
    }
    void TearDown() override
    {
        APendingError::Clear();
        // TearDown runs before the members are destroyed, so the current application is unset
        // while the object still exists.
        AApplication::SetCurrent(nullptr);
        VGM_LibExit();
    }

    // Computes the expression strictly and reports its failure as the main
    // loop does; answers the message number raised.
    uint16_t ReportFailureOf(AExpression& expression)
    {
        // Ensures that the message number read below was raised by this expression.
        APendingError::Clear();
        AEvalContext strict;
        strict.SetErrorTolerant(0);
        bool failed = false;
        ERR_FRAME(frame, "ExpressionMessagesTest") {
            expression.Eval(strict);
        }
        ERR_ON_FAILURE(frame) {
            failed = true;
            ERR_Recover(&frame);
        }
        EXPECT_TRUE(failed) << ToStd(expression.GetText());
        uint16_t message = APendingError::MessageNumber();
        // The answer has to be in place before ReportError puts up its alert.
        driver.AnswerAlert("OK");
        application.ReportError(APendingError::Kind(), APendingError::ErrorNumber(), message);
        APendingError::Clear();
        return message;
    }

    // Declared before the application, so it is destroyed after it.
    Driver driver;
    AApplication application;
};

TEST_F(ExpressionMessages, EveryRaisedNumberShowsItsText)
{
    AFunCxList list;
    auto* names = A_NEW TestNameFunCx;
    list.AddContext(A_NEW AMathFunCx);
    list.AddContext(names);
    AExpression self(&list);
    // P is bound to self, and the text of self uses P. With the condition 1, If picks P, which
    // evaluates self again and so closes the circle.
    names->AddParameter("P", &self);
    self.SetText(String("If(1, P, 0)"));

    // A null text stands for self, because the circular case needs the very object that P points
    // to.
    struct Case {
        const char* text;
        uint16_t message;
        const char* shown;
    };
    // An operator reports a failing operand as its own error: Sqrt(-1) alone raises
    // kNegativeArgument, but Sqrt(-1) + 1 raises kArithmetic with the text for adding.
    const Case cases[] = {
        {nullptr, AExpressionError::kCircularReference,
         "The expression \"If(1, P, 0)\" refers to itself through the parameters it uses."},
        {"Sqrt(-1)", AExpressionError::kNegativeArgument, "Sqrt is not defined for a negative argument."},
        {"Log(-1)", AExpressionError::kNegativeArgument, "Log is not defined for a negative argument."},
        {"Log10(-2)", AExpressionError::kNegativeArgument, "Log10 is not defined for a negative argument."},
        {"ASin(2)", AExpressionError::kArgumentOutOfRange, "The argument of ASin must lie between -1 and 1."},
        {"ACos(-1.5)", AExpressionError::kArgumentOutOfRange, "The argument of ACos must lie between -1 and 1."},
        {"Div(1, 0)", AExpressionError::kZeroArgument, "The second argument of Div must be non-zero."},
        {"Mod(1, 0)", AExpressionError::kZeroArgument, "The second argument of Mod must be non-zero."},
        {"ATan2(0, 0)", AExpressionError::kUndefinedAngle, "ATan2 is not defined when both of its arguments are 0."},
        {"Sqrt(-1) + 1", AExpressionError::kArithmetic, "An arithmetic error occurred while adding."},
        {"Sqrt(-1) - 1", AExpressionError::kArithmetic, "An arithmetic error occurred while substructing."},
        {"Sqrt(-1) * 2", AExpressionError::kArithmetic, "An arithmetic error occurred while multiplying."},
        {"Sqrt(-1) / 2", AExpressionError::kArithmetic, "An arithmetic error occurred while dividing."},
        {"1 / 0", AExpressionError::kDivideByZero, "Division by zero."},
    };
    std::set<uint16_t> covered;
    for (const Case& c : cases) {
        AExpression expression(&list);
        expression.SetText(String(c.text ? c.text : ""));
        AExpression& computed = c.text ? expression : self;
        size_t alertsBefore = driver.Alerts().size();
        EXPECT_EQ(ReportFailureOf(computed), c.message) << c.shown;
        // Each failure must produce exactly one alert. The assertion ends the test here because
        // the next lines read the last alert.
        ASSERT_EQ(driver.Alerts().size(), alertsBefore + 1) << c.shown;
        EXPECT_EQ(driver.Alerts().back().text, c.shown);
        EXPECT_EQ(driver.Alerts().back().kind, AlertKind::Error) << c.shown;
        covered.insert(c.message);
    }
    // Relies on the message numbers being consecutive between these two constants. A number added
    // between them needs a case above, and one added outside them needs the range moved as well.
    std::set<uint16_t> raised;
    for (uint16_t m = AExpressionError::kCircularReference; m <= AExpressionError::kDivideByZero; ++m)
        raised.insert(m);
    EXPECT_EQ(covered, raised) << "every message number of the expression language has a case";
}

} // namespace
