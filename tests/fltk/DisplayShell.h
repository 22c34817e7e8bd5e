// What the display tests share: shell commands with their output, files read
// whole, and whether an X display is reachable.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

// The command's standard output (and error, when asked), and its exit status.
struct ShellRun {
    std::string output;
    int status = -1;
};

inline ShellRun Shell(const std::string& command)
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

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string Trim(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

inline bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display && Shell("xdotool getdisplaygeometry >/dev/null 2>&1").status == 0;
}

// Skips the test without a display, or fails it when CI is set.
#define DISPLAY_TEST_REQUIRE_DISPLAY()                                                                      \
    do {                                                                                                    \
        if (!HasDisplay()) {                                                                                \
            const char* ci = std::getenv("CI");                                                             \
            if (ci && std::string(ci) == "true")                                                            \
                FAIL() << "CI is set and no X display is reachable (run the display tests under xvfb-run)"; \
            GTEST_SKIP() << "no X display (DISPLAY); run under xvfb-run -a";                                \
        }                                                                                                   \
    } while (false)
