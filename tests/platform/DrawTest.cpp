// Drawing: clipping, exclusive-or drawing, the context and its shares,
// updates, images and the clipboard, checked on the headless raster.
#include "COLOR.h"
#include "CURS.h"
#include "ERR.h"
#include "FILE.h"
#include "DRAW.h"
#include "EVENT.h"
#include "ICON.h"
#include "ImageData.h"
#include "IMAGE.h"
#include "PATT.h"
#include "PEN.h"
#include "RES.h"
#include "WGT.h"
#include "WidgetFixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// The window is 120 by 90 pixels and the view sits at (10, 10) with 60 by 40 pixels. A point (x,
// y) of the view is therefore pixel (10 + x, 10 + y) of the window, an offset that runs through
// the checks below.
const char* const kModule = R"(module Canvas
  window wCanvas
    box 0 0 120 90
    label "Canvas"
    object Wgt View*Wgt
      box 10 10 60 40
    end
    object Wgt Hidden*Wgt
      box 80 10 20 20
      hidden
    end
  end
  color Red 65535 0 0
  color Blue 0 0 65535
  icon Corners 8 2 "bits:8001"
  icon Short 8 2 "bits:80"
end
)";

// Opens a fresh canvas for each test and clears whatever opening it drew, so call lists start
// empty and pixel counts start from white. Drawing goes through the view in widget coordinates,
// while the checks read the window.
class DrawTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        Load(kModule);
        window = Open("Canvas", "wCanvas");
        view = RES_FindChild(window, "View*Wgt");
        driver->ClearDrawing(window);
    }
    // Pixels are stored row by row, so the one at (x, y) has index y * 120 + x.
    std::vector<uint32_t> Snapshot() const
    {
        std::vector<uint32_t> pixels;
        for (int16_t y = 0; y < 90; ++y)
            for (int16_t x = 0; x < 120; ++x)
                pixels.push_back(driver->Pixel(x, y, window));
        return pixels;
    }
    // Pixels in window coordinates that are not white.
    int32_t Inked(int16_t x0, int16_t y0, int16_t x1, int16_t y1) const
    {
        int32_t count = 0;
        // The right and lower bounds are excluded, so (60, 40) to (70, 50) covers 10 by 10 pixels.
        for (int16_t y = y0; y < y1; ++y)
            for (int16_t x = x0; x < x1; ++x)
                count += driver->Pixel(x, y, window) != 0xFFFFFF;
        return count;
    }

    RES_Obj window = nullptr;
    RES_Obj view = nullptr;
};

TEST_F(DrawTest, ExclusiveOrDrawingTwiceRestoresEveryPixel)
{
    // A picture underneath, so that inversion has something to invert.
    RES_Obj red = RES_Use(RES_LoadInit("Canvas", "Red"));
    DRAW_SetColors(view, red, COLOR_LoadById(1));
    DRAW_SetPattern(view, PATT_LoadById(1));
    RES_Box under{0, 0, 40, 30};
    DRAW_Rect(view, &under);
    DRAW_Line(view, 0, 39, 59, 0);
    std::vector<uint32_t> before = Snapshot();

    // The foreground now inverts what lies beneath it instead of replacing it.
    DRAW_SetColors(view, COLOR_Invert(COLOR_Transparent()), COLOR_Transparent());
    DRAW_SetPattern(view, PATT_Empty());
    DRAW_SetPen(view, PEN_LoadById(4));
    // A self-crossing polygon and figures that share pixels with each other.
    const DrawPoint star[] = {{5, 5}, {50, 30}, {50, 5}, {5, 30}, {5, 5}};
    // Both passes run the same figures. A pixel touched n times in one pass is touched 2n times in
    // all, and an even number of inversions gives back the original, even where figures overlap.
    auto figures = [&] {
        RES_Box box{2, 3, 30, 20};
        DRAW_Rect(view, &box);
        DRAW_Polygon(view, star, 5, DRAW_POLY_FRAME);
        DRAW_Polygon(view, star, 4, DRAW_POLY_OPEN);
        DRAW_Line(view, 0, 0, 59, 39);
        // A line whose ends coincide is the shortest case and must restore its pixel as well.
        DRAW_Line(view, 7, 7, 7, 7);
        DRAW_Ellipse(view, &box);
        DRAW_Arc(view, &box, 10, 0, 0, 10);
        RES_Box whole{-5, -5, 100, 100}; // beyond the widget: cut to it
        DRAW_Rect(view, &whole);
        DRAW_InvertRect(view, &box);
    };
    figures();
    std::vector<uint32_t> once = Snapshot();
    // Without this check the test would also pass if neither pass drew anything.
    EXPECT_NE(once, before);
    figures();
    EXPECT_EQ(Snapshot(), before);
    RES_Release(red);
}

