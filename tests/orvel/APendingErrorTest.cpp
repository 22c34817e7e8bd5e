/*
 * Checks the pending error record, static state made up of a kind, an error number, a message
 * number and four numbered texts. Texts are set beforehand; raising then fills in the numbers and
 * fails, and the record must still be readable after the failure was caught. As the tests share
 * the record, the fixture clears it before and after each one.
 */
#include "APendingError.h"

#include <gtest/gtest.h>

#include "FailureProbe.h"

namespace {

class PendingError : public ::testing::Test {
protected:
    void SetUp() override
    {
        ERR_Init();
        APendingError::Clear();
    }
    void TearDown() override { APendingError::Clear(); }
};

} // namespace

TEST_F(PendingError, RaiseFillsTheRecordAndFails)
{
    APendingError::SetParameter(3, "model.tsb");
    EXPECT_TRUE(FailsInFrame([] { APendingError::Raise(APendingError::kError, -999, 7); }));
    EXPECT_EQ(APendingError::Kind(), 3);
    EXPECT_EQ(APendingError::ErrorNumber(), -999);
    EXPECT_EQ(APendingError::MessageNumber(), 7);
    EXPECT_EQ(APendingError::Parameter(3), "model.tsb");

    // A later filler sets only what it names; the other texts stay.
    APendingError::SetParameter(2, "Bad file format.");
    // Set fills in the numbers without failing, so it needs no frame around it.
    APendingError::Set(APendingError::kError, -996, 6);
    EXPECT_EQ(APendingError::Parameter(2), "Bad file format.");
    EXPECT_EQ(APendingError::Parameter(3), "model.tsb");

    // Texts are numbered 1 to 4; writes outside that range are dropped and reads give an empty
    // text.
    APendingError::SetParameter(0, "ignored");
    APendingError::SetParameter(5, "ignored");
    EXPECT_EQ(APendingError::Parameter(0), "");
    EXPECT_EQ(APendingError::Parameter(5), "");
}

TEST_F(PendingError, CancelIsSilentAndClearEmptiesEverything)
{
    APendingError::SetParameter(1, "one");
    APendingError::SetParameter(4, "four");
    APendingError::SetMessageNumber(3);
    // A cancel fails like an error but leaves kind 0, and it resets the message number 3 set
    // above.
    EXPECT_TRUE(FailsInFrame([] { APendingError::RaiseCancel(); }));
    EXPECT_EQ(APendingError::Kind(), 0);
    EXPECT_EQ(APendingError::ErrorNumber(), -998);
    EXPECT_EQ(APendingError::MessageNumber(), 0);

    APendingError::Set(APendingError::kWarning, 2003, 2004);
    APendingError::Clear();
    EXPECT_EQ(APendingError::Kind(), 0);
    EXPECT_EQ(APendingError::ErrorNumber(), 0);
    EXPECT_EQ(APendingError::MessageNumber(), 0);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(APendingError::Parameter(n), "") << n;
}
