// Drawing: the context of a widget, the clip stack, and each primitive turned
// into a DrawCall in window pixels for the back end (or the page being printed).
#include "DRAW.h"

#include "Backend.h"
#include "COLOR.h"
#include "GraphicsDriver.h"
#include "ICON.h"
#include "ImageData.h"
#include "EVENT.h"
#include "PATT.h"
#include "PEN.h"
#include "PlatformFailure.h"
#include "PrintJob.h"
#include "ResClass.h"
#include "ResObject.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

namespace {

// Works in 32 bits, so adding 16-bit offsets and sizes does not overflow. The far edges are
// excluded: x from 0 to 10 covers ten pixels, and a neighbour starting at 10 does not overlap it.
struct Rect {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0; // half-open
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    // Rectangles that do not meet give crossed edges, which Empty recognises: 0 to 10 cut with 20
    // to 30 gives x0 = 20, x1 = 10.
    Rect Cut(const Rect& o) const
    {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    static Rect Of(const RES_Box& b) { return {b.x, b.y, b.x + b.w, b.y + b.h}; }
    // Narrows to 16 bits by clamping, so a width of 40000 becomes 32767. An empty rectangle
    // becomes the default box, which hides any crossed edges.
    RES_Box Box() const
    {
        if (Empty())
            return RES_Box();
        auto c = [](int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, -32768, 32767)); };
        return RES_Box{c(x0), c(y0), c(x1 - x0), c(y1 - y0)};
    }
};

// The redraw in progress: its window and area.
ResObject* updateWindow = nullptr;
// In window pixels, and in force only for drawing whose window is updateWindow. UpdateArea sets
// both together and puts the former pair back when it ends.
Rect updateArea;

// The bounding box of both, including any gap between them.
Rect Joined(const Rect& a, const Rect& b)
{
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

int64_t AreaOf(const Rect& r)
{
    // The first factor is widened before multiplying: 65535 * 65535 is 4294836225, which does not
    // fit in 32 bits.
    return int64_t{r.x1 - r.x0} * (r.y1 - r.y0);
}

// What remains of a rectangle less another, kept as its bounding box.
Rect Less(Rect area, const Rect& valid)
{
    // A side can be trimmed only where the valid part spans the full width; otherwise what is left
    // is no rectangle and its bounding box stays as it was. An area with y 0 to 100 less a
    // full-width strip 0 to 40 keeps 40 to 100, while a strip 30 to 60 changes nothing.
    if (valid.x0 <= area.x0 && valid.x1 >= area.x1) {
        // The max keeps the edge in place when the valid part lies wholly above the area. When it
        // covers the area entirely, both edges move and cross, so the result is empty.
        if (valid.y0 <= area.y0)
            area.y0 = std::max(area.y0, valid.y1);
        if (valid.y1 >= area.y1)
            area.y1 = std::min(area.y1, valid.y0);
    }
    // The same trimming for the left and right sides, where the valid part spans the full height.
    if (valid.y0 <= area.y0 && valid.y1 >= area.y1) {
        if (valid.x0 <= area.x0)
            area.x0 = std::max(area.x0, valid.x1);
        if (valid.x1 >= area.x1)
            area.x1 = std::min(area.x1, valid.x0);
    }
    return area;
}

// A window keeps this many invalid areas at most.
constexpr size_t kInvalidAreas = 16;

// Two areas that overlap, or whose box adds little to them (a column of buttons),
// are redrawn as one.
bool JoinCheaply(const Rect& a, const Rect& b)
{
    // Two 80 by 20 buttons 4 pixels apart have a box of 80 * 44 = 3520 against 3200 of their own;
    // the extra 320 is within 3520 / 8 = 440, so they join. At 20 pixels apart the extra is 1600
    // against a limit of 600, and they stay separate.
    const int64_t box = AreaOf(Joined(a, b));
    return !a.Cut(b).Empty() || box - AreaOf(a) - AreaOf(b) <= box / 8;
}

// The area joins every kept area it joins cheaply and, when as many are kept as a
// window may keep, the one it grows least; the areas stay apart otherwise, so a
// widget that lies between them is not redrawn.
void AddInvalid(std::vector<RES_Box>& kept, Rect area)
{
    // A join enlarges the area, which may bring it close to others already passed over, so the
    // search starts again. Each further round has removed one kept area, so the loop ends.
    for (;;) {
        size_t join = kept.size();
        for (size_t i = 0; i < kept.size() && join == kept.size(); ++i)
            if (JoinCheaply(Rect::Of(kept[i]), area))
                join = i;
        // Only a full list with no cheap partner forces a join. That takes one entry out before
        // the new area goes in, so a list of 16 stays at 16.
        const bool full = join == kept.size() && kept.size() >= kInvalidAreas;
        int64_t least = INT64_MAX;
        for (size_t i = 0; full && i < kept.size(); ++i) {
            const Rect one = Rect::Of(kept[i]);
            // Growth counts only the pixels added to the kept area: one of 100 by 10 whose joined
            // box is 100 by 30 grows by 2000.
            const int64_t growth = AreaOf(Joined(one, area)) - AreaOf(one);
            if (growth < least) {
                least = growth;
                join = i;
            }
        }
        if (join == kept.size())
            break;
        area = Joined(area, Rect::Of(kept[join]));
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(join));
    }
    kept.push_back(area.Box());
}

