// Rasterising the primitives: each figure is first collected as a set of
// pixels with what to do to each, then applied once per pixel.
#include "Raster.h"

#include "ImageData.h"
#include "IMAGE.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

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

// The pixels of the line from a to b, each once, from a.
template <class Visit>
void BresenhamLine(int32_t xa, int32_t ya, int32_t xb, int32_t yb, Visit&& visit)
{
    int32_t dx = std::abs(xb - xa), dy = -std::abs(yb - ya);
    int32_t sx = xa < xb ? 1 : -1, sy = ya < yb ? 1 : -1, err = dx + dy;
    for (;;) {
        visit(xa, ya);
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
    Role FillRole(int32_t x, int32_t y) const
    {
        // The empty pattern fills with the background.
        if (call_.patternEmpty)
            return Back;
        int32_t row = (y - call_.patternY) & 7, col = (x - call_.patternX) & 7;
        bool on = (call_.pattern >> ((7 - row) * 8 + (7 - col))) & 1;
        return on ? Fore : Back;
    }
    void Fill(int32_t x, int32_t y) { Put(x, y, FillRole(x, y)); }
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
        BresenhamLine(xa, ya, xb, yb, [this](int32_t x, int32_t y) { Pen(x, y); });
    }
    std::vector<Op>& Ops() { return ops_; }
    int32_t x0_, y0_, x1_, y1_;

private:
    const DrawCall& call_;
    int32_t width_;
    std::vector<Op> ops_;
};

// The pixel spans inside a polygon, row by row, each pixel once and in x order within a row:
// between the first and second crossing of the row's centre line, the third and fourth, and so
// on, a crossing at x starting or ending the span at the pixel ceil(x - 0.5).
// The edges that a later edge close by walks back exactly, marked in pairs. Such a pair crosses
// each row twice at the same pixel, which changes no span; joined elements return to their run's
// start through them, from far away when neighbours in the list are not neighbours in the mesh.
std::vector<uint8_t> ReturnEdges(const std::vector<DrawPoint>& p)
{
    constexpr size_t kReach = 8;
    const size_t n = p.size();
    std::vector<uint8_t> marked;
    if (n < 2 * kReach)
        return marked;
    marked.assign(n, 0);
    // Each point as one word, its successor's after the last so that edge i runs from key[i] to key[i + 1].
    std::vector<uint32_t> key(n + 1);
    for (size_t i = 0; i < n; ++i)
        key[i] = uint32_t(uint16_t(p[i].x)) | uint32_t(uint16_t(p[i].y)) << 16;
    key[n] = key[0];
    for (size_t i = 0; i < n; ++i) {
        const uint32_t a = key[i], b = key[i + 1];
        if (marked[i] || (a >> 16) == (b >> 16))
            continue;
        const size_t end = std::min(i + kReach, n - 1);
        for (size_t j = i + 2; j <= end; ++j)
            if (key[j] == b && key[j + 1] == a && !marked[j]) {
                marked[i] = marked[j] = 1;
                break;
            }
    }
    return marked;
}

