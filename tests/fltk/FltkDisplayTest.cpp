// The FLTK back end in real windows: programs started on the display given
// by DISPLAY, driven with xdotool, read back from the X server and from the
// files they write. Without a display the tests skip, unless CI is set.
#include "DisplayShell.h"
#include "ProgramSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

class FltkDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DISPLAY_TEST_REQUIRE_DISPLAY();
        dir_ = std::filesystem::temp_directory_path() / ("fltk-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::create_directories(ARTIFACTS);
    }
    void TearDown() override
    {
        // A probe that did not end is stopped by its process id.
        if (!dir_.empty() && !std::filesystem::exists(dir_ / "status") && std::filesystem::exists(dir_ / "pid"))
            Shell("kill " + Trim(ReadFile(dir_ / "pid")) + " 2>/dev/null");
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
    }

    // The X window of that title, waited for; empty when none comes.
    std::string WaitForWindow(const std::string& title)
    {
        return Trim(
            Shell("timeout 20 xdotool search --sync --onlyvisible --name '^" + title + "$' 2>/dev/null | head -1")
                .output);
    }
    // Saves the window as a PNG under the artifacts; answers the number of its colours.
    int Screenshot(const std::string& window, const std::string& name)
    {
        std::string path = std::string(ARTIFACTS) + "/" + name;
        Shell("import -window " + window + " " + path);
        std::printf("screenshot: %s\n", path.c_str());
        return std::atoi(Shell("identify -format %k " + path + " 2>/dev/null").output.c_str());
    }

    // The pixels in which two screenshots differ.
    int DifferingPixels(const std::string& first, const std::string& second)
    {
        std::string dir = std::string(ARTIFACTS) + "/";
        return std::atoi(
            Shell("compare -metric AE " + dir + first + " " + dir + second + " null: 2>&1").output.c_str());
    }
    // The mean brightness, 0 black to 1 white, of a part of a screenshot.
    double MeanBrightness(const std::string& name, int x, int y, int width, int height)
    {
        std::string crop =
            std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" + std::to_string(y);
        return std::atof(Shell("convert " + std::string(ARTIFACTS) + "/" + name + " -crop " + crop +
                               " +repage -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null")
                             .output.c_str());
    }
    // Starts the probe in the mode on the display, in the background.
    void StartProbe(const std::string& mode, const std::string& environment = "")
    {
        std::filesystem::remove(dir_ / "status");
        std::filesystem::remove(dir_ / "pid");
        std::filesystem::remove(dir_ / "result.txt");
        std::filesystem::remove(dir_ / "tree.txt");
        std::string command = "cd " + dir_.string() +
                              " && (TESSORAND_RESOURCES=" RESOURCE_FILE " LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS
                              " TESSORAND_FLTK_DUMP=" +
                              (dir_ / "tree.txt").string() + " " + environment + " timeout 60 " FLTK_PROBE " result.txt " + mode +
                              " > probe.log 2>&1 & echo $! > pid; wait $!; echo $? > status) > /dev/null 2>&1 &";
        Shell(command);
    }
    // Waits until the probe, its windows drawn, waits for input: it writes the dump then.
    void WaitForProbeIdle()
    {
        for (int tenth = 0; tenth < 200 && !std::filesystem::exists(dir_ / "tree.txt"); ++tenth)
            Shell("sleep 0.1");
    }
    // A click at the window's point, once the probe has handled it and waits again.
    void ClickAndWaitForIdle(const std::string& window, int x, int y)
    {
        std::filesystem::remove(dir_ / "tree.txt");
        Shell("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
              " sleep 0.1 click 1");
        WaitForProbeIdle();
    }
    // Screenshots the window until it differs from the earlier one in that many pixels;
    // answers the pixels of the last.
    int WaitForDifferingPixels(const std::string& window, const std::string& before, const std::string& name,
                               int expected)
    {
        int differing = -1;
        for (int tenth = 0; tenth < 100 && differing != expected; ++tenth) {
            if (tenth > 0)
                Shell("sleep 0.1");
            Screenshot(window, name);
            differing = DifferingPixels(before, name);
        }
        return differing;
    }
    // The cursor shown once the cursor probe has handled the key; it notes each key in a line.
    std::string CursorAfterKey(const std::string& key)
    {
        long noted = std::count(result_.begin(), result_.end(), '\n') + 1;
        Shell("xdotool key " + key);
        for (int tenth = 0; tenth < 200; ++tenth) {
            result_ = ReadFile(dir_ / "result.txt");
            if (std::count(result_.begin(), result_.end(), '\n') >= noted)
                break;
            Shell("sleep 0.1");
        }
        return Trim(Shell(CURSOR_IMAGE).output);
    }
    // Points the mouse at the window, which takes the keys.
    void PointAt(const std::string& window)
    {
        result_.clear();
        WaitForProbeIdle();
        Shell("xdotool mousemove --window " + window + " 300 300; xdotool windowfocus --sync " + window);
    }
    // Waits for the probe to end; it must end with status 0.
    void ExpectProbeEnded()
    {
        ShellRun wait =
            Shell("cd " + dir_.string() + " && timeout 20 sh -c 'while [ ! -s status ]; do sleep 0.1; done'");
        EXPECT_EQ(wait.status, 0) << "the probe did not end";
        EXPECT_EQ(Trim(ReadFile(dir_ / "status")), "0") << ReadFile(dir_ / "probe.log");
        result_ = ReadFile(dir_ / "result.txt");
    }

    std::filesystem::path dir_;
    std::string result_;
};

