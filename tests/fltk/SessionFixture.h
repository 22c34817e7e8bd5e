#pragma once

#include "DisplayShell.h"
#include "ProgramSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

// A display test on the real program: a folder of its own, removed afterwards, and the
// screenshots beside the artifacts in the build's screens folder.
class SessionFixture : public ::testing::Test {
protected:
    explicit SessionFixture(const char* tag) : tag_(tag) {}

    void SetUp() override
    {
        DISPLAY_TEST_REQUIRE_DISPLAY();
        folder_ = std::filesystem::temp_directory_path() / ("fltk-" + tag_ + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(ARTIFACTS);
        std::filesystem::create_directories(Screens());
        program_ = std::make_unique<ProgramSession>(folder_);
    }
    void TearDown() override
    {
        program_.reset();
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }

    static std::filesystem::path Screens() { return std::filesystem::path(ARTIFACTS).parent_path() / "screens"; }
    // Saves the window as a PNG among the screens; answers its number of colours.
    static int Screenshot(const std::string& window, const std::string& name)
    {
        const std::string path = (Screens() / name).string();
        Shell("import -window " + window + " " + path);
        std::printf("screenshot: %s\n", path.c_str());
        return std::atoi(Shell("identify -format %k " + path + " 2>/dev/null").output.c_str());
    }
    static bool WaitForWindowGone(const std::string& title)
    {
        return Shell("timeout 10 sh -c \"while xdotool search --onlyvisible --name '^" + title +
                     "$' >/dev/null 2>&1; do sleep 0.1; done\"")
                   .status == 0;
    }

    // Starts the program on a copy of the sample of the examples (on a new document without
    // one); answers its window once drawn and waiting. The title is kept in title_.
    std::string Open(const std::string& sample)
    {
        if (!sample.empty())
            std::filesystem::copy_file(std::string(EXAMPLES) + "/" + sample, folder_ / sample);
        program_->Start(sample);
        title_ = sample.empty() ? "untitled" : sample;
        std::string window = program_->WaitForWindow(title_);
        if (!window.empty())
            program_->WaitForTree("window \"" + title_ + "\" ");
        return window;
    }

    std::filesystem::path folder_;
    std::unique_ptr<ProgramSession> program_;
    std::string title_;

private:
    std::string tag_;
};