template <class Span>
void FillSpans(const DrawCall& call, const Collector& c, Span&& span)
{
    const auto& p = call.points;
    const size_t n = p.size();
    if (n < 3)
        return;
    int32_t top = p[0].y, bottom = p[0].y;
    for (const DrawPoint& q : p) {
        top = std::min<int32_t>(top, q.y);
        bottom = std::max<int32_t>(bottom, q.y);
    }
    int32_t first = std::max(top, c.y0_), last = std::min(bottom, c.y1_ - 1);
    if (first > last)
        return;
    // An edge crosses the centre line of row y when min(a.y, b.y) <= y < max(a.y, b.y). Each
    // edge goes to the rows it crosses, in edge order, so that a long polygon of short edges
    // costs its crossings and not its edges times its rows.
    const std::vector<uint8_t> returns = ReturnEdges(p);
    auto crossed = [&](size_t i, int32_t& from, int32_t& to) {
        if (!returns.empty() && returns[i])
            return false;
        const DrawPoint& a = p[i];
        const DrawPoint& b = p[i + 1 < n ? i + 1 : 0];
        from = std::max<int32_t>(std::min(a.y, b.y), first);
        to = std::min<int32_t>(std::max(a.y, b.y) - 1, last);
        return from <= to;
    };
    // Only the rows some edge crosses can hold a span.
    int32_t low = last, high = first;
    size_t crossings = 0;
    for (size_t i = 0; i < n; ++i) {
        int32_t from = 0, to = 0;
        if (crossed(i, from, to)) {
            low = std::min(low, from);
            high = std::max(high, to);
            crossings += size_t(to - from) + 1;
        }
    }
    if (crossings == 0)
        return;
    first = low;
    last = high;
    const size_t rows = size_t(last - first) + 1;
    // Where each crossing starts or ends a span, cut to the clip: ceil is monotonic, so these
    // in order pair up as the crossings themselves do.
    auto crossingX = [&](const DrawPoint& a, const DrawPoint& b, int32_t y) {
        const double sy = y + 0.5;
        const double x = a.x + (sy - a.y) * (b.x - a.x) / double(b.y - a.y);
        return std::clamp<int32_t>(int32_t(std::ceil(x - 0.5)), c.x0_, c.x1_);
    };
    // Every crossing, edge by edge and row by row within an edge.
    auto eachCrossing = [&](auto&& take) {
        for (size_t i = 0; i < n; ++i) {
            int32_t from = 0, to = 0;
            if (!crossed(i, from, to))
                continue;
            const DrawPoint& a = p[i];
            const DrawPoint& b = p[i + 1 < n ? i + 1 : 0];
            for (int32_t y = from; y <= to; ++y)
                take(y, crossingX(a, b, y));
        }
    };
    // Few crossings over many rows, as a run of elements far apart on the screen gives, are
    // sorted by row and place: walking every row between them would cost more. Each row's
    // crossings pair up in order, which paints the pixels the parity walk below paints.
    if (crossings * 2 < rows) {
        std::vector<uint64_t> keys;
        keys.reserve(crossings);
        eachCrossing([&](int32_t y, int32_t x) {
            keys.push_back(uint64_t(uint32_t(y - first)) << 32 | (uint32_t(x) ^ 0x80000000u));
        });
        std::sort(keys.begin(), keys.end());
        for (size_t r = 0; r < keys.size();) {
            size_t end = r + 1;
            while (end < keys.size() && (keys[end] >> 32) == (keys[r] >> 32))
                ++end;
            const int32_t y = first + int32_t(keys[r] >> 32);
            for (size_t i = r; i + 1 < end; i += 2) {
                const int32_t from = int32_t(uint32_t(keys[i]) ^ 0x80000000u),
                              to = int32_t(uint32_t(keys[i + 1]) ^ 0x80000000u);
                if (from < to)
                    span(y, from, to);
            }
            r = end;
        }
        return;
    }
    std::vector<uint32_t> at(rows + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        int32_t from = 0, to = 0;
        if (crossed(i, from, to))
            for (int32_t y = from; y <= to; ++y)
                ++at[size_t(y - first) + 1];
    }
    for (size_t r = 0; r < rows; ++r)
        at[r + 1] += at[r];
    std::vector<int32_t> xs(at[rows]);
    std::vector<uint32_t> next(at.begin(), at.end() - 1);
    eachCrossing([&](int32_t y, int32_t x) { xs[next[size_t(y - first)]++] = x; });
    // A row of many crossings over few pixels is walked with the parity of the crossings met.
    std::vector<uint8_t> flips;
    for (int32_t y = first; y <= last; ++y) {
        int32_t* row = xs.data() + at[size_t(y - first)];
        const size_t count = at[size_t(y - first) + 1] - at[size_t(y - first)];
        if (count < 2)
            continue;
        int32_t low = row[0], high = row[0];
        for (size_t i = 1; i < count; ++i) {
            low = std::min(low, row[i]);
            high = std::max(high, row[i]);
        }
        if (count % 2 == 0 && count >= 16 && size_t(high - low) < 4 * count) {
            flips.assign(size_t(high - low) + 1, 0);
            for (size_t i = 0; i < count; ++i)
                flips[size_t(row[i] - low)] ^= 1;
            bool inside = false;
            int32_t from = low;
            for (int32_t x = low; x <= high; ++x)
                if (flips[size_t(x - low)]) {
                    inside = !inside;
                    if (inside)
                        from = x;
                    else if (from < x)
                        span(y, from, x);
                }
            continue;
        }
        std::sort(row, row + count);
        for (size_t i = 0; i + 1 < count; i += 2)
            if (row[i] < row[i + 1])
                span(y, row[i], row[i + 1]);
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
    if (call.mode == DRAW_POLY_FILL || call.mode == DRAW_POLY_FILL_FRAME)
        FillSpans(call, c, [&](int32_t y, int32_t from, int32_t to) {
            for (int32_t x = from; x < to; ++x)
                c.Fill(x, y);
        });
}

bool InEllipse(const RES_Box& b, int32_t x, int32_t y)
{
    if (x < b.x || y < b.y || x >= b.x + b.w || y >= b.y + b.h)
        return false;
    double a = b.w / 2.0, e = b.h / 2.0;
    double dx = (x + 0.5 - (b.x + a)) / a, dy = (y + 0.5 - (b.y + e)) / e;
    return dx * dx + dy * dy <= 1.0;
}

bool OnEllipse(const RES_Box& b, int32_t x, int32_t y)
{
    return InEllipse(b, x, y) &&
           (!InEllipse(b, x - 1, y) || !InEllipse(b, x + 1, y) || !InEllipse(b, x, y - 1) || !InEllipse(b, x, y + 1));
}

void Ellipse(const DrawCall& call, Collector& c, bool arcOnly)
{
    const RES_Box& b = call.box;
    constexpr double kTurn = 6.283185307179586;
    double start = 0, sweep = kTurn;
    if (arcOnly) {
        start = std::atan2(-double(call.arc[1]), double(call.arc[0]));
        double end = std::atan2(-double(call.arc[3]), double(call.arc[2]));
        sweep = std::fmod(end - start + 2 * kTurn, kTurn);
        if (sweep == 0)
            sweep = kTurn;
    }
    double cx = b.x + b.w / 2.0, cy = b.y + b.h / 2.0;
    for (int32_t y = std::max<int32_t>(b.y, c.y0_); y < std::min<int32_t>(b.y + b.h, c.y1_); ++y)
        for (int32_t x = std::max<int32_t>(b.x, c.x0_); x < std::min<int32_t>(b.x + b.w, c.x1_); ++x) {
            if (!InEllipse(b, x, y))
                continue;
            bool edge = OnEllipse(b, x, y);
            if (arcOnly) {
                if (!edge)
                    continue;
                double angle = std::atan2(-(y + 0.5 - cy), x + 0.5 - cx);
                if (std::fmod(angle - start + 2 * kTurn, kTurn) > sweep)
                    continue;
            }
            if (edge)
                c.Put(x, y, Fore);
            else if (!edge)
                c.Fill(x, y);
        }
}

void Image(const DrawCall& call, Collector& c)
{
    const ImageData& image = *call.image;
    const RES_Box& b = call.box;
    const RES_Box& s = call.source;
    if (s.w <= 0 || s.h <= 0)
        return;
    for (int32_t y = std::max<int32_t>(b.y, c.y0_); y < std::min<int32_t>(b.y + b.h, c.y1_); ++y) {
        int32_t sy = int32_t(int64_t(y - b.y) * s.h / b.h);
        if (call.mirror & IMAGE_MIRROR_Y)
            sy = s.h - 1 - sy;
        for (int32_t x = std::max<int32_t>(b.x, c.x0_); x < std::min<int32_t>(b.x + b.w, c.x1_); ++x) {
            int32_t sx = int32_t(int64_t(x - b.x) * s.w / b.w);
            if (call.mirror & IMAGE_MIRROR_X)
                sx = s.w - 1 - sx;
            int32_t px = s.x + sx, py = s.y + sy;
            if (px < 0 || py < 0 || px >= image.width || py >= image.height)
                continue;
            uint32_t pixel = image.At(px, py);
            if ((pixel >> 24) < 128)
                continue;
            if (call.fore.invert)
                c.Put(x, y, Invert);
            else if (image.bitmap)
                c.Put(x, y, Fore);
            else
                c.Put(x, y, Rgb, pixel & 0xFFFFFF);
        }
    }
}

void Text(const DrawCall& call, Collector& c)
{
    size_t n = call.text.size();
    if (n == 0 || call.box.w <= 0)
        return;
    int32_t cw = std::max<int32_t>(1, call.box.w / int32_t(n));
    int32_t top = call.box.y + call.box.h / 6, height = std::max(1, call.box.h * 2 / 3);
    for (size_t i = 0; i < n; ++i) {
        if (call.text[i] == ' ')
            continue;
        int32_t left = call.box.x + int32_t(i) * cw;
        for (int32_t y = top; y < top + height; ++y)
            for (int32_t x = left; x < left + std::max(1, cw - 1); ++x)
                c.Put(x, y, Fore);
    }
}

// What one pixel becomes under a figure's role.
inline void Paint(uint32_t& pixel, Role role, const DrawCall& call, uint32_t rgb = 0)
{
    const DrawColor* color = role == Fore ? &call.fore : (role == Back ? &call.back : nullptr);
    if (role == Invert || (color && color->invert))
        pixel ^= 0xFFFFFF;
    else if (role == Rgb)
        pixel = rgb;
    else if (!color->transparent)
        pixel = Rgb8(*color);
}

} // namespace