TEST_F(DrawTest, StockColourOneHighlightsByInvertingEachPixelOnce)
{
    // A red half under a white half: the highlight shows on both and goes with a second drawing.
    RES_Obj red = RES_Use(RES_LoadInit("Canvas", "Red"));
    DRAW_SetColors(view, red, red);
    DRAW_SetPattern(view, PATT_LoadById(0));
    // The red area ends at x = 20 and the block drawn below spans x = 10 to 29, so it lies half on
    // red and half on white.
    RES_Box under{0, 0, 20, 30};
    DRAW_Rect(view, &under);
    std::vector<uint32_t> before = Snapshot();
    EXPECT_TRUE(COLOR_IsInverting(COLOR_LoadById(1)));
    DRAW_SetColors(view, COLOR_LoadById(1), COLOR_LoadById(1));
    DRAW_SetPattern(view, PATT_Empty());
    DRAW_SetPen(view, PEN_LoadById(0));
    RES_Box block{10, 10, 20, 10};
    DRAW_Rect(view, &block);
    // The first two points are opposite corners of the block's outline, the last two lie inside
    // it, one over red and one over white.
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{29, 19}, std::pair{15, 15}, std::pair{25, 15}}) {
        // For (29, 19) the index is 29 * 120 + 39 = 3519, the position of window pixel (39, 29) in
        // the snapshot.
        const uint32_t was = before[size_t(10 + y) * 120 + size_t(10 + x)];
        // Exclusive-or with all colour bits turns red 0xFF0000 into 0x00FFFF. Had outline and
        // inside both touched a pixel, the two inversions would cancel and it would look
        // unchanged.
        EXPECT_EQ(driver->Pixel(int16_t(10 + x), int16_t(10 + y), window), was ^ 0xFFFFFF)
            << "outline and inside inverted once at " << x << "," << y;
    }
    DRAW_Rect(view, &block);
    EXPECT_EQ(Snapshot(), before);
    RES_Release(red);
}

TEST_F(DrawTest, ARefusedClipChangesNothingAndAnAcceptedOneBoundsTheDrawing)
{
    // The boxes are in widget coordinates. A clip is accepted only if some of it lies within the
    // widget.
    struct Case {
        RES_Box clip;
        bool accepted;
    } cases[] = {
        {{70, 0, 10, 10}, false},  // right of the 60-wide widget
        {{0, -20, 60, 20}, false}, // above it
        {{5, 5, 0, 10}, false},    // no width
        {{50, 30, 40, 40}, true},  // overlapping its corner
    };
    for (const Case& c : cases) {
        // DRAW_ClipEnd belongs to accepted clips alone, because a refused one has set nothing that
        // would need ending.
        EXPECT_EQ(DRAW_ClipRect(view, &c.clip), c.accepted) << c.clip.x << "," << c.clip.y;
        if (c.accepted)
            DRAW_ClipEnd(view);
    }

    RES_Box corner{50, 30, 40, 40};
    ASSERT_TRUE(DRAW_ClipRect(view, &corner));
    RES_Box outside{0, 0, 10, 10};
    // A second clip is measured against the first one too: this box lies within the widget and is
    // still refused. The first clip has to stay in force for the drawing that follows.
    EXPECT_FALSE(DRAW_ClipRect(view, &outside)) << "disjoint from the clip in force";
    DRAW_SetPattern(view, PATT_LoadById(0));
    RES_Box all{0, 0, 60, 40};
    DRAW_Rect(view, &all);
    // Only the widget's corner from (60, 40) to (70, 50) in the window is inked.
    EXPECT_EQ(Inked(0, 0, 120, 90), 10 * 10);
    EXPECT_EQ(Inked(60, 40, 70, 50), 100);
    RGN_Obj region = RGN_New();
    // The region is the clip already cut to the widget, so the 40 by 40 box comes back as 10 by
    // 10. Its origin (50, 30) is in widget coordinates, not the window's (60, 40).
    EXPECT_TRUE(DRAW_QueryClipRgn(view, region));
    RES_Box bounds;
    RGN_QueryBounds(region, &bounds);
    EXPECT_EQ(bounds.x, 50);
    EXPECT_EQ(bounds.y, 30);
    EXPECT_EQ(bounds.w, 10);
    EXPECT_EQ(bounds.h, 10);
    RGN_Dispose(region);
    DRAW_ClipEnd(view);
    DRAW_ClipEnd(view); // without a clip: nothing happens

    // With the clip ended, the same rectangle fills the whole view.
    DRAW_Rect(view, &all);
    EXPECT_EQ(Inked(0, 0, 120, 90), 60 * 40) << "the widget's box bounds every drawing";
    ASSERT_FALSE(driver->Drawing(window).empty());
    const DrawCall& last = driver->Drawing(window).back();
    EXPECT_EQ(last.call, "DRAW_Rect");
    EXPECT_EQ(last.box.x, 10); // window coordinates
    // A call recorded without an explicit clip still carries the widget's box as its clip.
    EXPECT_EQ(last.clip.w, 60);
}

