// The FLTK back end in real windows: programs started on the display given
// by DISPLAY, driven with xdotool, read back from the X server and from the
// files they write. Without a display the tests skip, unless CI is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The command's standard output (and error, when asked), and its exit status.
struct ShellRun {
    std::string output;
    int status = -1;
};

ShellRun Shell(const std::string& command)
{
    ShellRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display && Shell("xdotool getdisplaygeometry >/dev/null 2>&1").status == 0;
}

class FltkDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HasDisplay()) {
            const char* ci = std::getenv("CI");
            if (ci && std::string(ci) == "true")
                FAIL() << "CI is set and no X display is reachable (run the display tests under xvfb-run)";
            GTEST_SKIP() << "no X display (DISPLAY); run under xvfb-run -a";
        }
        dir_ = std::filesystem::temp_directory_path() / ("fltk-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::create_directories(ARTIFACTS);
    }
    void TearDown() override
    {
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
    }

    // The X window of that title, waited for; empty when none comes.
    std::string WaitForWindow(const std::string& title)
    {
        return Trim(Shell("timeout 20 xdotool search --sync --onlyvisible --name '^" + title + "$' 2>/dev/null | head -1").output);
    }
    static std::string Trim(std::string text)
    {
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        return text;
    }
    // Saves the window as a PNG under the artifacts; answers the number of its colours.
    int Screenshot(const std::string& window, const std::string& name)
    {
        std::string path = std::string(ARTIFACTS) + "/" + name;
        Shell("import -window " + window + " " + path);
        std::printf("screenshot: %s\n", path.c_str());
        return std::atoi(Shell("identify -format %k " + path + " 2>/dev/null").output.c_str());
    }

    std::filesystem::path dir_;
};

TEST_F(FltkDisplayTest, DialogTakesKeysAndClickInARealWindow)
{
    std::string result = (dir_ / "result.txt").string();
    std::string command = "cd " + dir_.string() + " && (TESSORAND_RESOURCES=" RESOURCE_FILE " LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS " timeout 60 " FLTK_PROBE " "
        + result + " > probe.log 2>&1; echo $? > status) > /dev/null 2>&1 & echo $!";
    std::string pid = Trim(Shell(command).output);
    std::string window = WaitForWindow("About Tessorand");
    ASSERT_FALSE(window.empty()) << ReadFile(dir_ / "probe.log");
    Shell("sleep 0.5");
    EXPECT_GT(Screenshot(window, "about-dialog.png"), 2) << "the dialog is blank";

    Shell("xdotool windowactivate --sync " + window + " 2>/dev/null; xdotool windowfocus --sync " + window);
    Shell("xdotool type --window " + window + " --delay 50 'ab1'");
    // The OK button's centre, in the window's client coordinates.
    Shell("xdotool mousemove --window " + window + " 180 152 click 1");
    ShellRun wait = Shell("timeout 20 sh -c 'while kill -0 " + pid + " 2>/dev/null; do sleep 0.1; done'");
    EXPECT_EQ(wait.status, 0) << "the probe did not end after the click";
    EXPECT_EQ(Trim(ReadFile(dir_ / "status")), "0") << ReadFile(dir_ / "probe.log");
    std::string written = ReadFile(result);
    EXPECT_NE(written.find("keys=ab1\n"), std::string::npos) << written;
    EXPECT_NE(written.find("pressed"), std::string::npos) << written << ReadFile(dir_ / "probe.log");
}

TEST_F(FltkDisplayTest, ProgramWithoutDisplaySaysSoInOneLineAndFails)
{
    for (const std::string& display : {std::string("env -u TESSORAND_BACKEND -u DISPLAY"), std::string("env -u TESSORAND_BACKEND DISPLAY=:4999")}) {
        ShellRun run = Shell(display + " LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS " TESSORAND_RESOURCES=" RESOURCE_FILE " " TESSORAND_PROGRAM " 2>&1");
        EXPECT_NE(run.status, 0) << display;
        EXPECT_NE(run.output.find("DISPLAY"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("xvfb-run"), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

} // namespace
