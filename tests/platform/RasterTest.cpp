// The headless raster paints thin lines, plain fills, boxes and batches of lines directly; every
// pixel must come out as the collector of pixel operations, sorted and applied once each, makes it
// (the reference below).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "Raster.h"

namespace {

namespace reference {

enum Role : uint8_t { Fore, Back, Rgb, Invert };

struct Op {
    int64_t index;
    uint32_t rgb;
    Role role;
};

uint32_t Rgb8(const DrawColor& c)
{
    return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
}

class Collector {
public:
    Collector(const DrawCall& call, int32_t width, int32_t height) : call_(call), width_(width)
    {
        x0_ = std::max<int32_t>(0, call.clip.x);
        y0_ = std::max<int32_t>(0, call.clip.y);
        x1_ = std::min<int32_t>(width, call.clip.x + call.clip.w);
        y1_ = std::min<int32_t>(height, call.clip.y + call.clip.h);
    }

    bool Inside(int32_t x, int32_t y) const { return x >= x0_ && y >= y0_ && x < x1_ && y < y1_; }
    void Put(int32_t x, int32_t y, Role role, uint32_t rgb = 0)
    {
        if (Inside(x, y))
            ops_.push_back({int64_t(y) * width_ + x, rgb, role});
    }
    // Pattern bit at the pixel: 1 the foreground, 0 the background.
    void Fill(int32_t x, int32_t y)
    {
        // The empty pattern fills with the background.
        if (call_.patternEmpty) {
            Put(x, y, Back);
            return;
        }
        int32_t row = (y - call_.patternY) & 7, col = (x - call_.patternX) & 7;
        bool on = (call_.pattern >> ((7 - row) * 8 + (7 - col))) & 1;
        Put(x, y, on ? Fore : Back);
    }
    void Pen(int32_t x, int32_t y)
    {
        // Pen 0 is the thinnest line, one pixel wide.
        int32_t w = std::max<int32_t>(call_.penWidth, 1);
        int32_t o = (w - 1) / 2;
        for (int32_t dy = 0; dy < w; ++dy)
            for (int32_t dx = 0; dx < w; ++dx)
                Put(x - o + dx, y - o + dy, Fore);
    }
    void Line(int32_t xa, int32_t ya, int32_t xb, int32_t yb)
    {
        int32_t dx = std::abs(xb - xa), dy = -std::abs(yb - ya);
        int32_t sx = xa < xb ? 1 : -1, sy = ya < yb ? 1 : -1, err = dx + dy;
        for (;;) {
            Pen(xa, ya);
            if (xa == xb && ya == yb)
                break;
            int32_t e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                xa += sx;
            }
            if (e2 <= dx) {
                err += dx;
                ya += sy;
            }
        }
    }
    std::vector<Op>& Ops() { return ops_; }
    int32_t x0_, y0_, x1_, y1_;

private:
    const DrawCall& call_;
    int32_t width_;
    std::vector<Op> ops_;
};

void Rect(const DrawCall& call, Collector& c)
{
    const RES_Box& b = call.box;
    int32_t x0 = b.x, y0 = b.y, x1 = b.x + b.w, y1 = b.y + b.h, w = std::max<int32_t>(call.penWidth, 1);
    for (int32_t y = std::max(y0, c.y0_); y < std::min(y1, c.y1_); ++y)
        for (int32_t x = std::max(x0, c.x0_); x < std::min(x1, c.x1_); ++x) {
            if ((x < x0 + w || x >= x1 - w || y < y0 + w || y >= y1 - w))
                c.Put(x, y, Fore);
            else
                c.Fill(x, y);
        }
}

void Polygon(const DrawCall& call, Collector& c)
{
    const auto& p = call.points;
    size_t n = p.size();
    bool frame = call.mode != DRAW_POLY_FILL;
    if (frame) {
        size_t edges = call.mode == DRAW_POLY_OPEN ? n - 1 : n;
        if (n == 1)
            c.Pen(p[0].x, p[0].y);
        for (size_t i = 0; i < edges && n > 1; ++i) {
            const DrawPoint& a = p[i];
            const DrawPoint& b = p[(i + 1) % n];
            c.Line(a.x, a.y, b.x, b.y);
        }
    }
    if ((call.mode == DRAW_POLY_FILL || call.mode == DRAW_POLY_FILL_FRAME) && n >= 3) {
        int32_t top = p[0].y, bottom = p[0].y;
        for (const DrawPoint& q : p) {
            top = std::min<int32_t>(top, q.y);
            bottom = std::max<int32_t>(bottom, q.y);
        }
        const int32_t first = std::max(top, c.y0_), last = std::min(bottom, c.y1_ - 1);
        if (first > last)
            return;
        // An edge crosses the centre line of row y when min(a.y, b.y) <= y < max(a.y, b.y). Each
        // edge goes to the rows it crosses, in edge order, so that a long polygon of short edges
        // costs its crossings and not its edges times its rows.
        const size_t rows = size_t(last - first) + 1;
        std::vector<uint32_t> at(rows + 1, 0);
        auto span = [&](size_t i, int32_t& from, int32_t& to) {
            const DrawPoint& a = p[i];
            const DrawPoint& b = p[(i + 1) % n];
            from = std::max<int32_t>(std::min(a.y, b.y), first);
            to = std::min<int32_t>(std::max(a.y, b.y) - 1, last);
            return from <= to;
        };
        for (size_t i = 0; i < n; ++i) {
            int32_t from = 0, to = 0;
            if (span(i, from, to))
                for (int32_t y = from; y <= to; ++y)
                    ++at[size_t(y - first) + 1];
        }
        for (size_t r = 0; r < rows; ++r)
            at[r + 1] += at[r];
        std::vector<double> xs(at[rows]);
        std::vector<uint32_t> next(at.begin(), at.end() - 1);
        for (size_t i = 0; i < n; ++i) {
            int32_t from = 0, to = 0;
            if (!span(i, from, to))
                continue;
            const DrawPoint& a = p[i];
            const DrawPoint& b = p[(i + 1) % n];
            for (int32_t y = from; y <= to; ++y) {
                const double sy = y + 0.5;
                xs[next[size_t(y - first)]++] = a.x + (sy - a.y) * (b.x - a.x) / double(b.y - a.y);
            }
        }
        for (int32_t y = first; y <= last; ++y) {
            double* row = xs.data() + at[size_t(y - first)];
            const size_t count = at[size_t(y - first) + 1] - at[size_t(y - first)];
            std::sort(row, row + count);
            for (size_t i = 0; i + 1 < count; i += 2)
                for (int32_t x = std::max<int32_t>(c.x0_, int32_t(std::ceil(row[i] - 0.5)));
                     x < std::min<int32_t>(c.x1_, int32_t(std::ceil(row[i + 1] - 0.5))); ++x)
                    c.Fill(x, y);
        }
    }
}

// Every primitive the reference knows, applied to a raster of the given size.
void Apply(std::vector<uint32_t>& pixels, int32_t width, int32_t height, const DrawCall& call)
{
    Collector c(call, width, height);
    if (c.x1_ <= c.x0_ || c.y1_ <= c.y0_)
        return;
    const RES_Box& b = call.box;
    if (call.shape == DRAW_SHAPE_LINE && call.points.size() == 2)
        c.Line(call.points[0].x, call.points[0].y, call.points[1].x, call.points[1].y);
    else if (call.shape == DRAW_SHAPE_RECT)
        Rect(call, c);
    else if (call.shape == DRAW_SHAPE_ERASE || call.shape == DRAW_SHAPE_INVERT)
        for (int32_t y = b.y; y < b.y + b.h; ++y)
            for (int32_t x = b.x; x < b.x + b.w; ++x)
                c.Put(x, y, call.shape == DRAW_SHAPE_ERASE ? Back : Invert);
    else if (call.shape == DRAW_SHAPE_POLYGON && !call.points.empty())
        Polygon(call, c);
    std::vector<Op>& ops = c.Ops();
    std::stable_sort(ops.begin(), ops.end(), [](const Op& a, const Op& b) { return a.index < b.index; });
    int64_t last = -1;
    for (const Op& op : ops) {
        if (op.index == last)
            continue;
        last = op.index;
        uint32_t& pixel = pixels[size_t(op.index)];
        const DrawColor* color = op.role == Fore ? &call.fore : (op.role == Back ? &call.back : nullptr);
        if (op.role == Invert || (color && color->invert))
            pixel ^= 0xFFFFFF;
        else if (op.role == Rgb)
            pixel = op.rgb;
        else if (!color->transparent)
            pixel = Rgb8(*color);
    }
}

} // namespace reference