TEST_F(DrawTest, PolygonModesOutlineFillOrBoth)
{
    // A 10 x 10 square from (0, 0) to (10, 10): the fill takes the pixels whose
    // centres lie inside, the outline the pixels on its edges.
    const DrawPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The closed frame has four edges of 11 pixels sharing four corners: 4 * 11 - 4 = 40. Filling
    // takes 10 * 10 = 100, and adding the frame brings in the right column and the bottom row, 21
    // pixels more, for 121.
    struct Case {
        int32_t mode;
        bool pattern;
        int32_t inked;
    } cases[] = {
        {DRAW_POLY_FRAME, true, 40},       {DRAW_POLY_OPEN, true, 31}, // three edges of 11 pixels sharing two corners
        {DRAW_POLY_FILL, true, 100},       {DRAW_POLY_FILL_FRAME, true, 121},
        {DRAW_POLY_FILL_FRAME, false, 40}, // the empty pattern fills nothing
    };
    for (const Case& c : cases) {
        DRAW_SetColors(view, COLOR_LoadById(3), COLOR_LoadById(2));
        DRAW_SetPattern(view, c.pattern ? PATT_LoadById(0) : PATT_Empty());
        // The array has four points and does not repeat the first, so the closing edge comes from
        // the mode.
        DRAW_Polygon(view, square, 4, c.mode);
        EXPECT_EQ(Inked(0, 0, 120, 90), c.inked) << "mode " << c.mode;
        // Drawn again in white: the canvas is clean for the next case.
        DRAW_SetColors(view, COLOR_LoadById(2), COLOR_LoadById(2));
        // Pattern and mode must be the same as before, so that the white covers exactly the pixels
        // just inked.
        DRAW_Polygon(view, square, 4, c.mode);
        // Left-over ink would falsify the next count, so this stops the test instead of going on.
        ASSERT_EQ(Inked(0, 0, 120, 90), 0);
    }
    EXPECT_THROW(DRAW_Polygon(view, square, 4, 7), ERR_Failure);
}

// Lines drawn together make the calls and the pixels of the same lines drawn one at a time, in
// a window that holds some calls already and past the number of calls a window keeps; a wide pen
// and lines outside the widget among them.
TEST_F(DrawTest, LinesDrawnTogetherAreTheLinesDrawnOneAtATime)
{
    // A second window from the same resource gives two canvases of equal layout, one for single
    // lines and one for lines drawn together.
    RES_Obj other = Open("Canvas", "wCanvas");
    RES_Obj otherView = RES_FindChild(other, "View*Wgt");
    driver->ClearDrawing(window);
    driver->ClearDrawing(other);
    RES_Obj red = RES_Use(RES_LoadInit("Canvas", "Red"));
    // The seed is fixed, so each run draws the same lines and a failure can be repeated.
    uint32_t seed = 57;
    auto next = [&](int32_t low, int32_t high) {
        // The product wraps around in unsigned arithmetic, which is well defined and gives the
        // same sequence everywhere.
        seed = seed * 1103515245u + 12345u;
        // The lowest eight bits are dropped because they vary least well in such a generator. Both
        // limits are included: next(-1, 1) takes a remainder of 0 to 2 and adds it to -1.
        return low + int32_t((seed >> 8) % uint32_t(high - low + 1));
    };
    // The ranges reach 20 pixels or more beyond each side of the 60 by 40 view, so many lines are
    // cut or missed entirely. Braces evaluate their parts from left to right, which keeps the
    // sequence fixed.
    auto point = [&] { return DrawPoint{int16_t(next(-20, 80)), int16_t(next(-20, 60))}; };
    // The first round draws in red, the second inverts with a wider pen. Under inversion, a pixel
    // touched once too often or too seldom shows as a difference.
    for (int pen : {1, 3}) {
        for (RES_Obj w : {view, otherView}) {
            DRAW_SetColors(w, pen == 1 ? red : COLOR_LoadById(1), COLOR_LoadById(2));
            DRAW_SetPen(w, PEN_LoadById(pen == 1 ? 1 : 5));
        }
        // The first round leaves 30,000 calls in each window; the second passes the list's limit.
        const int32_t lines = pen == 1 ? 30000 : 123457;
        std::vector<DrawPoint> ends;
        for (int32_t i = 0; i < lines; ++i) {
            // The start is kept because the end often depends on it: two times in three the line
            // goes to the same or a neighbouring pixel, otherwise to an independent point.
            const DrawPoint a = point();
            ends.push_back(a);
            ends.push_back(next(0, 2) ? DrawPoint{int16_t(a.x + next(-1, 1)), int16_t(a.y + next(-1, 1))} : point());
        }
        for (size_t i = 0; i < ends.size(); i += 2)
            DRAW_Line(view, ends[i].x, ends[i].y, ends[i + 1].x, ends[i + 1].y);
        // One call takes the whole array, in which each consecutive pair of points is one line.
        DRAW_Lines(otherView, ends.data(), lines);
        // A count of zero must record no call, or the lists would differ in length.
        DRAW_Lines(otherView, ends.data(), 0);
    }
    const std::vector<DrawCall>& single = driver->Drawing(window);
    const std::vector<DrawCall>& together = driver->Drawing(other);
    // The lengths must agree before the loop indexes both lists with one counter.
    ASSERT_EQ(single.size(), together.size());
    // This keeps the comparison from passing on short or empty lists. Each window was given 30,000
    // + 123,457 = 153,457 lines.
    EXPECT_GT(single.size(), 50000u);
    for (size_t i = 0; i < single.size(); ++i) {
        const DrawCall& a = single[i];
        const DrawCall& b = together[i];
        // The fields cover place, clip and drawing context, so a difference that leaves the pixels
        // alone is found too.
        ASSERT_TRUE(a.call == b.call && a.widgetName == b.widgetName && a.shape == b.shape && a.points == b.points &&
                    a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h &&
                    a.fore == b.fore && a.back == b.back && a.penWidth == b.penWidth && a.pattern == b.pattern &&
                    a.patternEmpty == b.patternEmpty && a.patternX == b.patternX && a.patternY == b.patternY &&
                    a.fontName == b.fontName && a.fontSize == b.fontSize)
            << "call " << i;
    }
    EXPECT_EQ(single.back().call, "DRAW_Line");
    EXPECT_EQ(single.back().penWidth, 3);
    int64_t inked = 0, differing = 0;
    for (int16_t y = 0; y < 90; ++y)
        for (int16_t x = 0; x < 120; ++x) {
            inked += driver->Pixel(x, y, window) != 0xFFFFFF ? 1 : 0;
            differing += driver->Pixel(x, y, window) != driver->Pixel(x, y, other) ? 1 : 0;
        }
    // Two blank windows would agree as well, so a fair amount of ink is required first.
    EXPECT_GT(inked, 1000);
    EXPECT_EQ(differing, 0);
    RES_Release(red);
}

