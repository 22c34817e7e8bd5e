/*
 * Checks how a message number becomes text. The number splits into a group, the thousands, which
 * picks a string list, and an entry, the remainder, which counts from one; the text found has its
 * markers @1 to @4 replaced by the four parameters. When no text is found, Compose builds a
 * fallback from the numbers, while Lookup returns false. The fixture loads the program's resource
 * file, which the substitution and list name tests do without.
 */
#include "AMessagePool.h"

#include <gtest/gtest.h>

#include <string>

#include "RLIB.h"
#include "STRL.h"
#include "WIN.h"

namespace {

class MessagePool : public ::testing::Test {
protected:
    // The program's own resource file, with the texts of "ErrorsMod".
    void SetUp() override { ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError(); }
    void TearDown() override { VGM_LibExit(); }
};

TEST_F(MessagePool, EntriesAreCountedFromOneAndFilledIn)
{
    const String parameters[4] = {"", "Bad file format.", "/data/model.tsb", ""};
    // The string list counts from zero and messages from one, so message 6 is string 5.
    const char* stored = STRL_FindNthStr("ErrorsMod", "OrvelMessages", 5);
    ASSERT_NE(stored, nullptr);
    ASSERT_NE(std::string(stored).find("@3"), std::string::npos) << "message 6 names the file";
    String text = AMessagePool::Compose(-996, 6, parameters);
    EXPECT_EQ(text, AMessagePool::Substitute(stored, parameters));
    EXPECT_NE(std::string(text.CStr()).find("/data/model.tsb"), std::string::npos) << text.CStr();
    // No marker may be left over, even for the empty parameters.
    EXPECT_EQ(std::string(text.CStr()).find('@'), std::string::npos) << text.CStr();

    String third;
    ASSERT_TRUE(AMessagePool::Lookup(3, &third));
    EXPECT_STREQ(third.CStr(), STRL_FindNthStr("ErrorsMod", "OrvelMessages", 2));
}

TEST_F(MessagePool, MissingTextsFallBack)
{
    const String none[4];
    int32_t orvelCount = STRL_GetNumStr("ErrorsMod", "OrvelMessages");
    ASSERT_GT(orvelCount, 0);
    // One past the last text. The expected fallback names group 0, so the list must hold fewer
    // than 999 texts, or this number would fall into the next group.
    uint16_t pastEnd = static_cast<uint16_t>(orvelCount + 1);
    struct Case {
        int16_t error;
        uint16_t message;
        std::string expected;
    };
    // Message 0 reports only the error number. The others show the split in brackets: 2000 is
    // group 2, entry 0, and 8001 is group 8, entry 1.
    const Case cases[] = {
        {-999, 0, "Error -999 occured"},
        {12, 2000, "Bad message 2000 (2/0) for error 12, Pool2Messages"},
        {8001, 8001, "Bad message 8001 (8/1) for error 8001, Pool8Messages"},
        {7, pastEnd,
         "Bad message " + std::to_string(pastEnd) + " (0/" + std::to_string(pastEnd) + ") for error 7, OrvelMessages"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(AMessagePool::Compose(c.error, c.message, none).CStr()), c.expected) << c.message;
    String text;
    EXPECT_FALSE(AMessagePool::Lookup(1000, &text)) << "entry 0 is never asked for";
}

TEST(MessageSubstitution, OnlyTheStoredTextIsSearched)
{
    // Two parameters contain markers themselves. They must come out unchanged, so the text is
    // replaced in one pass and inserted parts are not searched again. An @ without a digit from 1
    // to 4 after it stays: in @@1 the first is kept and the second starts a marker.
    const String parameters[4] = {"one", "", "C:@1\\x@2.tsb", "@4"};
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"@3 and again @3", "C:@1\\x@2.tsb and again C:@1\\x@2.tsb"},
        {"[@2]", "[]"},
        {"@4@1", "@4one"},
        {"@5 @0 @ @@1 end@", "@5 @0 @ @one end@"},
        {"no markers", "no markers"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(AMessagePool::Substitute(c.text, parameters).CStr(), c.expected) << c.text;
}

TEST(MessagePoolNames, ListNameFollowsTheGroup)
{
    EXPECT_EQ(AMessagePool::ListName(0), "OrvelMessages");
    EXPECT_EQ(AMessagePool::ListName(3), "Pool3Messages");
    // 65 is the highest group that a 16-bit message number can reach, as 65535 / 1000 is 65.
    EXPECT_EQ(AMessagePool::ListName(65), "Pool65Messages");
}

} // namespace
