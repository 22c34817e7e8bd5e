// The start-up registry and the splitting of a command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AArgumentVector.h"
#include "AStartupRegistrar.h"

namespace {

std::vector<std::string> gCalls;

void Second()
{
    gCalls.push_back("second");
}
void Late()
{
    gCalls.push_back("late");
}
// The registrar is a function-local static, so Late is registered on the first call of First and
// not again on a later one.
void First()
{
    gCalls.push_back("first");
    // Registered while the registry runs: still called in this run.
    static AStartupRegistrar late(Late);
}

// Objects at namespace scope in one source file are initialised in the order of their definitions,
// so First is registered before Second.
AStartupRegistrar gFirst(First);
AStartupRegistrar gSecond(Second);

TEST(StartupRegistry, RunsInRegistrationOrderIncludingLateRegistrations)
{
    // Registrations made elsewhere in the program would count too, so the expected result is
    // relative: one more than before, for Late.
    int32_t before = StartupRegistry().Count();
    gCalls.clear();
    int32_t ran = RunStartupFunctions();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"first", "second", "late"}));
    EXPECT_EQ(ran, before + 1);
}

// Takes text by value to give the splitter a writable buffer of its own, and copies the words out
// before that buffer and the vector go away.
std::vector<std::string> Split(std::string text, int32_t* count = nullptr)
{
    AArgumentVector vector;
    SplitCommandLine("/opt/tessorand/Tessorand", text.data(), &vector);
    std::vector<std::string> words;
    char** v = vector.Vector();
    for (int32_t i = 0; i < vector.Count(); ++i)
        words.push_back(v[i]);
    EXPECT_EQ(v[vector.Count()], nullptr) << "the slot after the last word is null";
    if (count)
        *count = vector.Count();
    return words;
}

TEST(CommandLine, SplitsAtBlanksOnly)
{
    const std::string self = "/opt/tessorand/Tessorand";
    struct Case {
        std::string text;
        std::vector<std::string> words;
    };
    // The program's path is the first word even for a blank line. Quotes and tabs are ordinary
    // characters, so a quoted name with a blank in it becomes two words.
    const Case cases[] = {
        {"", {self}},
        {"    ", {self}},
        {"a.tsb", {self, "a.tsb"}},
        {"  a.tsb    b.tsb  ", {self, "a.tsb", "b.tsb"}},
        {"\"My File.tsb\"", {self, "\"My", "File.tsb\""}},
        {"tab\tin word", {self, "tab\tin", "word"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split(c.text), c.words) << "[" << c.text << "]";
}

TEST(CommandLine, LongLinesAndPathsKeepEveryWord)
{
    // More words than an 8-bit count holds, and words longer than 256 bytes.
    std::string text;
    std::string longWord(400, 'x');
    for (int i = 0; i < 300; ++i)
        text += "w" + std::to_string(i) + " ";
    text += longWord;
    int32_t count = 0;
    std::vector<std::string> words = Split(text, &count);
    // The path, 300 short words and the long one make 302, so w0 is at index 1 and w299 at index
    // 300.
    ASSERT_EQ(count, 302);
    EXPECT_EQ(words[1], "w0");
    EXPECT_EQ(words[300], "w299");
    EXPECT_EQ(words[301], longWord);

    AArgumentVector vector;
    std::string path = "/" + std::string(600, 'p');
    std::string none;
    SplitCommandLine(path, none.data(), &vector);
    EXPECT_EQ(vector.Count(), 1);
    EXPECT_EQ(std::string(vector.Vector()[0]), path);
}

} // namespace