TEST_F(DrawTest, AHiddenWidgetDrawsNothingAndRefusesEveryClip)
{
    RES_Obj hidden = RES_FindChild(window, "Hidden*Wgt");
    RES_Box box{0, 0, 20, 20};
    EXPECT_FALSE(DRAW_ClipWgt(hidden));
    DRAW_SetPattern(hidden, PATT_LoadById(0));
    DRAW_Rect(hidden, &box);
    // Drawing in a hidden widget is dropped before it is recorded, so it leaves neither pixels nor
    // a call.
    EXPECT_TRUE(driver->Drawing(window).empty());
    WGT_SetVisible(hidden);
    EXPECT_TRUE(DRAW_ClipWgt(hidden));
    DRAW_Rect(hidden, &box);
    DRAW_ClipEnd(hidden);
    EXPECT_EQ(Inked(80, 10, 100, 30), 400);
}

// Records what a widget's 109 handler can draw during the update.
int32_t drawNotifications = 0;
// Fills the whole view whatever part is invalid, so the ink left behind shows which area the
// update allowed. The counter is global because the handler is a plain function, and each test
// that uses it sets it to zero first.
void DrawEverywhere(RES_Obj widget, int32_t code)
{
    if (code == NFY_DRAW) {
        ++drawNotifications;
        DRAW_SetPattern(widget, PATT_LoadById(0));
        RES_Box all{0, 0, 60, 40};
        DRAW_Rect(widget, &all);
    }
    // The default handler still gets each notification, including the drawing one handled above.
    RES_DefNfy(widget, code);
}

TEST_F(DrawTest, AnUpdateRedrawsTheInvalidAreasOnlyAndOverlappingOnesOnce)
{
    drawNotifications = 0;
    RES_SetNfyProcDS(view, DrawEverywhere, 0);
    RES_Box part{0, 0, 10, 5};
    // Invalidating only notes the area. The handler runs later, when the driver works off its
    // events.
    DRAW_InvalRect(view, &part);
    RES_Box over{5, 0, 10, 5};
    DRAW_InvalRect(view, &over);
    RES_Box apart{30, 0, 10, 5};
    // The first two boxes span x = 0 to 10 and 5 to 15 and join into 0 to 15. This one starts at
    // 30 and stays separate.
    DRAW_InvalRect(view, &apart);
    driver->RunUntilIdle();
    EXPECT_EQ(drawNotifications, 2) << "overlapping invalidations join one area, one apart is another";
    // 15 by 5 and 10 by 5 pixels, and nothing between them.
    EXPECT_EQ(Inked(0, 0, 120, 90), 25 * 5);
    // Window x = 25 to 39 is view x = 15 to 29, the gap between the two areas. Ink here would mean
    // they had been joined into one.
    EXPECT_EQ(Inked(25, 10, 40, 15), 0);

    RES_Box valid{0, 0, 60, 40};
    DRAW_InvalRect(view, &part);
    DRAW_InvalRect(view, &apart);
    // This comes before the events run, so both pending areas are withdrawn and the counter stays
    // at 2.
    DRAW_ValidRect(view, &valid);
    driver->RunUntilIdle();
    EXPECT_EQ(drawNotifications, 2) << "a validated area is not redrawn";
}