// The entry check of the drawing calls: an object of any other kind ends in PLATFORM_Fail, under
// the name of the call that was made.
ResObject* Drawable(RES_Obj object, const char* call)
{
    ResObject* live = ResObject::Check(object, call);
    if (live->kind != ResKind::Window && live->kind != ResKind::Widget)
        PLATFORM_Fail(std::string(call) + ": the object is neither a window nor a widget");
    return live;
}

// An object counts as within itself, so the printed widget's own drawing goes to the page too.
bool Within(ResObject* object, ResObject* ancestor)
{
    for (ResObject* o = object; o; o = o->parent)
        if (o == ancestor)
            return true;
    return false;
}

// Where drawing on the object lands and what bounds it: window pixels, or
// page pixels while its contents are printed.
struct Target {
    // At most one of window and job is set; with neither, the object has no window and Prepare
    // refuses to draw.
    ResObject* window = nullptr;
    PrintJob* job = nullptr;
    // Added to a coordinate of the object, these give the coordinate in the target.
    int32_t dx = 0, dy = 0;
    Rect bounds; // empty: nothing of it can be drawn
};

// The objects from one up to (not including) an ancestor, innermost first; a drawing call
// walks this for every primitive, so the few links are kept off the heap.
class Chain {
public:
    // The object itself is included and the stop is not, so a chain from the stop itself is empty.
    Chain(ResObject* object, const ResObject* stop)
    {
        for (ResObject* o = object; o && o != stop; o = o->parent) {
            if (count_ < kKept)
                kept_[count_] = o;
            else
                more_.push_back(o);
            ++count_;
        }
    }
    size_t Count() const { return count_; }
    // The index must be below Count, as unused slots of the array are never set. Index 16 is the
    // first one in the vector.
    ResObject* At(size_t i) const { return i < kKept ? kept_[i] : more_[i - kKept]; }

private:
    static constexpr size_t kKept = 16;
    ResObject* kept_[kKept];
    std::vector<ResObject*> more_;
    size_t count_ = 0;
};

// Adds up the positions from the outermost object inwards, cutting the bounds to each box on the
// way. A widget at 5, 5 in a panel at 10, 20 ends with an offset of 15, 25 and can show only where
// both boxes do.
Target TargetOf(ResObject* object)
{
    Target t;
    PrintJob* job = PrintJob::Current();
    // Printing takes precedence over the window for everything within the printed widget. Hidden
    // flags and the update area play no part on the page.
    if (job && Within(object, job->widget)) {
        t.job = job;
        t.dx = job->left;
        t.dy = job->top;
        // The printed widget is left out of the chain, so its own position in the window is not
        // added and its corner lands at the job's left and top.
        const Chain chain(object, job->widget);
        t.bounds = {0, 0, job->width, job->height};
        for (size_t i = chain.Count(); i-- > 0;) {
            ResObject* o = chain.At(i);
            t.dx += o->box.x;
            t.dy += o->box.y;
            t.bounds = t.bounds.Cut({t.dx, t.dy, t.dx + o->box.w, t.dy + o->box.h});
        }
        return t;
    }
    t.window = object->Window();
    if (!t.window)
        return t;
    const Chain chain(object, t.window);
    t.bounds = {0, 0, t.window->box.w, t.window->box.h};
    // Hiding the window or any object on the chain empties the bounds, and no later cut can make
    // them grow again.
    if (t.window->flags & RES_FLAG_HIDDEN)
        t.bounds = Rect();
    for (size_t i = chain.Count(); i-- > 0;) {
        ResObject* o = chain.At(i);
        t.dx += o->box.x;
        t.dy += o->box.y;
        t.bounds = t.bounds.Cut({t.dx, t.dy, t.dx + o->box.w, t.dy + o->box.h});
        if (o->flags & RES_FLAG_HIDDEN)
            t.bounds = Rect();
    }
    // While an area is being updated, only that area has been erased, so drawing in the same
    // window must not reach beyond it.
    if (updateWindow == t.window)
        t.bounds = t.bounds.Cut(updateArea);
    return t;
}

