// Whole-program start-up: the back end choice and the no-display message.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct RunResult {
    int status;
    std::string output;
};

RunResult RunProgram(const std::string& environment, const std::string& arguments = "")
{
    std::string command = "env -u DISPLAY -u TESSORAND_BACKEND " + environment + " '" TESSORAND_PROGRAM "' " +
                          arguments + " 2>&1 </dev/null";
    RunResult result{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        result.output += buffer.data();
    int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

TEST(Startup, WithoutDisplayNamesDisplayAndXvfbAndFails)
{
    RunResult run = RunProgram("");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("DISPLAY"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("xvfb-run"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
}

TEST(Startup, HeadlessBackendStartsAndExits)
{
    RunResult run = RunProgram("TESSORAND_BACKEND=headless");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(Startup, HeadlessRunTakesEachFileArgumentWholeAndSaysWhichCannotBeOpened)
{
    // A name with blanks stays one argument; a file that is no document is refused with
    // its bad-format alert, and a missing file with the failed open's alert naming it.
    char dir[] = "/tmp/tessorand-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string existing = std::string(dir) + "/my model.tsb";
    FILE* file = fopen(existing.c_str(), "w");
    ASSERT_NE(file, nullptr);
    fputs("not a document\n", file);
    fclose(file);
    const std::string missing = std::string(dir) + "/missing.tsb";
    RunResult run = RunProgram("TESSORAND_BACKEND=headless", "'" + existing + "' '" + missing + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    const size_t bad = run.output.find("\"" + existing + "\" could not be opened. Bad file format.");
    const size_t gone = run.output.find("\"" + missing + "\" could not be opened.");
    EXPECT_NE(bad, std::string::npos) << run.output;
    EXPECT_NE(gone, std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2) << "two alerts: " << run.output;
    std::remove(existing.c_str());
    rmdir(dir);
}

TEST(Startup, ReadmeRunCommandOpensTheSampleDocument)
{
    // What scripts/run examples/aquifer.tsb starts, without a display.
    RunResult run = RunProgram("TESSORAND_BACKEND=headless", "'" TESSORAND_EXAMPLES "/aquifer.tsb'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "") << "opened without an alert and closed unchanged";
}

TEST(Startup, ADamagedSampleGetsTheBadFormatAlertAndNothingElse)
{
    // The sample with a parameter list that ends in a damaged record: the half-read
    // document goes without a fault and the file stays as it was.
    const std::string path = TESSORAND_TEST_DATA "/damaged-parameter-list.tsb";
    std::FILE* before = std::fopen(path.c_str(), "rb");
    ASSERT_NE(before, nullptr);
    std::string bytes;
    for (int c; (c = std::fgetc(before)) != EOF;)
        bytes += char(c);
    std::fclose(before);
    RunResult run = RunProgram("TESSORAND_BACKEND=headless", "'" + path + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("\"" + path + "\" could not be opened. Bad file format."), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "the alert alone: " << run.output;
    std::FILE* after = std::fopen(path.c_str(), "rb");
    ASSERT_NE(after, nullptr);
    std::string bytesAfter;
    for (int c; (c = std::fgetc(after)) != EOF;)
        bytesAfter += char(c);
    std::fclose(after);
    EXPECT_EQ(bytesAfter, bytes);
}

} // namespace