TEST_F(DrawTest, ManyAreasApartJoinIntoAFewAndNoneIsLost)
{
    drawNotifications = 0;
    RES_SetNfyProcDS(view, DrawEverywhere, 0);
    // The dots lie at x = 0, 3, up to 57 and alternate between two rows, so no two touch. Twenty
    // areas are more than a window keeps, which forces some to be joined.
    for (int16_t i = 0; i < 20; ++i) {
        RES_Box dot{int16_t(3 * i), int16_t(i % 2 == 0 ? 0 : 30), 1, 1};
        DRAW_InvalRect(view, &dot);
    }
    driver->RunUntilIdle();
    EXPECT_GE(drawNotifications, 2);
    EXPECT_LE(drawNotifications, 16) << "a window keeps sixteen areas at most";
    // Joined areas may ink pixels between the dots, so each dot is checked by itself and not the
    // total.
    for (int16_t i = 0; i < 20; ++i)
        EXPECT_NE(driver->Pixel(int16_t(10 + 3 * i), int16_t(i % 2 == 0 ? 10 : 40), window), 0xFFFFFFu) << i;
}

TEST_F(DrawTest, AnExposedWindowRedrawsAllOfItsShownWidgets)
{
    drawNotifications = 0;
    RES_SetNfyProcDS(view, DrawEverywhere, 0);
    RES_SetNfyProcDS(RES_FindChild(window, "Hidden*Wgt"), DrawEverywhere, 0);
    driver->Expose();
    driver->RunUntilIdle();
    EXPECT_EQ(drawNotifications, 1) << "the hidden widget is not drawn";
    EXPECT_EQ(Inked(0, 0, 120, 90), 60 * 40);
    // The background is erased before a handler draws, so the erase has to be the first recorded
    // call.
    EXPECT_EQ(driver->Drawing(window).front().shape, DRAW_SHAPE_ERASE);
    WGT_UseCursor(view, CURS_LoadById(3));
    EXPECT_EQ(driver->Cursor(window), 3);
}

TEST_F(DrawTest, TheContextHoldsOneShareOfEachValueAndRestoresExactly)
{
    // The test holds its own share of both colours, which keeps them alive while the context
    // exchanges them.
    RES_Obj red = RES_Use(RES_LoadInit("Canvas", "Red"));
    RES_Obj blue = RES_Use(RES_LoadInit("Canvas", "Blue"));
    int32_t redShares = RES_GetShareCount(red);
    DRAW_SetColors(view, red, blue);
    EXPECT_EQ(RES_GetShareCount(red), redShares + 1);
    // The getters add no share. If they did, the count of red could not fall back to its starting
    // value below.
    RES_Obj on = DRAW_GetOnColor(view), off = DRAW_GetOffColor(view), pen = DRAW_GetPen(view),
            pattern = DRAW_GetPattern(view), font = DRAW_GetFont(view);
    // A complete exchange comes first, so that the restoring call has something to undo in each
    // value.
    DRAW_SetContext(view, blue, red, PEN_LoadById(3), PATT_LoadById(2), nullptr);
    EXPECT_EQ(DRAW_GetOnColor(view), blue);
    DRAW_SetContext(view, on, off, pen, pattern, font);
    EXPECT_EQ(DRAW_GetOnColor(view), red);
    EXPECT_EQ(DRAW_GetOffColor(view), blue);
    EXPECT_EQ(DRAW_GetPen(view), pen);
    EXPECT_EQ(DRAW_GetPattern(view), pattern);
    DRAW_SetColors(view, nullptr, nullptr);
    EXPECT_EQ(RES_GetShareCount(red), redShares) << "replacing a colour gives its share back";
    EXPECT_EQ(DRAW_GetOnColor(view), COLOR_LoadById(3)) << "the stock foreground by default";
    // The context gave up blue as well, so this release ends the test's own share.
    RES_Release(blue);
    // One share is left, the one the test took at the start.
    EXPECT_EQ(RES_GetShareCount(red), 1);
    RES_Release(red);
    EXPECT_FALSE(RES_IsLive(red)) << "the last share frees a loaded colour";
}