Raster::Raster(int32_t width, int32_t height)
{
    Resize(width, height);
}

uint32_t Raster::Pixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0xFFFFFF;
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Raster::Resize(int32_t width, int32_t height)
{
    width = std::clamp(width, 0, kMaxSide);
    height = std::clamp(height, 0, kMaxSide);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0xFFFFFF);
    for (int32_t y = 0; y < std::min(height, height_); ++y)
        for (int32_t x = 0; x < std::min(width, width_); ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = pixels_[size_t(y) * size_t(width_) + size_t(x)];
    pixels_.swap(pixels);
    width_ = width;
    height_ = height;
}

void Raster::Apply(const DrawCall& call)
{
    Collector c(call, width_, height_);
    if (c.x1_ <= c.x0_ || c.y1_ <= c.y0_)
        return;
    // A thin line and a fill without a frame reach each of their pixels once: they are painted
    // as they are met, in no need of the collector's order.
    if (call.shape == DRAW_SHAPE_LINE && call.points.size() == 2 && call.penWidth <= 1) {
        BresenhamLine(call.points[0].x, call.points[0].y, call.points[1].x, call.points[1].y,
                      [&](int32_t x, int32_t y) {
                          if (c.Inside(x, y))
                              Paint(pixels_[size_t(y) * size_t(width_) + size_t(x)], Fore, call);
                      });
        return;
    }
    if (call.shape == DRAW_SHAPE_POLYGON && call.mode == DRAW_POLY_FILL) {
        FillSpans(call, c, [&](int32_t y, int32_t from, int32_t to) {
            uint32_t* row = pixels_.data() + size_t(y) * size_t(width_);
            for (int32_t x = from; x < to; ++x)
                Paint(row[x], c.FillRole(x, y), call);
        });
        return;
    }
    // So do the erased, inverted and outlined boxes.
    if (call.shape == DRAW_SHAPE_ERASE || call.shape == DRAW_SHAPE_INVERT || call.shape == DRAW_SHAPE_RECT) {
        const RES_Box& b = call.box;
        const int32_t x0 = b.x, y0 = b.y, x1 = b.x + b.w, y1 = b.y + b.h, w = std::max<int32_t>(call.penWidth, 1);
        for (int32_t y = std::max(y0, c.y0_); y < std::min(y1, c.y1_); ++y) {
            uint32_t* row = pixels_.data() + size_t(y) * size_t(width_);
            for (int32_t x = std::max(x0, c.x0_); x < std::min(x1, c.x1_); ++x) {
                if (call.shape == DRAW_SHAPE_ERASE)
                    Paint(row[x], Back, call);
                else if (call.shape == DRAW_SHAPE_INVERT)
                    Paint(row[x], Invert, call);
                else if (x < x0 + w || x >= x1 - w || y < y0 + w || y >= y1 - w)
                    Paint(row[x], Fore, call);
                else
                    Paint(row[x], c.FillRole(x, y), call);
            }
        }
        return;
    }
    switch (call.shape) {
    case DRAW_SHAPE_LINE:
        if (call.points.size() == 2)
            c.Line(call.points[0].x, call.points[0].y, call.points[1].x, call.points[1].y);
        break;
    case DRAW_SHAPE_POLYGON:
        if (!call.points.empty())
            Polygon(call, c);
        break;
    case DRAW_SHAPE_ELLIPSE:
        Ellipse(call, c, false);
        break;
    case DRAW_SHAPE_ARC:
        Ellipse(call, c, true);
        break;
    case DRAW_SHAPE_IMAGE:
        if (call.image)
            Image(call, c);
        break;
    case DRAW_SHAPE_TEXT:
        Text(call, c);
        break;
    default:
        break;
    }
    // The first operation on a pixel wins: outlines before fills.
    std::vector<Op>& ops = c.Ops();
    auto before = [](const Op& a, const Op& b) { return a.index < b.index; };
    // A short line's few pixels are put in order without the merge sort's buffer.
    if (ops.size() <= 32) {
        for (size_t i = 1; i < ops.size(); ++i)
            for (size_t j = i; j > 0 && before(ops[j], ops[j - 1]); --j)
                std::swap(ops[j], ops[j - 1]);
    } else {
        std::stable_sort(ops.begin(), ops.end(), before);
    }
    int64_t last = -1;
    for (const Op& op : ops) {
        if (op.index == last)
            continue;
        last = op.index;
        Paint(pixels_[size_t(op.index)], op.role, call, op.rgb);
    }
}

