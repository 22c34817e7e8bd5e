// Scroll areas: the parts and their rectangles, locating a point, the
// information record and scrolling, the steps, drawing the parts, pointer
// motion, overviews and printing the contents.
#include "DRAW.h"
#include "EVENT.h"
#include "PRINT.h"
#include "SAREA.h"
#include "SOVER.h"
#include "WGT.h"
#include "WidgetFixture.h"

#include <filesystem>
#include <vector>

namespace {

// Drives a scroll area through scripted input and checks what it reports, draws and prints. The
// tests open one window from the module text; a notification procedure on the main area appends
// every code but NFY_DRAW to one list and a snapshot of each drawn part to another, then passes
// the code on to default handling. Input and redraws take effect when the driver runs until idle,
// so a test queues its actions, runs the driver and then reads the lists. Both lists outlive a
// test, so SetUp clears them, and a test clears them again to count from a later moment.
const char* const kModule = R"(module Doc
  window wDoc
    box 0 0 320 240
    label "Document"
    object SArea A*Scroller
      box 10 10 200 150
      prop ruler "16"
      prop vstep "20"
      prop grow "wh"
    end
    object SArea Plain*Scroller
      box 220 10 90 90
      prop bars "none"
    end
    object SOver A*SOver
      box 220 120 80 60
    end
  end
end
)";

// One NFY_SAREA_DRAW_PART as seen from inside the notification. The printing flag has to be
// captured there, because printing is over again by the time a test looks at the entry.
struct Part {
    int32_t part;
    RES_Box rect;
    RES_Box clip;
    bool printing;
};
// At file level because Record is a plain function and holds no pointer to the fixture.
std::vector<Part> parts;
std::vector<int32_t> heard;

void Record(RES_Obj area, int32_t code)
{
    if (code == NFY_SAREA_DRAW_PART) {
        Part p;
        SAREA_QueryDrawPart(area, &p.part, &p.rect);
        // The caller makes the region and disposes of it; the bounds are copied out before it
        // goes.
        RGN_Obj region = RGN_New();
        DRAW_QueryClipRgn(area, region);
        RGN_QueryBounds(region, &p.clip);
        RGN_Dispose(region);
        p.printing = PRINT_IsPrinting();
        parts.push_back(p);
        if (p.part == SAREA_PART_CONTENTS) {
            // A mark at (5, 7) of the drawing: the contents' origin less the position.
            SAREA_Info info;
            SAREA_QueryInfo(area, &info);
            // The mark moves against the scrolling: it sits at (5, 7) of the contents while the
            // position equals the total area's origin, and scrolling down by 12 lifts it by 12.
            RES_Box mark{static_cast<int16_t>(p.rect.x + 5 - (info.posX - info.totalX)),
                         static_cast<int16_t>(p.rect.y + 7 - (info.posY - info.totalY)), 10, 10};
            DRAW_Rect(area, &mark);
        }
    }
    // NFY_DRAW is kept out so that the orders and counts checked below rest on the part
    // notifications instead.
    if (code != NFY_DRAW)
        heard.push_back(code);
    RES_DefNfy(area, code);
}

bool Same(const RES_Box& a, const RES_Box& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

class ScrollAreaTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        Load(kModule);
        window = Open("Doc", "wDoc");
        area = RES_FindChild(window, "A*Scroller");
        parts.clear();
        heard.clear();
        // Set after Open has run the first update, so the drawing of the newly shown window is not
        // recorded.
        RES_SetNfyProcDS(area, Record, 0);
    }
    RES_Obj window = nullptr;
    RES_Obj area = nullptr;
};