TEST_F(DrawTest, StockResourcesByNumberAndTheirLimits)
{
    COLOR_Rgb rgb;
    COLOR_QueryRgb(COLOR_LoadById(5), &rgb);
    EXPECT_EQ(rgb.red, 65535);
    EXPECT_EQ(rgb.green, 0);
    // Loading the same number again gives the same object, so handles can be compared directly.
    EXPECT_EQ(COLOR_LoadById(5), COLOR_LoadById(5));
    EXPECT_EQ(COLOR_Invert(COLOR_Transparent()), COLOR_Invert(COLOR_Transparent()));
    EXPECT_TRUE(COLOR_IsInverting(COLOR_Invert(COLOR_Transparent())));
    EXPECT_EQ(PEN_GetWidth(PEN_LoadById(3)), 2);
    EXPECT_TRUE(PATT_IsEmpty(PATT_Empty()));
    EXPECT_FALSE(PATT_IsEmpty(PATT_LoadById(1)));
    EXPECT_THROW(COLOR_LoadById(16), ERR_Failure);
    EXPECT_THROW(PEN_LoadById(-1), ERR_Failure);
    EXPECT_THROW(PATT_LoadById(5), ERR_Failure);
    // A stock object outlives every handle's release.
    RES_Obj pen = RES_Use(PEN_LoadById(4));
    RES_Release(pen);
    EXPECT_TRUE(RES_IsLive(pen));

    // Stock colours are shared by the whole process, so the value is saved here and put back after
    // the loop. Otherwise later tests would see the altered colour.
    RES_Obj scratch = COLOR_LoadById(15);
    COLOR_Rgb saved;
    COLOR_QueryRgb(scratch, &saved);
    // The hue circle is spread over 16 bits. Orange lies at 30 of 360 degrees, 65536 / 12 = 5461,
    // and blue at 240 degrees, two thirds of the range, 43690. Grey has no hue and reports 0.
    struct Case {
        COLOR_Rgb rgb;
        uint16_t hue;
    } cases[] = {{{65535, 0, 0}, 0}, {{65535, 32768, 0}, 5461}, {{0, 0, 65535}, 43690}, {{20000, 20000, 20000}, 0}};
    for (const Case& c : cases) {
        COLOR_SetRgb(scratch, &c.rgb);
        COLOR_Hsv hsv;
        COLOR_QueryHsv(scratch, &hsv);
        EXPECT_NEAR(hsv.hue, c.hue, 2);
        // The old value is put back before the conversion in the other direction, so the round
        // trip cannot succeed merely because the colour was still in place.
        COLOR_SetRgb(scratch, &saved);
        COLOR_SetHsv(scratch, &hsv);
        COLOR_QueryRgb(scratch, &rgb);
        // Each conversion rounds to whole numbers, hence the tolerance of 2.
        EXPECT_NEAR(rgb.red, c.rgb.red, 2);
        EXPECT_NEAR(rgb.green, c.rgb.green, 2);
        EXPECT_NEAR(rgb.blue, c.rgb.blue, 2);
    }
    COLOR_SetRgb(scratch, &saved);
}

TEST_F(DrawTest, TextExtentsGrowWithTheTextAndItsLines)
{
    int16_t w1, h1, w2, h2, wm, hm;
    DRAW_QueryTextExt(view, "abc", &w1, &h1);
    DRAW_QueryTextExt(view, "abcdef", &w2, &h2);
    EXPECT_GT(w1, 0);
    // Twice the letters give exactly twice the width, so the font used here gives these letters
    // equal widths.
    EXPECT_EQ(w2, 2 * w1);
    EXPECT_EQ(h1, h2);
    // The carriage return and line feed count as one break, making three lines. The first is the
    // widest and sets the width.
    DRAW_QueryMultiLineTextExt(view, "abcdef\nab\r\nabc", &wm, &hm);
    EXPECT_EQ(wm, w2);
    EXPECT_EQ(hm, 3 * h1);
    RES_Box box{0, 0, 60, 40};
    DRAW_MultiLineText(view, "ab\ncd", &box, DRAW_ALIGN_RIGHT | DRAW_ALIGN_TOP);
    // Each line of the text is recorded as its own call, which is why the second can be examined
    // alone.
    ASSERT_EQ(driver->Drawing(window).size(), 2u);
    EXPECT_EQ(driver->Drawing(window)[1].text, "cd");
    EXPECT_EQ(driver->Drawing(window)[1].points[0].y, 10 + h1) << "one line down";
    // The view starts at window x = 10 and is 60 wide, so its right edge is at 70.
    EXPECT_EQ(driver->Drawing(window)[1].box.x + driver->Drawing(window)[1].box.w, 70) << "right-aligned";
}

TEST_F(DrawTest, TheClipboardKeepsOneTextAndTellsAFailedReadFromAnEmptyOne)
{
    std::string text = "left";
    // An empty clipboard is a successful read that replaces the old text. Callers must go by the
    // result, since an empty string alone is no sign of failure.
    EXPECT_TRUE(EVENT_GetClipboardStr(view, &text));
    EXPECT_EQ(text, "") << "nothing copied yet: an empty text";
    EXPECT_TRUE(EVENT_SetClipboardStr(view, "1.5\t2.5\n"));
    EXPECT_TRUE(EVENT_GetClipboardStr(view, &text));
    EXPECT_EQ(text, "1.5\t2.5\n");
    EXPECT_EQ(driver->Clipboard(), "1.5\t2.5\n");
    driver->SetClipboard("from elsewhere");
    // The failure stays on until it is switched off, and the clipboard's content is kept
    // meanwhile.
    driver->FailClipboardRead();
    text = "kept";
    EXPECT_FALSE(EVENT_GetClipboardStr(view, &text));
    EXPECT_EQ(text, "kept");
    driver->FailClipboardRead(false);
    EXPECT_TRUE(EVENT_GetClipboardStr(view, &text));
    EXPECT_EQ(text, "from elsewhere");
}