TEST_F(FltkDisplayTest, DialogTakesKeysAndClickInARealWindow)
{
    StartProbe("about");
    std::string window = WaitForWindow("About Tessorand");
    ASSERT_FALSE(window.empty()) << ReadFile(dir_ / "probe.log");
    WaitForProbeIdle();
    EXPECT_GT(Screenshot(window, "about-dialog.png"), 2) << "the dialog is blank";

    Shell("xdotool windowfocus --sync " + window);
    Shell("xdotool type --window " + window + " --delay 50 'ab1'");
    // The OK button's centre, in the window's client coordinates.
    Shell("xdotool mousemove --window " + window + " 180 152 click 1");
    ExpectProbeEnded();
    EXPECT_NE(result_.find("keys=ab1\n"), std::string::npos) << result_;
    EXPECT_NE(result_.find("pressed"), std::string::npos) << result_;
}

TEST_F(FltkDisplayTest, ConfirmationAnswersByReturnAndEscape)
{
    // Return takes the default button ("Save", 2), Escape the cancel answer ("Cancel", 3).
    for (const auto& [key, answer] : {std::pair<std::string, std::string>{"Return", "2"}, {"Escape", "3"}}) {
        StartProbe("confirm");
        std::string window = WaitForWindow("Tessorand");
        ASSERT_FALSE(window.empty()) << ReadFile(dir_ / "probe.log");
        WaitForProbeIdle();
        Shell("xdotool windowfocus --sync " + window + "; xdotool key --window " + window + " " + key);
        ExpectProbeEnded();
        EXPECT_EQ(result_, "answer=" + answer + "\n") << key;
    }
}

TEST_F(FltkDisplayTest, FileChooserAnswersTheProposedNameInItsDirectory)
{
    StartProbe("save");
    std::string window = WaitForWindow("Save As");
    ASSERT_FALSE(window.empty()) << ReadFile(dir_ / "probe.log");
    Shell("xdotool windowfocus --sync " + window + "; sleep 0.3; xdotool key --window " + window + " Return");
    ExpectProbeEnded();
    EXPECT_EQ(result_, "file=" + (dir_ / "model.tsb").string() + "\n");
}