TEST_F(ScrollAreaTest, PartsHaveTheirRectanglesAndLocateFindsThem)
{
    // 200 x 150 with 16-pixel rulers and 15-pixel bars: contents of 169 x 119.
    struct Case {
        int32_t part;
        RES_Box rect;
    } rects[] = {
        {SAREA_PART_CONTENTS, {16, 16, 169, 119}}, {SAREA_PART_HRULER, {16, 0, 169, 16}},
        {SAREA_PART_VRULER, {0, 16, 16, 119}},     {SAREA_PART_HBAR, {16, 135, 169, 15}},
        {SAREA_PART_VBAR, {185, 16, 15, 119}},
    };
    for (const Case& c : rects) {
        RES_Box box;
        SAREA_PartToRect(area, c.part, &box);
        EXPECT_TRUE(Same(box, c.rect)) << "part " << c.part << ": " << box.x << "," << box.y << "," << box.w << ","
                                       << box.h;
        EXPECT_EQ(SAREA_Locate(area, c.rect.x, c.rect.y), c.part) << "its top left corner";
        // The last pixel inside is at x + w - 1 and y + h - 1. For the contents that is (184,
        // 134), right beside the vertical bar, which starts at 185.
        EXPECT_EQ(SAREA_Locate(area, c.rect.x + c.rect.w - 1, c.rect.y + c.rect.h - 1), c.part) << "its bottom right";
    }
    EXPECT_EQ(SAREA_Locate(area, 5, 5), SAREA_PART_NONE) << "the corner between the rulers";
    EXPECT_EQ(SAREA_Locate(area, 190, 140), SAREA_PART_NONE) << "the corner between the bars";
    // Columns run from 0 to 199, so x = 200 is the first one past the area.
    EXPECT_EQ(SAREA_Locate(area, 200, 20), SAREA_PART_NONE) << "outside";

    EXPECT_EQ(SAREA_GetFlags(area), SAREA_FLAG_HBAR | SAREA_FLAG_VBAR);
    // The module sets only a vertical step, of 20; the horizontal 16 comes without being asked
    // for. The plain area, which has no bars, reports 0 for both.
    EXPECT_EQ(SB_GetStep(area, SB_HORIZONTAL), 16);
    EXPECT_EQ(SB_GetStep(area, SB_VERTICAL), 20);
    RES_Obj plain = RES_FindChild(window, "Plain*Scroller");
    EXPECT_EQ(SAREA_GetFlags(plain), 0);
    EXPECT_EQ(SB_GetStep(plain, SB_HORIZONTAL), 0);
    EXPECT_EQ(SB_GetStep(plain, SB_VERTICAL), 0);
    RES_Box box;
    SAREA_PartToRect(plain, SAREA_PART_HRULER, &box);
    EXPECT_EQ(box.w, 0) << "no rulers";
    SAREA_PartToRect(plain, SAREA_PART_CONTENTS, &box);
    EXPECT_TRUE(Same(box, RES_Box{0, 0, 90, 90}));
}

TEST_F(ScrollAreaTest, TheInformationRecordAndScrollingWithinTheTotalArea)
{
    SAREA_Info info;
    SAREA_QueryInfo(area, &info);
    EXPECT_EQ(info.visibleW, 169);
    EXPECT_EQ(info.visibleH, 119);
    EXPECT_EQ(info.totalW, 169) << "the visible size until the program sets one";
    // The total area need not start at zero. Here it spans -100 to 899 across and 0 to 799 down,
    // and positions are given in those same coordinates.
    info.totalX = -100;
    info.totalY = 0;
    info.totalW = 1000;
    info.totalH = 800;
    info.posX = 0;
    info.posY = 40;
    info.visibleW = 1; // ignored
    SAREA_SetInfo(area, &info);
    SAREA_QueryInfo(area, &info);
    EXPECT_EQ(info.totalX, -100);
    EXPECT_EQ(info.posY, 40);
    EXPECT_EQ(info.visibleW, 169);
    struct Case {
        int32_t x, y, posX, posY;
    } cases[] = {
        {50, 60, 50, 60},
        {5000, 5000, -100 + 1000 - 169, 800 - 119},
        {-500, -1, -100, 0},
    };
    // The position is clamped so that the visible part stays inside the total area. The largest
    // posX is 900 - 169 = 731 and the largest posY 800 - 119 = 681; the smallest are totalX and
    // totalY.
    for (const Case& c : cases) {
        SAREA_Scroll(area, c.x, c.y);
        SAREA_QueryInfo(area, &info);
        EXPECT_EQ(info.posX, c.posX) << c.x;
        EXPECT_EQ(info.posY, c.posY) << c.y;
    }
    // A press on the lower half of the vertical bar scrolls down one step.
    driver->RunUntilIdle();
    // The redraws left over from the scrolls above have just run, so the list now starts with the
    // press.
    heard.clear();
    // Local (190, 130) lies in the vertical bar, x 185 to 199 and y 16 to 134, below its middle at
    // 75. The last case left posY at 0, so one step makes it 20.
    driver->MouseDown(10 + 190, 10 + 130);
    driver->MouseUp(10 + 190, 10 + 130);
    driver->RunUntilIdle();
    SAREA_QueryInfo(area, &info);
    EXPECT_EQ(info.posY, 20);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0], NFY_CLOSE_QUERY);
    EXPECT_EQ(heard[1], NFY_PRESS);
    EXPECT_EQ(heard.size(), 5u) << "then the three parts redrawn";
}