// The area drawing reaches now, in target pixels.
Rect ClipOf(ResObject* object, const Target& t)
{
    // Looking at the top of the stack is enough, because DRAW_ClipRect cuts each new entry to the
    // clip before it. Entries are in target pixels, like the bounds, and only the object's own
    // stack counts, not its parents'.
    Rect clip = t.bounds;
    if (object->state && !object->state->clips.empty())
        clip = clip.Cut(Rect::Of(object->state->clips.back()));
    return clip;
}

// Replaces the object a context slot holds. A null value just empties the slot, after which the
// matching getter answers its default.
void Hold(RES_Obj& slot, RES_Obj value, ResKind kind, const char* call)
{
    if (value) {
        if (ResObject::Check(value, call)->kind != kind)
            PLATFORM_Fail(std::string(call) + ": the object is of the wrong kind");
        // The new object is taken before the old one is released, so setting the object the slot
        // already holds cannot give up its last use.
        RES_Use(value);
    }
    // The slot may name an object that has since gone, which must not be released again.
    if (ResObject::IsLive(slot))
        RES_Release(slot);
    slot = value;
}

DrawColor ColorOf(RES_Obj color)
{
    DrawColor c;
    COLOR_Rgb rgb;
    COLOR_QueryRgb(color, &rgb);
    c.red = rgb.red;
    c.green = rgb.green;
    c.blue = rgb.blue;
    c.transparent = COLOR_IsTransparent(color);
    c.invert = COLOR_IsInverting(color);
    return c;
}

// A font that is not found gives an empty name and size 12; one that carries no numbers keeps its
// name with size 12.
void FontOf(RES_Obj font, std::string* name, int32_t* size)
{
    *name = std::string();
    *size = 12;
    if (const ResObject* live = ResObject::Find(font)) {
        *name = live->label;
        if (!live->numbers.empty())
            *size = live->numbers[0];
    }
}

// Draw calls carry 16-bit coordinates. Clamping holds a far point at the edge of the range, where
// a plain cast would turn 40000 into -25536.
int16_t Clamp16(int32_t v)
{
    return static_cast<int16_t>(std::clamp<int32_t>(v, -32768, 32767));
}

// A call with the widget's context; false when nothing of it can be drawn.
bool Prepare(ResObject* widget, const char* name, int32_t shape, DrawCall& call, Target& target)
{
    target = TargetOf(widget);
    Rect clip = ClipOf(widget, target);
    // The target is already filled in here, but callers must not use the call when this answers
    // false, as its fields are not set.
    if (clip.Empty() || (!target.job && !target.window))
        return false;
    call.call = name;
    call.widget = widget->handle;
    call.widgetName = widget->name;
    call.shape = shape;
    call.clip = clip.Box();
    call.fore = ColorOf(DRAW_GetOnColor(HandleOf(widget)));
    call.back = ColorOf(DRAW_GetOffColor(HandleOf(widget)));
    call.penWidth = PEN_GetWidth(DRAW_GetPen(HandleOf(widget)));
    RES_Obj pattern = DRAW_GetPattern(HandleOf(widget));
    call.patternEmpty = PATT_IsEmpty(pattern);
    call.pattern = PATT_GetBits(pattern);
    const ObjectState* state = widget->state.get();
    // The pattern origin is kept relative to the widget, so adding the offset makes the pattern
    // move along with it.
    call.patternX = Clamp16(target.dx + (state ? state->patternX : 0));
    call.patternY = Clamp16(target.dy + (state ? state->patternY : 0));
    FontOf(DRAW_GetFont(HandleOf(widget)), &call.fontName, &call.fontSize);
    return true;
}

RES_Box Moved(const RES_Box& box, const Target& t)
{
    return RES_Box{Clamp16(box.x + t.dx), Clamp16(box.y + t.dy), box.w, box.h};
}

DrawPoint MovedPoint(int32_t x, int32_t y, const Target& t)
{
    return DrawPoint{Clamp16(x + t.dx), Clamp16(y + t.dy)};
}

// The one way out for single calls: a page collects them in its job in drawing order, and a window
// hands them to the graphics driver at once.
void Emit(const Target& target, DrawCall&& call)
{
    if (target.job) {
        target.job->calls.push_back(std::move(call));
        return;
    }
    // Set for every call that reaches a window; DRAW_Lines does not come through here and sets it
    // itself.
    STATE_Of(target.window).canvas = true;
    Backend::Graphics().Take(target.window, std::move(call));
}

// Splits at CR, LF or the pair CR LF, each counting as one break. Empty text gives one empty line,
// and a break at the end adds an empty last line, so the result is never empty.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // Skips the LF of a pair, which would otherwise count as a second break.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