// 3 x 2 pixels: red, green, blue over white, black, (10, 20, 30).
const unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                              0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02,
                              0x00, 0x00, 0x00, 0x12, 0x16, 0xf1, 0x4d, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44,
                              0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xc0, 0x00, 0xc1, 0xff, 0xff,
                              0x83, 0x68, 0x2e, 0x11, 0x39, 0x00, 0x45, 0x33, 0x06, 0x37, 0x63, 0xe2, 0xcd,
                              0x3b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// The top byte is the opacity, followed by red, green and blue, so kDark is (10, 20, 30) fully
// opaque. Pixels read from the window lack that top byte, which is why they are compared with
// six-digit values.
const uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000,
               kDark = 0xFF0A141E;

TEST_F(DrawTest, ASmallPngIsDecodedStretchedAndMirrored)
{
    EXPECT_EQ(IMAGE_BufFindFmt(kPng, sizeof kPng), IMAGE_FMT_PNG);
    IMAGE_Obj image = IMAGE_New();
    IMAGE_BufRead(image, kPng, sizeof kPng);
    int16_t w, h;
    IMAGE_QuerySize(image, &w, &h);
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 2);
    // The table is indexed by row first, then column.
    const uint32_t expected[2][3] = {{kRed, kGreen, kBlue}, {kWhite, kBlack, kDark}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(IMAGE_GetPixel(image, x, y), expected[y][x]) << x << "," << y;

    // Each pixel doubled, then mirrored left to right and top to bottom.
    IMAGE_Obj big = IMAGE_StretchRect(image, nullptr, 6, 4, IMAGE_MIRROR_X | IMAGE_MIRROR_Y);
    // Halving maps each pair of target pixels to one source pixel, and the subtraction mirrors it.
    // Target (0, 0) reads expected[1][2], the dark pixel at the source's lower right.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(IMAGE_GetPixel(big, x, y), expected[1 - y / 2][2 - x / 2]) << x << "," << y;
    // A part: the right column only, mirrored left to right changes nothing in it.
    RES_Box column{2, 0, 1, 2};
    IMAGE_Obj part = IMAGE_StretchRect(image, &column, 2, 2, IMAGE_MIRROR_X);
    EXPECT_EQ(IMAGE_GetPixel(part, 0, 0), kBlue);
    EXPECT_EQ(IMAGE_GetPixel(part, 1, 1), kDark);
    EXPECT_THROW(IMAGE_StretchRect(image, nullptr, 32767, 32767, 0), ERR_Failure) << "beyond the pixel limit";

    // Drawn into the canvas: stretched into a rectangle and mirrored.
    RES_Box target{0, 0, 6, 4};
    DRAW_Image(view, image, nullptr, &target, IMAGE_MIRROR_X);
    EXPECT_EQ(driver->Pixel(10, 10, window), 0x0000FFu) << "mirrored: blue first";
    // Window (15, 13) is target pixel (5, 3): column 2 - 5 / 2 = 0 and row 3 / 2 = 1 of the
    // source, which is white. At window x = 13 the column is 2 - 3 / 2 = 1, which is black.
    EXPECT_EQ(driver->Pixel(15, 13, window), 0xFFFFFFu);
    EXPECT_EQ(driver->Pixel(13, 13, window), 0x000000u);

    // An icon takes the image and draws it at its own size.
    RES_Obj icon = ICON_Create();
    // The icon takes over the image it is given, so it gets a copy and the original stays with the
    // test to dispose of.
    ICON_SetImage(icon, IMAGE_CloneRect(image, nullptr));
    ICON_QuerySize(icon, &w, &h);
    EXPECT_EQ(w, 3);
    // The box gives only the position; its zero size does not keep the icon from being drawn.
    RES_Box at{20, 20, 0, 0};
    DRAW_Icon(view, &at, icon);
    EXPECT_EQ(driver->Pixel(30, 30, window), 0xFF0000u);
    EXPECT_EQ(driver->Pixel(32, 31, window), 0x0A141Eu);
    RES_Use(icon);
    RES_Release(icon); // the last share frees the icon and its image
    IMAGE_Dispose(part);
    IMAGE_Dispose(big);
    IMAGE_Dispose(image);
}