TEST_F(ScrollAreaTest, AnUpdateDrawsTheRulersThenTheContentsEachClippedToItsPart)
{
    SAREA_Inval(area);
    driver->RunUntilIdle();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].part, SAREA_PART_HRULER);
    EXPECT_EQ(parts[1].part, SAREA_PART_VRULER);
    EXPECT_EQ(parts[2].part, SAREA_PART_CONTENTS);
    for (const Part& p : parts) {
        RES_Box rect;
        SAREA_PartToRect(area, p.part, &rect);
        EXPECT_TRUE(Same(p.rect, rect)) << p.part;
        // The clip bounds are in the area's own coordinates, like the part's rectangle, so the two
        // compare directly.
        EXPECT_TRUE(Same(p.clip, rect)) << p.part;
        EXPECT_FALSE(p.printing);
    }
    // The mark at (5, 7) of the drawing, in window pixels.
    EXPECT_EQ(driver->Pixel(10 + 16 + 5, 10 + 16 + 7), 0x000000u);

    // Scrolled so that the mark lies above the contents: the ruler strip stays clean.
    SAREA_Info info;
    SAREA_QueryInfo(area, &info);
    info.totalW = 500;
    info.totalH = 500;
    SAREA_SetInfo(area, &info);
    // The 10-pixel mark now covers local rows 11 to 20: rows 16 to 20 show, while rows 11 to 15
    // would fall on the horizontal ruler if the clip did not stop them.
    SAREA_Scroll(area, 0, 12);
    driver->RunUntilIdle();
    EXPECT_EQ(driver->Pixel(10 + 16 + 5, 10 + 16), 0x000000u) << "the mark's lower part";
    EXPECT_EQ(driver->Pixel(10 + 16 + 5, 10 + 15), 0xFFFFFFu) << "cut at the contents' edge";
}

TEST_F(ScrollAreaTest, AnAreaThatGrowsWithItsWindowIsToldAndItsContentsFollow)
{
    RES_Obj plain = RES_FindChild(window, "Plain*Scroller");
    // The window grows from 320 x 240 by 40 and 10. The area takes on both, and since rulers and
    // bars keep their thickness, the whole gain goes to the visible size.
    driver->Resize(360, 250);
    driver->RunUntilIdle();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0], NFY_USER_SIZE);
    SAREA_Info info;
    SAREA_QueryInfo(area, &info);
    EXPECT_EQ(info.visibleW, 169 + 40);
    EXPECT_EQ(info.visibleH, 119 + 10);
    RES_Box box;
    WGT_GetBox(plain, &box);
    EXPECT_EQ(box.w, 90) << "without the property a widget keeps its size";
}

TEST_F(ScrollAreaTest, PointerMotionOverTheAreaAndLeavingIt)
{
    // Both moves are queued before the driver runs, and each still gets its own NFY_POINTER.
    driver->MouseMove(10 + 50, 10 + 50);
    driver->MouseMove(10 + 60, 10 + 50);
    driver->MouseMove(300, 230); // off every widget
    driver->RunUntilIdle();
    EXPECT_EQ(heard, (std::vector<int32_t>{NFY_POINTER, NFY_POINTER, NFY_POINTER_LEFT}));
}