// Needs only the widget's font and no target, so text can be measured while the widget is hidden
// or has no window.
void Measure(ResObject* widget, const std::string& text, int16_t* width, int16_t* height)
{
    std::string font;
    int32_t size;
    FontOf(DRAW_GetFont(HandleOf(widget)), &font, &size);
    Backend::Graphics().MeasureText(font, size, text, width, height);
}

// One line placed at x, y by the alignment word.
void TextAt(ResObject* widget, const char* name, int32_t x, int32_t y, int16_t align, const std::string& text)
{
    int16_t w = 0, h = 0;
    Measure(widget, text, &w, &h);
    // The given point is an anchor that is turned into the top left corner. With x = 100 and a
    // width of 30, right alignment starts at 70 and centred at 85; right wins if both bits are
    // set.
    if (align & DRAW_ALIGN_RIGHT)
        x -= w;
    else if (align & DRAW_ALIGN_HCENTRE)
        x -= w / 2;
    if (align & DRAW_ALIGN_BOTTOM)
        y -= h;
    else if (align & DRAW_ALIGN_VCENTRE)
        y -= h / 2;
    DrawCall call;
    Target t;
    if (!Prepare(widget, name, DRAW_SHAPE_TEXT, call, t))
        return;
    // Point and box share the same aligned top left corner, so a driver can ignore the alignment
    // word.
    call.points = {MovedPoint(x, y, t)};
    call.box = Moved(RES_Box{Clamp16(x), Clamp16(y), w, h}, t);
    call.text = text;
    Emit(t, std::move(call));
}

} // namespace

// An entry is pushed only when the answer is true. The caller must call DRAW_ClipEnd after true
// and not after false, or it would take off someone else's entry.
bool DRAW_ClipRect(RES_Obj widget, const RES_Box* box)
{
    ResObject* live = Drawable(widget, "DRAW_ClipRect");
    if (!box)
        return false;
    Target t = TargetOf(live);
    Rect wanted = Rect::Of(Moved(*box, t));
    // Cutting to the clip in force means a nested clip can only narrow it, which ClipOf relies on.
    Rect clip = ClipOf(live, t).Cut(wanted);
    if (clip.Empty())
        return false;
    STATE_Of(live).clips.push_back(clip.Box());
    return true;
}

bool DRAW_ClipWgt(RES_Obj widget)
{
    ResObject* live = Drawable(widget, "DRAW_ClipWgt");
    RES_Box whole{0, 0, live->box.w, live->box.h};
    return DRAW_ClipRect(HandleOf(live), &whole);
}

void DRAW_ClipEnd(RES_Obj widget)
{
    ResObject* live = Drawable(widget, "DRAW_ClipEnd");
    // An end without a matching clip does nothing.
    if (live->state && !live->state->clips.empty())
        live->state->clips.pop_back();
}

bool DRAW_QueryClipRgn(RES_Obj widget, RGN_Obj region)
{
    ResObject* live = Drawable(widget, "DRAW_QueryClipRgn");
    Target t = TargetOf(live);
    Rect clip = ClipOf(live, t);
    RES_Box box = clip.Box();
    if (!clip.Empty()) {
        // The clip is in target pixels and goes back to the widget's own coordinates. An empty one
        // stays a zero box without the shift.
        box.x = Clamp16(box.x - t.dx);
        box.y = Clamp16(box.y - t.dy);
    }
    if (region)
        RGN_SetRect(region, &box);
    return !clip.Empty();
}

// Records the area in window pixels and posts an update for the window; nothing is drawn until
// DRAW_UpdateWindow runs.
void DRAW_InvalRect(RES_Obj widget, const RES_Box* box)
{
    ResObject* live = Drawable(widget, "DRAW_InvalRect");
    ResObject* window = live->Window();
    if (!box || !window)
        return;
    // The walk is done here and not by TargetOf, whose bounds would lose whatever lies outside the
    // area being updated, or would be page pixels during printing.
    int32_t dx = 0, dy = 0;
    Rect bounds{0, 0, window->box.w, window->box.h};
    std::vector<ResObject*> chain;
    for (ResObject* o = live; o && o != window; o = o->parent)
        chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        dx += (*it)->box.x;
        dy += (*it)->box.y;
        bounds = bounds.Cut({dx, dy, dx + (*it)->box.w, dy + (*it)->box.h});
    }
    Rect area = bounds.Cut({box->x + dx, box->y + dy, box->x + dx + box->w, box->y + dy + box->h});
    if (area.Empty())
        return;
    ObjectState& state = STATE_Of(window);
    AddInvalid(state.invalid, area);
    // One update serves all areas added before it runs. DRAW_UpdateWindow clears the flag, so the
    // next area posts again.
    if (!state.updatePosted) {
        state.updatePosted = true;
        EVENT_PostUpdate(HandleOf(window));
    }
}