constexpr int32_t kWidth = 97, kHeight = 61;

struct Painted {
    Raster raster{kWidth, kHeight};
    std::vector<uint32_t> expected = std::vector<uint32_t>(size_t(kWidth) * kHeight, 0xFFFFFF);

    void Draw(const DrawCall& call)
    {
        raster.Apply(call);
        reference::Apply(expected, kWidth, kHeight, call);
    }
    // The first pixel that differs, or -1.
    int64_t FirstDifference() const
    {
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x)
                if (raster.Pixel(x, y) != expected[size_t(y) * kWidth + size_t(x)])
                    return int64_t(y) * kWidth + x;
        return -1;
    }
};

DrawColor Color(uint16_t red, uint16_t green, uint16_t blue, bool transparent = false, bool invert = false)
{
    DrawColor c;
    c.red = red;
    c.green = green;
    c.blue = blue;
    c.transparent = transparent;
    c.invert = invert;
    return c;
}

// A plain fill in the inverting colour over the whole raster, its points to be given.
DrawCall InvertingFill()
{
    DrawCall call;
    call.shape = DRAW_SHAPE_POLYGON;
    call.mode = DRAW_POLY_FILL;
    call.fore = Color(0, 0, 0, false, true);
    call.back = call.fore;
    call.patternEmpty = true;
    call.clip = RES_Box{0, 0, kWidth, kHeight};
    return call;
}

