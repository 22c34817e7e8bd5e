// The Window menu lists the open documents' windows and brings the chosen one to
// the front; a new window cascades instead of covering the last one.
#include "ScratchApplicationFixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "CommandNumbers.h"
#include "WIN.h"

namespace {

using WindowMenu = ScratchApplicationFixture;

struct Look {
    std::string front;
    std::vector<std::string> listed; // the Window menu's document items, checked ones marked "*"
    std::vector<RES_Box> frames;     // the shown windows' frames
};

TEST_F(WindowMenu, ListsTheDocumentsBringsTheChosenToTheFrontAndCascadesNewWindows)
{
    std::vector<std::string> paths;
    for (const char* name : {"aquifer.tsb", "grid.tsb"}) {
        paths.push_back(directory + "/" + name);
        std::filesystem::copy_file(std::string(TESSORAND_EXAMPLES) + "/" + name, paths.back());
    }
    std::vector<Look> seen;
    auto look = [&] {
        Look l;
        l.front = driver.Title();
        for (int16_t id = kCmdFirstWindow; id <= kCmdLastWindow; ++id) {
            Driver::MenuItemState item = driver.MenuItem(id);
            if (!item.found)
                break;
            EXPECT_TRUE(item.enabled) << item.label;
            l.listed.push_back(item.label + (item.checked ? "*" : ""));
        }
        for (RES_Obj window : driver.OpenWindows()) {
            RES_Box frame;
            WIN_QueryAbsFrame(window, &frame);
            l.frames.push_back(frame);
        }
        seen.push_back(l);
    };
    Then([&] {
        look();
        driver.ChooseMenuItem(kCmdFirstWindow);
    });
    Then([&] {
        look();
        driver.ChooseMenuItem(kCmdNew);
    });
    Then([&] {
        // Two new windows would open at one place.
        driver.ChooseMenuItem(kCmdNew);
    });
    Then([&] {
        look();
        driver.ChooseMenuItem(kCmdFirstWindow + 1);
    });
    Then([&] {
        look();
        // The untitled ones ask; the others are as opened.
        driver.AnswerAlert("Don't Save");
        driver.AnswerAlert("Don't Save");
        driver.ChooseMenuItem(kCmdQuit);
    });
    Run(paths);

    ASSERT_EQ(seen.size(), 4u);
    // Opened in order: the last is in front, the list in opening order.
    EXPECT_EQ(seen[0].front, "grid.tsb");
    EXPECT_EQ(seen[0].listed, (std::vector<std::string>{"aquifer.tsb", "grid.tsb*"}));
    EXPECT_EQ(seen[1].front, "aquifer.tsb");
    EXPECT_EQ(seen[1].listed, (std::vector<std::string>{"aquifer.tsb*", "grid.tsb"}));
    ASSERT_EQ(seen[2].listed.size(), 4u);
    EXPECT_EQ(seen[2].listed[3], seen[2].front + "*") << "the newest is listed last, in front";
    EXPECT_EQ(seen[3].front, "grid.tsb");
    // No two windows at one place.
    for (const Look& l : seen)
        for (size_t i = 0; i < l.frames.size(); ++i)
            for (size_t j = i + 1; j < l.frames.size(); ++j)
                EXPECT_FALSE(l.frames[i].x == l.frames[j].x && l.frames[i].y == l.frames[j].y)
                    << "windows " << i << " and " << j << " at " << l.frames[i].x << "," << l.frames[i].y;
    EXPECT_EQ(seen[2].frames.size(), 4u);
}

} // namespace