// Takes the box out of the areas waiting for redraw. A posted update is not withdrawn; if no area
// is left, it redraws nothing.
void DRAW_ValidRect(RES_Obj widget, const RES_Box* box)
{
    ResObject* live = Drawable(widget, "DRAW_ValidRect");
    ResObject* window = live->Window();
    if (!box || !window || !window->state)
        return;
    int32_t dx = 0, dy = 0;
    for (ResObject* o = live; o && o != window; o = o->parent) {
        dx += o->box.x;
        dy += o->box.y;
    }
    Rect valid{box->x + dx, box->y + dy, box->x + dx + box->w, box->y + dy + box->h};
    std::vector<RES_Box>& kept = window->state->invalid;
    // Less keeps a bounding box, so an area may stay larger than what is truly invalid but never
    // loses an invalid part.
    for (RES_Box& area : kept)
        area = Less(Rect::Of(area), valid).Box();
    kept.erase(std::remove_if(kept.begin(), kept.end(), [](const RES_Box& area) { return Rect::Of(area).Empty(); }),
               kept.end());
}

void DRAW_Line(RES_Obj widget, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    // The object is checked before anything else, so a wrong kind fails even where nothing would
    // show.
    ResObject* live = Drawable(widget, "DRAW_Line");
    DrawCall call;
    Target t;
    if (!Prepare(live, "DRAW_Line", DRAW_SHAPE_LINE, call, t))
        return;
    call.points = {MovedPoint(x1, y1, t), MovedPoint(x2, y2, t)};
    Emit(t, std::move(call));
}

// The points come in pairs, so the array must hold twice the count: three lines read ends[0] to
// ends[5]. The context is worked out once for all of them.
void DRAW_Lines(RES_Obj widget, const DrawPoint* ends, int32_t count)
{
    ResObject* live = Drawable(widget, "DRAW_Lines");
    DrawCall call;
    Target t;
    // The lines carry the name DRAW_Line, as if each had been drawn singly.
    if (!ends || count < 1 || !Prepare(live, "DRAW_Line", DRAW_SHAPE_LINE, call, t))
        return;
    // Nothing a line changes bears on the next one's context or target.
    std::vector<DrawPoint> moved(size_t(count) * 2);
    for (size_t i = 0; i < moved.size(); ++i)
        moved[i] = MovedPoint(ends[i].x, ends[i].y, t);
    if (t.job) {
        // A page keeps one call per line, each a copy of the shared context with its own two
        // points; a window gets the whole batch in one go.
        for (int32_t i = 0; i < count; ++i) {
            DrawCall line = call;
            line.points = {moved[2 * size_t(i)], moved[2 * size_t(i) + 1]};
            t.job->calls.push_back(std::move(line));
        }
        return;
    }
    STATE_Of(t.window).canvas = true;
    Backend::Graphics().TakeLines(t.window, call, moved.data(), size_t(count));
}

void DRAW_Rect(RES_Obj widget, const RES_Box* box)
{
    ResObject* live = Drawable(widget, "DRAW_Rect");
    DrawCall call;
    Target t;
    if (!box || box->w <= 0 || box->h <= 0 || !Prepare(live, "DRAW_Rect", DRAW_SHAPE_RECT, call, t))
        return;
    call.box = Moved(*box, t);
    Emit(t, std::move(call));
}

void DRAW_Polygon(RES_Obj widget, const DrawPoint* points, int32_t count, int32_t mode)
{
    ResObject* live = Drawable(widget, "DRAW_Polygon");
    // Checked ahead of visibility, so an unknown mode fails even when the widget is hidden.
    if (mode < DRAW_POLY_FRAME || mode > DRAW_POLY_FILL_FRAME)
        PLATFORM_Fail("DRAW_Polygon: unknown mode " + std::to_string(mode));
    DrawCall call;
    Target t;
    if (!points || count < 1 || !Prepare(live, "DRAW_Polygon", DRAW_SHAPE_POLYGON, call, t))
        return;
    call.mode = mode;
    call.points.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        call.points.push_back(MovedPoint(points[i].x, points[i].y, t));
    Emit(t, std::move(call));
}

void DRAW_Ellipse(RES_Obj widget, const RES_Box* box)
{
    ResObject* live = Drawable(widget, "DRAW_Ellipse");
    DrawCall call;
    Target t;
    if (!box || box->w <= 0 || box->h <= 0 || !Prepare(live, "DRAW_Ellipse", DRAW_SHAPE_ELLIPSE, call, t))
        return;
    call.box = Moved(*box, t);
    Emit(t, std::move(call));
}