TEST_F(FltkDisplayTest, MenuBarShowsTheModelsMenusAndChoosesByMouseAndKeys)
{
    StartProbe("menu");
    std::string window = WaitForWindow("Tessorand");
    ASSERT_FALSE(window.empty()) << ReadFile(dir_ / "probe.log");
    WaitForProbeIdle();
    std::string tree = ReadFile(dir_ / "tree.txt");
    for (const char* line : {"window \"Tessorand\" 0 0 800 625\n", "    item 0 \"File\"\n",
                             "      item 1510 \"Open...\"\n", "      item 999 \"Quit\"\n", "      item 300 \"Look\"\n",
                             "        item 306 \"Look 6\"\n", "      item 614 \"Scale & Units...\"\n"})
        EXPECT_NE(tree.find(line), std::string::npos) << line << tree;
    // File opens by a click; the second item down is "Open...".
    Shell("xdotool mousemove --window " + window + " 20 12 click 1");
    ProgramSession::WaitForMenuShown();
    Shell("xdotool key Down Down Return");
    ExpectProbeEnded();
    EXPECT_EQ(result_, "chosen=1510\n");
}

TEST_F(FltkDisplayTest, DragShowsAnInvertedRectangleAndErasesItAtTheRelease)
{
    StartProbe("drag");
    std::string window = WaitForWindow("Tessorand");
    ASSERT_FALSE(window.empty()) << ReadFile(dir_ / "probe.log");
    // The client area lies below the 25-pixel menu bar; the window's widgets draw too, so
    // the drag is measured against the window as it was before.
    WaitForProbeIdle();
    Screenshot(window, "drag-before.png");
    Shell("xdotool mousemove --window " + window + " 100 100 mousedown 1");
    for (int step = 1; step <= 4; ++step)
        Shell("xdotool mousemove --window " + window + " " + std::to_string(100 + 50 * step) + " " +
              std::to_string(100 + 40 * step) + "; sleep 0.1");
    EXPECT_EQ(WaitForDifferingPixels(window, "drag-before.png", "drag-feedback.png", 200 * 160), 200 * 160);
    Shell("xdotool mouseup 1");
    EXPECT_EQ(WaitForDifferingPixels(window, "drag-before.png", "drag-erased.png", 0), 0);
    Shell("xdotool key --window " + window + " a");
    ExpectProbeEnded();
    EXPECT_EQ(result_, "from=100,75 to=300,235\n");
}

TEST_F(FltkDisplayTest, PatternsFillWithBothColoursAndIconsDrawThroughTheirMasks)
{
    StartProbe("paint");
    std::string window = WaitForWindow("Tessorand");
    ASSERT_FALSE(window.empty()) << ReadFile(dir_ / "probe.log");
    WaitForProbeIdle();
    ClickAndWaitForIdle(window, 100, 100);
    Screenshot(window, "paint.png");
    // The client area lies 25 pixels down; the insides stay clear of the rectangles' outlines.
    EXPECT_NEAR(MeanBrightness("paint.png", 304, 329, 56, 56), 0.5, 0.05) << "half the checker's bits are black";
    EXPECT_NEAR(MeanBrightness("paint.png", 304, 409, 56, 56), 56 / 64.0, 0.02) << "8 of 64 bits are black";
    // The glyph's ink is black, what its mask leaves out shows the white behind.
    double glyph = MeanBrightness("paint.png", 400, 325, 32, 32);
    EXPECT_GT(glyph, 0.2) << "the glyph is a solid bar";
    EXPECT_LT(glyph, 0.9) << "the glyph is blank";
    Shell("xdotool key --window " + window + " b");
    ExpectProbeEnded();
    EXPECT_EQ(result_, "painted\n");
}