void Raster::ApplyLines(const DrawCall& prototype, const DrawPoint* ends, size_t count)
{
    if (prototype.penWidth > 1) {
        DrawCall line = prototype;
        for (size_t i = 0; i < count; ++i) {
            line.points = {ends[2 * i], ends[2 * i + 1]};
            Apply(line);
        }
        return;
    }
    const Collector c(prototype, width_, height_);
    const DrawColor& fore = prototype.fore;
    if (c.x1_ <= c.x0_ || c.y1_ <= c.y0_ || (fore.transparent && !fore.invert))
        return;
    // Each line reaches each of its pixels once, as Apply's thin line does.
    const uint32_t rgb = Rgb8(fore);
    for (size_t i = 0; i < count; ++i) {
        const DrawPoint a = ends[2 * i], b = ends[2 * i + 1];
        // Every pixel of a line lies in the box of its ends.
        if (std::max(a.x, b.x) < c.x0_ || std::min(a.x, b.x) >= c.x1_ || std::max(a.y, b.y) < c.y0_ ||
            std::min(a.y, b.y) >= c.y1_)
            continue;
        BresenhamLine(a.x, a.y, b.x, b.y, [&](int32_t x, int32_t y) {
            if (!c.Inside(x, y))
                return;
            uint32_t& pixel = pixels_[size_t(y) * size_t(width_) + size_t(x)];
            pixel = fore.invert ? pixel ^ 0xFFFFFF : rgb;
        });
    }
}

bool Raster::WritePpm(const std::string& path) const
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    std::fprintf(out, "P6\n%d %d\n255\n", width_, height_);
    for (uint32_t pixel : pixels_) {
        unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                                static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, out);
    }
    return std::fclose(out) == 0;
}