// The pixels the reference turned from white to black.
int64_t InvertedPixels(const Painted& painted)
{
    int64_t inverted = 0;
    for (uint32_t pixel : painted.expected)
        inverted += pixel == 0 ? 1 : 0;
    return inverted;
}

} // namespace

// Random thin and wide lines, plain fills, framed fills, frames, boxes outlined, erased and
// inverted over one another, in opaque, transparent and inverting colours, patterned and clipped
// (partly outside the raster too): a mesh's fill polygon of many triangles joined through returns
// to its start among them.
TEST(RasterTest, DirectLinesAndFillsPaintWhatThePixelOperationsPaint)
{
    std::mt19937 random(57);
    auto pick = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    const DrawColor colors[] = {Color(0, 0, 0), Color(65535, 0, 0), Color(0, 32768, 65535), Color(0, 0, 0, true),
                                Color(0, 0, 0, false, true)};
    const uint64_t patterns[] = {~0ull, 0xAA55AA55AA55AA55ull, 0x8040201008040201ull};
    for (int round = 0; round < 300; ++round) {
        Painted painted;
        for (int figure = 0; figure < 12; ++figure) {
            DrawCall call;
            call.fore = colors[pick(0, 4)];
            call.back = colors[pick(0, 4)];
            call.penWidth = pick(0, 3) == 3 ? pick(2, 4) : pick(0, 1);
            call.patternEmpty = pick(0, 5) == 0;
            call.pattern = patterns[pick(0, 2)];
            call.patternX = int16_t(pick(-5, 5));
            call.patternY = int16_t(pick(-5, 5));
            call.clip = pick(0, 3) == 0 ? RES_Box{int16_t(pick(-10, 40)), int16_t(pick(-10, 30)), int16_t(pick(1, 80)),
                                                  int16_t(pick(1, 60))}
                                        : RES_Box{-20, -20, 200, 200};
            auto point = [&] { return DrawPoint{int16_t(pick(-15, kWidth + 15)), int16_t(pick(-15, kHeight + 15))}; };
            const int kind = pick(0, 5);
            if (kind == 5) {
                const int16_t shapes[] = {DRAW_SHAPE_RECT, DRAW_SHAPE_ERASE, DRAW_SHAPE_INVERT};
                call.shape = shapes[pick(0, 2)];
                const DrawPoint corner = point();
                call.box = RES_Box{corner.x, corner.y, int16_t(pick(0, 50)), int16_t(pick(0, 40))};
            } else if (kind == 0) {
                call.shape = DRAW_SHAPE_LINE;
                const DrawPoint a = point();
                // Short lines as a mesh of tiny elements draws them, and long ones.
                const DrawPoint b =
                    pick(0, 1) ? DrawPoint{int16_t(a.x + pick(-1, 1)), int16_t(a.y + pick(-1, 1))} : point();
                call.points = {a, b};
            } else if (kind == 1) {
                // Triangles joined into one polygon, each closed, through returns to the first.
                call.shape = DRAW_SHAPE_POLYGON;
                call.mode = DRAW_POLY_FILL;
                const DrawPoint start = point();
                const int triangles = pick(1, 60);
                for (int t = 0; t < triangles; ++t) {
                    const DrawPoint a = point();
                    call.points.push_back(a);
                    call.points.push_back(DrawPoint{int16_t(a.x + pick(-9, 9)), int16_t(a.y + pick(-9, 9))});
                    call.points.push_back(DrawPoint{int16_t(a.x + pick(-9, 9)), int16_t(a.y + pick(-9, 9))});
                    call.points.push_back(a);
                    if (t > 0)
                        call.points.push_back(t == 1 ? call.points.front() : start);
                }
            } else {
                call.shape = DRAW_SHAPE_POLYGON;
                call.mode = kind == 2 ? DRAW_POLY_FILL : pick(0, 3);
                const int corners = pick(1, 40);
                for (int k = 0; k < corners; ++k)
                    call.points.push_back(point());
            }
            painted.Draw(call);
        }
        ASSERT_EQ(painted.FirstDifference(), -1) << "round " << round;
    }
}