void DRAW_Arc(RES_Obj widget, const RES_Box* box, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    ResObject* live = Drawable(widget, "DRAW_Arc");
    DrawCall call;
    Target t;
    if (!box || box->w <= 0 || box->h <= 0 || !Prepare(live, "DRAW_Arc", DRAW_SHAPE_ARC, call, t))
        return;
    call.box = Moved(*box, t);
    // Only the box is shifted into target pixels; these four values go through as given.
    call.arc[0] = x1;
    call.arc[1] = y1;
    call.arc[2] = x2;
    call.arc[3] = y2;
    Emit(t, std::move(call));
}

void DRAW_Icon(RES_Obj widget, const RES_Box* box, RES_Obj icon)
{
    ResObject* live = Drawable(widget, "DRAW_Icon");
    ResObject* iconObject = ResObject::Check(icon, "DRAW_Icon");
    if (!box)
        return;
    int16_t w = 0, h = 0;
    ICON_QuerySize(HandleOf(iconObject), &w, &h);
    // Each side that is not positive takes the icon's own size: a box 0 wide and 40 high with a 16
    // by 16 icon draws 16 by 40.
    RES_Box where{box->x, box->y, box->w > 0 ? box->w : w, box->h > 0 ? box->h : h};
    if (where.w <= 0 || where.h <= 0)
        return;
    DrawCall call;
    Target t;
    if (!Prepare(live, "DRAW_Icon", DRAW_SHAPE_IMAGE, call, t))
        return;
    call.box = Moved(where, t);
    call.text = iconObject->name;
    if (iconObject->state && iconObject->state->image) {
        call.image = iconObject->state->image;
        // The source box has 16-bit sides, so a larger image is used only up to 32767 pixels each
        // way.
        call.source = RES_Box{0, 0, static_cast<int16_t>(std::min(call.image->width, 32767)),
                              static_cast<int16_t>(std::min(call.image->height, 32767))};
        call.mirror = call.image->scanFlags & (IMAGE_MIRROR_X | IMAGE_MIRROR_Y);
    } else {
        call.shape = DRAW_SHAPE_RECT; // an icon without image shows its frame
        call.patternEmpty = true;
        call.penWidth = 1;
    }
    Emit(t, std::move(call));
}

void DRAW_Image(RES_Obj widget, IMAGE_Obj image, const RES_Box* part, const RES_Box* box, int32_t mirror)
{
    ResObject* live = Drawable(widget, "DRAW_Image");
    if (!image)
        PLATFORM_Fail("DRAW_Image: no image");
    if (!box || box->w <= 0 || box->h <= 0)
        return;
    // The call gets pixels of its own, since a driver or page may still hold it after the caller
    // has changed or freed the image.
    IMAGE_Obj cut = IMAGE_CloneRect(image, part);
    // From here the clone has an owner: the early returns free it, and the draw call shares it
    // beyond the end of this function.
    std::shared_ptr<const ImageData> held(cut);
    if (held->width == 0 || held->height == 0)
        return;
    DrawCall call;
    Target t;
    if (!Prepare(live, "DRAW_Image", DRAW_SHAPE_IMAGE, call, t))
        return;
    call.box = Moved(*box, t);
    call.image = held;
    call.source = RES_Box{0, 0, static_cast<int16_t>(held->width), static_cast<int16_t>(held->height)};
    // Bits other than the two mirror flags are dropped.
    call.mirror = mirror & (IMAGE_MIRROR_X | IMAGE_MIRROR_Y);
    Emit(t, std::move(call));
}

void DRAW_InvertRect(RES_Obj widget, const RES_Box* box)
{
    ResObject* live = Drawable(widget, "DRAW_InvertRect");
    DrawCall call;
    Target t;
    if (!box || box->w <= 0 || box->h <= 0 || !Prepare(live, "DRAW_InvertRect", DRAW_SHAPE_INVERT, call, t))
        return;
    call.box = Moved(*box, t);
    Emit(t, std::move(call));
}

void DRAW_Text(RES_Obj widget, int32_t position, int16_t align, const std::string& text)
{
    ResObject* live = Drawable(widget, "DRAW_Text");
    // The low half of the position is x and the high half y: 0x0014000A means x = 10, y = 20. The
    // casts to 16 bits keep negative values, so a half of 0xFFFF is -1.
    int16_t x = static_cast<int16_t>(position & 0xFFFF);
    int16_t y = static_cast<int16_t>((static_cast<uint32_t>(position) >> 16) & 0xFFFF);
    TextAt(live, "DRAW_Text", x, y, align, text);
}

void DRAW_QueryTextExt(RES_Obj widget, const std::string& text, int16_t* width, int16_t* height)
{
    Measure(Drawable(widget, "DRAW_QueryTextExt"), text, width, height);
}