TEST_F(DrawTest, AnImageFileIsRecognisedAndLoadedInItsFormatOnly)
{
    // The process number in the name keeps test runs at the same time from sharing a file.
    std::string name = ::testing::TempDir() + "tessorand-image-" + std::to_string(::getpid()) + ".png";
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(kPng), sizeof kPng);
    FILE_Obj file = FILE_New();
    FILE_SetSpecName(file, name);
    EXPECT_EQ(IMAGE_FileFindFmt(file), IMAGE_FMT_PNG);
    IMAGE_Obj image = IMAGE_FileLoad(file, IMAGE_FileFindFmt(file));
    EXPECT_EQ(IMAGE_GetPixel(image, 2, 0), kBlue);
    IMAGE_Dispose(image);
    EXPECT_THROW(IMAGE_FileLoad(file, IMAGE_FMT_JPEG), ERR_Failure) << "not in the format given";
    // A failed load must close the file as well, or the caller would be left with an open handle.
    EXPECT_FALSE(FILE_IsOpen(file));
    std::remove(name.c_str());
    // Asking for the format of a missing file answers "unknown", whereas loading it throws.
    EXPECT_EQ(IMAGE_FileFindFmt(file), IMAGE_FMT_UNKNOWN);
    EXPECT_THROW(IMAGE_FileLoad(file, IMAGE_FMT_PNG), ERR_Failure);
    FILE_Dispose(file);
}

TEST_F(DrawTest, AResourceIconDrawsTheBitsItsResourceGives)
{
    RES_Obj corners = RES_Use(RES_LoadInit("Canvas", "Corners"));
    IMAGE_Obj image = ICON_GetImage(corners);
    ASSERT_NE(image, nullptr);
    // Each row of eight pixels takes two hexadecimal digits. 80 sets only the leftmost pixel of
    // the first row, 01 only the rightmost of the second.
    EXPECT_EQ(IMAGE_GetPixel(image, 0, 0), kBlack);
    EXPECT_EQ(IMAGE_GetPixel(image, 1, 0) >> 24, 0u) << "transparent";
    EXPECT_EQ(IMAGE_GetPixel(image, 7, 1), kBlack);
    RES_Box at{30, 20, 0, 0};
    DRAW_Icon(view, &at, corners);
    EXPECT_EQ(Inked(0, 0, 120, 90), 2);
    EXPECT_EQ(driver->Pixel(40 + 7, 30 + 1, window), 0u);

    RES_Obj shorter = RES_Use(RES_LoadInit("Canvas", "Short"));
    EXPECT_EQ(ICON_GetImage(shorter), nullptr) << "bits that do not fit the size give no image";
    DRAW_Icon(view, &at, shorter);
    // The two pixels inked by the first icon lie within this frame, so the total is 16 and not 18.
    EXPECT_EQ(Inked(0, 0, 120, 90), 8 * 2) << "an icon without image draws its frame: all of an 8 x 2 box";
    RES_Release(shorter);
    RES_Release(corners);
}

// A BMP of 24 bits, bottom-up, with the given header values.
std::vector<unsigned char> Bmp(int32_t width, int32_t height, size_t pixelBytes)
{
    // The two headers take 14 + 40 = 54 bytes. The pixel bytes are sized separately from width and
    // height, so a caller can build a file whose header claims more than it holds.
    std::vector<unsigned char> b(54 + pixelBytes, 0);
    // The format stores numbers with the lowest byte first. Writing them byte by byte gives that
    // order on any machine.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = static_cast<unsigned char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<uint32_t>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    b[26] = 1;
    b[28] = 24;
    return b;
}

TEST_F(DrawTest, DamagedOrOversizedImagesFailAndLeaveNoImage)
{
    // Two pixels of three bytes make 6, and rows are padded to a multiple of four, so the row
    // needs 8 bytes.
    std::vector<unsigned char> good = Bmp(2, 1, 8);
    good[54] = 255;     // blue of pixel 0
    good[57 + 2] = 255; // red of pixel 1
    IMAGE_Obj image = IMAGE_New();
    IMAGE_BufRead(image, good.data(), good.size());
    EXPECT_EQ(IMAGE_GetPixel(image, 0, 0), kBlue);
    EXPECT_EQ(IMAGE_GetPixel(image, 1, 0), kRed);

    // The signature is intact, so the data is taken for a PNG and the failure comes from its early
    // end.
    std::vector<unsigned char> truncatedPng(kPng, kPng + 40);
    std::vector<unsigned char> bmpShort = Bmp(100, 100, 16);                 // claims far more pixels than it holds
    std::vector<unsigned char> bmpHuge = Bmp(ImageData::kMaxSide + 1, 1, 4); // beyond the size limit
    std::vector<unsigned char> unknown(20, 'x');
    // The same image object is used throughout and still holds the good picture at the first
    // failure, so the width of 0 shows that a failed read also drops the earlier contents.
    for (const auto* data : {&truncatedPng, &bmpShort, &bmpHuge, &unknown}) {
        EXPECT_THROW(IMAGE_BufRead(image, data->data(), data->size()), ERR_Failure);
        int16_t w, h;
        IMAGE_QuerySize(image, &w, &h);
        EXPECT_EQ(w, 0);
    }
    IMAGE_Dispose(image);
}

} // namespace