TEST_F(ScrollAreaTest, AnOverviewLinkedToTheAreaScalesItsPoints)
{
    RES_Obj overview = RES_FindChild(window, "A*SOver");
    EXPECT_EQ(SAREA_GetSOver(area), nullptr);
    SOVER_LinkSArea(overview, area);
    EXPECT_EQ(SAREA_GetSOver(area), overview);
    EXPECT_EQ(SOVER_GetSArea(overview), area);
    SAREA_Info info;
    SAREA_QueryInfo(area, &info);
    info.totalX = 100;
    info.totalW = 800;
    info.totalH = 600;
    SAREA_SetInfo(area, &info);
    int16_t x, y;
    // The total area is scaled onto the overview's box: (500 - 100) * 80 / 800 = 40 and 300 * 60 /
    // 600 = 30. Leaving out totalX would give 50 for x.
    SOVER_Point32ToPoint(overview, 100 + 400, 300, &x, &y);
    EXPECT_EQ(x, 40); // the middle of the 80 x 60 overview
    EXPECT_EQ(y, 30);
    // Unlinking through the overview clears the area's side of the link too. With no area to scale
    // by, x comes out as 0.
    SOVER_LinkSArea(overview, nullptr);
    EXPECT_EQ(SAREA_GetSOver(area), nullptr);
    SOVER_Point32ToPoint(overview, 500, 300, &x, &y);
    EXPECT_EQ(x, 0);
}

TEST_F(ScrollAreaTest, PrintingLaysOutThenDrawsTheWholeContentsOntoAPage)
{
    SAREA_Info info;
    SAREA_QueryInfo(area, &info);
    info.totalW = 400;
    info.totalH = 300;
    SAREA_SetInfo(area, &info);
    // With the position away from the origin, a page drawn from the current position would put the
    // mark somewhere other than (5, 7).
    SAREA_Scroll(area, 100, 50);
    driver->RunUntilIdle();
    parts.clear();
    heard.clear();
    driver->SetPrintDirectory(::testing::TempDir());
    // The answer is set beforehand because the dialog comes up inside PRINT_WgtContents. A refusal
    // returns false before the area hears anything.
    driver->AnswerPrintDialog(false);
    EXPECT_FALSE(PRINT_WgtContents(area));
    EXPECT_TRUE(heard.empty());

    driver->AnswerPrintDialog(true);
    ASSERT_TRUE(PRINT_WgtContents(area));
    EXPECT_FALSE(PRINT_IsPrinting());
    // Layout comes first, then one page part, and the contents are drawn within it. The rulers are
    // not drawn on the page, so parts holds a single entry.
    EXPECT_EQ(heard, (std::vector<int32_t>{NFY_SAREA_PRINT_LAYOUT, NFY_SAREA_PRINT_PART, NFY_SAREA_DRAW_PART}));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].printing);
    ASSERT_EQ(driver->PrintedPages().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(driver->PrintedPages()[0]));
    // The whole drawing from its origin: the mark at (5, 7) of the page.
    ASSERT_EQ(driver->PrintedDrawing()[0].size(), 1u);
    // The single call is the mark from Record. It lands at (5, 7) of the page with neither the
    // 16-pixel ruler offset nor the scroll position showing.
    const DrawCall& mark = driver->PrintedDrawing()[0][0];
    EXPECT_EQ(mark.box.x, 5);
    EXPECT_EQ(mark.box.y, 7);
    EXPECT_EQ(mark.clip.w, 400) << "the page holds the total area";
    EXPECT_EQ(mark.clip.h, 300);
    SAREA_QueryInfo(area, &info);
    EXPECT_EQ(info.posX, 100) << "the position is back";
    // The page is a real file in the temporary directory, so the test removes it.
    std::filesystem::remove(driver->PrintedPages()[0]);
}

} // namespace