void DRAW_MultiLineText(RES_Obj widget, const std::string& text, const RES_Box* box, int16_t align)
{
    ResObject* live = Drawable(widget, "DRAW_MultiLineText");
    if (!box)
        return;
    int16_t totalW = 0, totalH = 0;
    DRAW_QueryMultiLineTextExt(HandleOf(live), text, &totalW, &totalH);
    int32_t y = box->y;
    // The block is placed as a whole. For a box at y = 10 with height 100 and text 30 high, bottom
    // alignment starts at 80 and centred at 45. Text higher than the box starts above it, and
    // nothing here wraps or clips it.
    if (align & DRAW_ALIGN_BOTTOM)
        y = box->y + box->h - totalH;
    else if (align & DRAW_ALIGN_VCENTRE)
        y = box->y + (box->h - totalH) / 2;
    for (const std::string& line : Lines(text)) {
        int16_t w = 0, h = 0;
        Measure(live, line, &w, &h);
        int32_t x = box->x;
        // The lines are aligned to the top because y already allows for the vertical alignment of
        // the block.
        int16_t lineAlign = DRAW_ALIGN_LEFT | DRAW_ALIGN_TOP;
        if (align & DRAW_ALIGN_RIGHT) {
            x = box->x + box->w;
            lineAlign = DRAW_ALIGN_RIGHT | DRAW_ALIGN_TOP;
        } else if (align & DRAW_ALIGN_HCENTRE) {
            x = box->x + box->w / 2;
            lineAlign = DRAW_ALIGN_HCENTRE | DRAW_ALIGN_TOP;
        }
        // An empty line draws nothing but still moves y down by its height.
        if (!line.empty())
            TextAt(live, "DRAW_MultiLineText", x, y, lineAlign, line);
        y += h;
    }
}

void DRAW_QueryMultiLineTextExt(RES_Obj widget, const std::string& text, int16_t* width, int16_t* height)
{
    ResObject* live = Drawable(widget, "DRAW_QueryMultiLineTextExt");
    int32_t w = 0, h = 0;
    for (const std::string& line : Lines(text)) {
        int16_t lw = 0, lh = 0;
        Measure(live, line, &lw, &lh);
        w = std::max<int32_t>(w, lw);
        h += lh;
    }
    *width = Clamp16(w);
    *height = Clamp16(h);
}

void DRAW_SetColors(RES_Obj widget, RES_Obj on, RES_Obj off)
{
    ObjectState& s = STATE_Of(Drawable(widget, "DRAW_SetColors"));
    Hold(s.onColor, on, ResKind::Color, "DRAW_SetColors");
    Hold(s.offColor, off, ResKind::Color, "DRAW_SetColors");
}

void DRAW_SetPen(RES_Obj widget, RES_Obj pen)
{
    Hold(STATE_Of(Drawable(widget, "DRAW_SetPen")).pen, pen, ResKind::Pen, "DRAW_SetPen");
}

void DRAW_SetPattern(RES_Obj widget, RES_Obj pattern)
{
    Hold(STATE_Of(Drawable(widget, "DRAW_SetPattern")).pattern, pattern, ResKind::Pattern, "DRAW_SetPattern");
}

void DRAW_SetFont(RES_Obj widget, RES_Obj font)
{
    Hold(STATE_Of(Drawable(widget, "DRAW_SetFont")).drawFont, font, ResKind::Font, "DRAW_SetFont");
}

// Replaces all five parts. A null does not leave a part as it was but returns it to its default.
void DRAW_SetContext(RES_Obj widget, RES_Obj on, RES_Obj off, RES_Obj pen, RES_Obj pattern, RES_Obj font)
{
    ObjectState& s = STATE_Of(Drawable(widget, "DRAW_SetContext"));
    Hold(s.onColor, on, ResKind::Color, "DRAW_SetContext");
    Hold(s.offColor, off, ResKind::Color, "DRAW_SetContext");
    Hold(s.pen, pen, ResKind::Pen, "DRAW_SetContext");
    Hold(s.pattern, pattern, ResKind::Pattern, "DRAW_SetContext");
    Hold(s.drawFont, font, ResKind::Font, "DRAW_SetContext");
}

RES_Obj DRAW_GetOnColor(RES_Obj widget)
{
    ResObject* live = Drawable(widget, "DRAW_GetOnColor");
    // The default also stands in when the held colour no longer exists, so callers get a usable
    // object either way.
    return live->state && ResObject::IsLive(live->state->onColor) ? live->state->onColor : COLOR_LoadById(3);
}

RES_Obj DRAW_GetOffColor(RES_Obj widget)
{
    ResObject* live = Drawable(widget, "DRAW_GetOffColor");
    // The default is the stock colour that UpdateArea erases with.
    return live->state && ResObject::IsLive(live->state->offColor) ? live->state->offColor : COLOR_LoadById(2);
}