TEST_F(FltkDisplayTest, PopupMenuAnswersTheModelsItemPastTheSeparator)
{
    // Each item is added in front, so the menu reads "Grid", a separator, "Mesh", "Domain Outline".
    // Escape dismisses it; the second item down lies past the separator.
    for (const auto& [keys, chosen] :
         {std::pair<std::string, std::string>{"Escape", "none"}, {"Down Down Return", "Mesh"}}) {
        StartProbe("popup");
        std::string window = WaitForWindow("Tessorand");
        ASSERT_FALSE(window.empty()) << ReadFile(dir_ / "probe.log");
        WaitForProbeIdle();
        Shell("xdotool mousemove --window " + window + " 200 200 click 1");
        ProgramSession::WaitForMenuShown();
        Shell("xdotool key " + keys);
        ExpectProbeEnded();
        EXPECT_EQ(result_, "chosen=" + chosen + "\n") << keys;
    }
}

TEST_F(FltkDisplayTest, ProgramWithoutDisplaySaysSoInOneLineAndFails)
{
    for (const std::string& display :
         {std::string("env -u TESSORAND_BACKEND -u DISPLAY"), std::string("env -u TESSORAND_BACKEND DISPLAY=:4999")}) {
        ShellRun run = Shell(display + " LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS
                                       " TESSORAND_RESOURCES=" RESOURCE_FILE " " TESSORAND_PROGRAM " 2>&1");
        EXPECT_NE(run.status, 0) << display;
        EXPECT_NE(run.output.find("DISPLAY"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("xvfb-run"), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

TEST_F(FltkDisplayTest, QuestionTakesTypedAnswerOrIsCancelled)
{
    // The proposed answer is selected, so typing replaces it.
    for (const auto& [keys, result] : {std::pair<std::string, std::string>{"type --delay 50 Wells", "answer=Wells\n"},
                                       {"key Escape", "cancelled\n"}}) {
        StartProbe("question");
        std::string window = WaitForWindow("Tessorand");
        ASSERT_FALSE(window.empty()) << ReadFile(dir_ / "probe.log");
        Shell("xdotool windowfocus --sync " + window + "; sleep 0.3; xdotool " + keys + "; xdotool key Return");
        ExpectProbeEnded();
        EXPECT_EQ(result_, result) << keys;
    }
}

TEST_F(FltkDisplayTest, ClipboardIsTheXClipboardBothWays)
{
    StartProbe("clipboard");
    std::string window = WaitForWindow("Tessorand");
    ASSERT_FALSE(window.empty()) << ReadFile(dir_ / "probe.log");
    WaitForProbeIdle();
    EXPECT_EQ(Shell("timeout 5 xclip -o -selection clipboard").output, "probe\t1.5");
    // xclip serves the clipboard in the foreground until it is stopped.
    Shell("printf 'from xclip\\t2.5' > " + (dir_ / "clip.txt").string() +
          "; (timeout 6 xclip -quiet -selection clipboard -i " + (dir_ / "clip.txt").string() + " > /dev/null 2>&1 &)");
    // Once xclip serves it, the probe reads it at a key.
    Shell("timeout 20 sh -c 'until xclip -o -selection clipboard 2>/dev/null | cmp -s - " +
          (dir_ / "clip.txt").string() + "; do sleep 0.1; done'");
    Shell("xdotool windowfocus --sync " + window + "; xdotool key x q");
    ExpectProbeEnded();
    EXPECT_EQ(result_, "read=from xclip\t2.5\n");
}

TEST_F(FltkDisplayTest, ImageFileDrawsStretchedAndMirrored)
{
    // 8 by 4 pixels, the left half red and the right half blue.
    ASSERT_EQ(
        Shell("convert -size 8x4 xc:red -fill blue -draw 'rectangle 4,0 7,3' PNG24:" + (dir_ / "picture.png").string())
            .status,
        0);
    StartProbe("image");
    std::string window = WaitForWindow("Tessorand");
    ASSERT_FALSE(window.empty()) << ReadFile(dir_ / "probe.log");
    WaitForProbeIdle();
    ClickAndWaitForIdle(window, 400, 400);
    Screenshot(window, "image.png");
    // Client points lie 25 pixels down, below the menu bar.
    auto pixel = [](int x, int y) {
        return Trim(Shell("convert " + std::string(ARTIFACTS) + "/image.png -format '%[hex:p{" + std::to_string(x) +
                          "," + std::to_string(y + 25) + "}]' info: 2>/dev/null")
                        .output);
    };
    EXPECT_EQ(pixel(116, 116), "FF0000");
    EXPECT_EQ(pixel(148, 116), "0000FF");
    EXPECT_EQ(pixel(216, 116), "0000FF") << "mirrored left to right";
    EXPECT_EQ(pixel(248, 116), "FF0000") << "mirrored left to right";
    EXPECT_EQ(pixel(170, 116), "FFFFFF") << "stretched to 64 pixels, no wider";
    Shell("xdotool key --window " + window + " a");
    ExpectProbeEnded();
    EXPECT_EQ(result_, "image=8x4\n");
}

TEST_F(FltkDisplayTest, CursorsShowTheirOwnShapes)
{
    StartProbe("cursor");
    std::string window = WaitForWindow("Tessorand");
    ASSERT_FALSE(window.empty()) << ReadFile(dir_ / "probe.log");
    PointAt(window);
    // Stock 2 (the cross) from the start, then the wait cursor, the arrow and the hand.
    std::vector<std::string> shown{Trim(Shell(CURSOR_IMAGE).output)};
    for (const char* key : {"w", "0", "4"})
        shown.push_back(CursorAfterKey(key));
    Shell("xdotool key q");
    ExpectProbeEnded();
    for (const std::string& cursor : shown)
        EXPECT_EQ(cursor.find("0x0"), std::string::npos) << "an empty cursor";
    std::vector<std::string> distinct = shown;
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end()) << "two cursors look the same";
}

TEST_F(FltkDisplayTest, ToolCursorsOfTheResourceFileShowFltksMatchingShapes)
{
    StartProbe("cursor");
    std::string window = WaitForWindow("Tessorand");
    ASSERT_FALSE(window.empty()) << ReadFile(dir_ / "probe.log");
    PointAt(window);
    // The stock shapes first: the arrow, the cross, the hand and the four-way arrow.
    const std::string arrow = CursorAfterKey("0"), cross = CursorAfterKey("2"), hand = CursorAfterKey("4"),
                      move = CursorAfterKey("5");
    // Then the probe's tool cursors in their order.
    const std::pair<const char*, std::string> expected[] = {
        {"crLasso", cross}, {"crDeleteCursorActive", hand},  {"crActiveWand", hand},
        {"crDetachCursor", move}, {"crDeleteCursorInactive", arrow}, {"crInactiveWand", arrow},
    };
    for (const auto& [name, shape] : expected)
        EXPECT_EQ(CursorAfterKey("n"), shape) << name;
    Shell("xdotool key q");
    ExpectProbeEnded();
    EXPECT_NE(arrow, cross);
    EXPECT_NE(arrow, hand);
    EXPECT_NE(arrow, move);
}

TEST_F(FltkDisplayTest, PrintingWritesThePageThroughThePrintDialog)
{
    StartProbe("print");
    std::string dialog = WaitForWindow("Print");
    ASSERT_FALSE(dialog.empty()) << ReadFile(dir_ / "probe.log");
    // Without a printer the dialog prints to a PostScript file it asks for.
    Shell("xdotool windowfocus --sync " + dialog + "; sleep 0.3; xdotool key Return");
    std::string chooser = WaitForWindow("Select a .ps file");
    ASSERT_FALSE(chooser.empty());
    const std::string page = (dir_ / "page.ps").string();
    Shell("xdotool windowfocus --sync " + chooser + "; sleep 0.3; xdotool key ctrl+a; xdotool type --delay 20 '" +
          page + "'; xdotool key Return");
    ExpectProbeEnded();
    EXPECT_EQ(result_, "printed\n");
    std::string postscript = ReadFile(page);
    EXPECT_EQ(postscript.rfind("%!PS-Adobe", 0), 0u) << "no PostScript written";
    EXPECT_NE(postscript.find("showpage"), std::string::npos) << "no page ended";
}

} // namespace