// Lines in one context, drawn together, paint what each drawn by itself paints: thin and wide,
// short as a mesh of tiny elements draws them and long, crossing the raster's edge and the clip,
// in opaque, transparent and inverting colours, over what was there before.
TEST(RasterTest, ABatchOfLinesPaintsAsItsLinesOneByOne)
{
    std::mt19937 random(5757);
    auto pick = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    const DrawColor colors[] = {Color(0, 0, 0), Color(65535, 0, 0), Color(0, 0, 0, true), Color(0, 0, 0, false, true),
                                Color(0, 0, 0, true, true)};
    for (int round = 0; round < 200; ++round) {
        Painted painted;
        for (int batch = 0; batch < 4; ++batch) {
            DrawCall call;
            call.shape = DRAW_SHAPE_LINE;
            call.fore = colors[pick(0, 4)];
            call.back = colors[pick(0, 4)];
            call.penWidth = pick(0, 4) == 4 ? pick(2, 3) : pick(0, 1);
            call.clip = pick(0, 2) == 0 ? RES_Box{int16_t(pick(-10, 40)), int16_t(pick(-10, 30)), int16_t(pick(1, 80)),
                                                  int16_t(pick(1, 60))}
                                        : RES_Box{-20, -20, 200, 200};
            auto point = [&] { return DrawPoint{int16_t(pick(-15, kWidth + 15)), int16_t(pick(-15, kHeight + 15))}; };
            std::vector<DrawPoint> ends;
            const int lines = pick(0, 80);
            for (int i = 0; i < lines; ++i) {
                const DrawPoint a = point();
                ends.push_back(a);
                ends.push_back(pick(0, 2) ? DrawPoint{int16_t(a.x + pick(-1, 1)), int16_t(a.y + pick(-1, 1))}
                                          : point());
            }
            painted.raster.ApplyLines(call, ends.data(), ends.size() / 2);
            for (size_t i = 0; i < ends.size(); i += 2) {
                call.points = {ends[i], ends[i + 1]};
                reference::Apply(painted.expected, kWidth, kHeight, call);
            }
        }
        ASSERT_EQ(painted.FirstDifference(), -1) << "round " << round;
    }
}