RES_Obj DRAW_GetPen(RES_Obj widget)
{
    ResObject* live = Drawable(widget, "DRAW_GetPen");
    return live->state && ResObject::IsLive(live->state->pen) ? live->state->pen : PEN_Solid();
}

RES_Obj DRAW_GetPattern(RES_Obj widget)
{
    ResObject* live = Drawable(widget, "DRAW_GetPattern");
    return live->state && ResObject::IsLive(live->state->pattern) ? live->state->pattern : PATT_Empty();
}

RES_Obj DRAW_GetFont(RES_Obj widget)
{
    ResObject* live = Drawable(widget, "DRAW_GetFont");
    // Null means no font is set; FontOf turns it into the nameless size 12.
    return live->state && ResObject::IsLive(live->state->drawFont) ? live->state->drawFont : nullptr;
}

// The origin is in the widget's coordinates; Prepare adds the widget's offset for each call.
void DRAW_SetPatternOrigin(RES_Obj widget, int16_t x, int16_t y)
{
    ObjectState& s = STATE_Of(Drawable(widget, "DRAW_SetPatternOrigin"));
    s.patternX = x;
    s.patternY = y;
}

namespace {

// Draws the children of the object, whose corner lies at dx, dy in the window. A parent is redrawn
// before its children, so they appear on top. A child that is hidden or misses the update area is
// skipped with everything inside it.
void RedrawTree(ResObject* object, int32_t dx, int32_t dy)
{
    // The size is read anew each round, since a redraw can add or remove children.
    for (size_t i = 0; i < object->children.size(); ++i) {
        ResObject* child = object->children[i].get();
        if (child->kind != ResKind::Widget || (child->flags & RES_FLAG_HIDDEN))
            continue;
        Rect where{dx + child->box.x, dy + child->box.y, dx + child->box.x + child->box.w,
                   dy + child->box.y + child->box.h};
        if (where.Cut(updateArea).Empty())
            continue;
        const RES_Obj childHandle = child->handle;
        ResClass::Of(child->className).Redraw(child);
        // The redraw may have destroyed or moved the child, so its pointer is followed only if the
        // handle is live and the child still sits at this index. The handle is tested first,
        // before the list is read again.
        if (ResObject::IsLive(childHandle) && i < object->children.size() && object->children[i].get() == child)
            RedrawTree(child, where.x0, where.y0);
    }
}

// Erases one area of the window and redraws what lies in it, drawing cut to it.
void UpdateArea(ResObject* live, const Rect& area)
{
    // Redraw code may itself update a window, so the outer update's state is kept and returned to
    // when this one is done.
    ResObject* outerWindow = updateWindow;
    Rect outerArea = updateArea;
    updateWindow = live;
    updateArea = area;
    struct Restore {
        ResObject* w;
        Rect a;
        // A destructor does this so that the outer state also comes back if a redraw throws.
        ~Restore()
        {
            updateWindow = w;
            updateArea = a;
        }
    } restore{outerWindow, outerArea};
    DrawCall erase;
    Target t;
    // The update area is already set, so the erase is clipped to it. A hidden window has nothing
    // to prepare and is not erased.
    if (Prepare(live, "update", DRAW_SHAPE_ERASE, erase, t)) {
        erase.box = area.Box();
        // The erase uses the stock colour and not the window's own off colour.
        erase.back = ColorOf(COLOR_LoadById(2));
        Emit(t, std::move(erase));
    }
    RedrawTree(live, 0, 0);
}

} // namespace

void DRAW_UpdateWindow(RES_Obj window)
{
    ResObject* live = ResObject::Check(window, "DRAW_UpdateWindow");
    if (live->kind != ResKind::Window)
        return;
    ObjectState& state = STATE_Of(live);
    // An update the model did not post is the back end's: all of the window shows anew.
    Rect whole{0, 0, live->box.w, live->box.h};
    std::vector<Rect> areas{whole};
    // A posted update redraws just the kept areas, which may be none at all after DRAW_ValidRect.
    if (state.updatePosted) {
        areas.clear();
        // The window may have become smaller since the area was kept, so it is cut to the present
        // size.
        for (const RES_Box& box : state.invalid)
            areas.push_back(Rect::Of(box).Cut(whole));
    }
    // List and flag are reset before any drawing, so an area invalidated during the redraw goes
    // into a fresh list and posts its own update instead of being wiped.
    state.invalid.clear();
    state.updatePosted = false;
    // A redraw may close the window.
    for (const Rect& area : areas)
        if (ResObject::IsLive(window) && !area.Empty())
            UpdateArea(live, area);
}