// Rows with many crossings over few pixels (a comb of thin teeth, joined as a mesh's fill joins
// its triangles) take the walk by parity.
TEST(RasterTest, AFillOfManyCrossingsPerRowPaintsAsTheSortedPairs)
{
    for (int16_t step : {int16_t(1), int16_t(2), int16_t(3)}) {
        Painted painted;
        DrawCall call = InvertingFill();
        const DrawPoint start{2, 3};
        for (int16_t k = 0; k < 40; ++k) {
            const DrawPoint tip{int16_t(2 + step * k), 3};
            call.points.push_back(tip);
            call.points.push_back(DrawPoint{int16_t(tip.x + step), 57});
            call.points.push_back(DrawPoint{int16_t(tip.x - 1), int16_t(50 + k % 7)});
            call.points.push_back(tip);
            if (k > 0)
                call.points.push_back(start);
        }
        painted.Draw(call);
        EXPECT_EQ(painted.FirstDifference(), -1) << "step " << step;
        const int64_t inverted = InvertedPixels(painted);
        EXPECT_GT(inverted, 200) << "step " << step;
    }
}

// Elements of three and four corners far apart in the raster, joined into one fill through
// returns to the run's start as a mesh's fill list is, in an inverting colour: the returns, long
// and walked back exactly, paint nothing of their own.
TEST(RasterTest, ElementsJoinedThroughLongReturnsPaintAsThePixelOperationsPaint)
{
    std::mt19937 random(5);
    auto pick = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    for (int corners : {3, 4}) {
        Painted painted;
        DrawCall call = InvertingFill();
        DrawPoint start{};
        for (int e = 0; e < 80; ++e) {
            const DrawPoint first{int16_t(pick(0, kWidth - 1)), int16_t(pick(0, kHeight - 1))};
            if (e == 0)
                start = first;
            call.points.push_back(first);
            for (int k = 1; k < corners; ++k)
                call.points.push_back(DrawPoint{int16_t(first.x + pick(-4, 4)), int16_t(first.y + pick(-4, 4))});
            call.points.push_back(first);
            if (e > 0)
                call.points.push_back(start);
        }
        painted.Draw(call);
        EXPECT_EQ(painted.FirstDifference(), -1) << corners << " corners";
        const int64_t inverted = InvertedPixels(painted);
        EXPECT_GT(inverted, 100) << corners << " corners";
    }
}

// Few small elements far apart, joined through returns to the run's start: their crossings are
// few over many rows, as on a mesh whose neighbours in a fill list lie far apart on the screen.
// Filled, filled and framed, and under a clip, they paint what the pixel operations paint, from
// runs with few crossings to runs with many.
TEST(RasterTest, ScatteredSmallElementsJoinedIntoOneFillPaintAsThePixelOperationsPaint)
{
    const struct {
        int elements;
        int spread;
        int32_t mode;
        RES_Box clip;
    } cases[] = {
        {2, 1, DRAW_POLY_FILL, RES_Box{0, 0, kWidth, kHeight}},
        {6, 2, DRAW_POLY_FILL, RES_Box{0, 0, kWidth, kHeight}},
        {6, 3, DRAW_POLY_FILL_FRAME, RES_Box{0, 0, kWidth, kHeight}},
        {8, 2, DRAW_POLY_FILL, RES_Box{10, 5, 50, 40}},
        {40, 1, DRAW_POLY_FILL, RES_Box{0, 0, kWidth, kHeight}},
        {200, 2, DRAW_POLY_FILL, RES_Box{0, 0, kWidth, kHeight}},
    };
    std::mt19937 random(57);
    auto pick = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    for (const auto& c : cases) {
        int64_t inverted = 0;
        for (int round = 0; round < 20; ++round) {
            Painted painted;
            DrawCall call = InvertingFill();
            call.mode = c.mode;
            call.clip = c.clip;
            DrawPoint start{};
            for (int e = 0; e < c.elements; ++e) {
                const DrawPoint first{int16_t(pick(-5, kWidth + 5)), int16_t(pick(-5, kHeight + 5))};
                if (e == 0)
                    start = first;
                call.points.push_back(first);
                for (int k = 1; k < 3; ++k)
                    call.points.push_back(DrawPoint{int16_t(first.x + pick(-c.spread, c.spread)),
                                                    int16_t(first.y + pick(-c.spread, c.spread))});
                call.points.push_back(first);
                if (e > 0)
                    call.points.push_back(start);
            }
            painted.Draw(call);
            ASSERT_EQ(painted.FirstDifference(), -1)
                << c.elements << " elements of spread " << c.spread << ", round " << round;
            inverted += InvertedPixels(painted);
        }
        EXPECT_GT(inverted, 0) << c.elements << " elements of spread " << c.spread;
    }
}
