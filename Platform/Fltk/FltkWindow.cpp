// A model window on screen.
#include "FltkWindow.h"

#include "DrawCall.h"
#include "EVENT.h"
#include "FltkKeys.h"
#include "FltkMenuBar.h"
#include "PlatformFailure.h"
#include "ResObject.h"

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

namespace {

// Passes the request to the model instead of hiding the window, which FLTK's default callback
// would do. The handle is checked because the model object may be gone while its window still gets
// events.
void CloseAsked(Fl_Widget* widget, void*)
{
    RES_Obj model = static_cast<FltkWindow*>(widget)->Model();
    PLATFORM_GuardEntry([&] {
        if (ResObject::IsLive(model))
            EVENT_PostClose(model);
    });
}

// Limits a coordinate to the range of the model's 16-bit values: 40000 becomes 32767, where a bare
// cast would wrap to -25536.
int16_t Clamp16(int value)
{
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

// The innermost shown widget of the model window under a client point, and its box in
// client coordinates; null when the point is on the window itself.
ResObject* WidgetAt(ResObject* parent, int x, int y, int left, int top, RES_Box* where)
{
    // Later children are tried first, so where two overlap the later one is found.
    for (auto child = parent->children.rbegin(); child != parent->children.rend(); ++child) {
        ResObject* widget = child->get();
        if (widget->kind != ResKind::Widget || (widget->flags & RES_FLAG_HIDDEN))
            continue;
        // A child's box is relative to its parent, so offsets add up on the way down: a widget at
        // (5, 5) inside one at (10, 20) is tested at (15, 25).
        int cx = left + widget->box.x, cy = top + widget->box.y;
        if (x < cx || y < cy || x >= cx + widget->box.w || y >= cy + widget->box.h)
            continue;
        // The innermost match has already filled in its own box, so the outer levels pass it on
        // without touching it.
        if (ResObject* inner = WidgetAt(widget, x, y, cx, cy, where))
            return inner;
        *where = RES_Box{Clamp16(cx), Clamp16(cy), widget->box.w, widget->box.h};
        return widget;
    }
    return nullptr;
}

} // namespace

// Keeps the model's handle, not its pointer, so that later calls can look it up and notice when it
// is gone.
FltkWindow::FltkWindow(ResObject* model)
    : Fl_Double_Window(model->box.x, model->box.y, std::max<int>(model->box.w, 1), std::max<int>(model->box.h, 1)),
      model_(model->handle)
{
    // An Fl_Group's constructor makes it the current group; without this, widgets created later
    // would land inside this window.
    end();
    callback(CloseAsked);
    resizable(nullptr);
    if (!(model->flags & RES_FLAG_MODAL))
        size_range(100, 60);
    SyncFrame();
}

// The canvas is an X resource outside the widget tree and must be freed here; the menu bar is a
// child, which FLTK's group deletes.
FltkWindow::~FltkWindow()
{
    if (canvas_)
        fl_delete_offscreen(canvas_);
}

// The height between the window's top and the model's client area. Model y plus Top() is window y,
// so events subtract it and drawing to the window adds it.
int FltkWindow::Top() const
{
    return menuBar_ ? kMenuBarHeight : 0;
}

// Brings menu bar, frame and title in line with the model. The bar comes first, because Top()
// depends on it and the window's height includes it.
void FltkWindow::SyncFrame()
{
    ResObject* model = ResObject::Find(model_);
    if (!model)
        return;
    bool wantsBar = model->window && model->window->menuBar && !model->window->menuBar->children.empty();
    if (wantsBar && !menuBar_) {
        // Reopens the group just for the bar, so that it becomes a child of this window.
        begin();
        menuBar_ = new FltkMenuBar(model_, 0, 0, w(), kMenuBarHeight);
        end();
    } else if (!wantsBar && menuBar_) {
        remove(menuBar_);
        delete menuBar_;
        // Must be null once the bar is deleted: Top(), resize() and the steps below test this
        // pointer.
        menuBar_ = nullptr;
    }
    // Marks the resize as the model's own, so that resize() doesn't post it back as if the user
    // had done it.
    syncing_ = true;
    int width = std::max<int>(model->box.w, 1), height = std::max<int>(model->box.h, 1) + Top();
    if (x() != model->box.x || y() != model->box.y || w() != width || h() != height)
        resize(model->box.x, model->box.y, width, height);
    syncing_ = false;
    if (menuBar_) {
        menuBar_->resize(0, 0, width, kMenuBarHeight);
        menuBar_->Rebuild();
    }
    SetTitle(model->label);
    redraw();
}

void FltkWindow::SetTitle(const std::string& title)
{
    title_ = title;
    copy_label(title_.c_str());
}

// Makes the canvas fit the size while keeping what was drawn. Going from 200 by 100 to 300 by 80
// copies the top left 200 by 80 and leaves the new 100 columns white.
void FltkWindow::FitCanvas(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (canvas_ && canvasWidth_ == width && canvasHeight_ == height)
        return;
    Fl_Offscreen fitted = fl_create_offscreen(width, height);
    fl_begin_offscreen(fitted);
    fl_color(FL_WHITE);
    fl_rectf(0, 0, width, height);
    if (canvas_)
        fl_copy_offscreen(0, 0, std::min(width, canvasWidth_), std::min(height, canvasHeight_), canvas_, 0, 0);
    fl_end_offscreen();
    // The old canvas can go just now, after its pixels have been copied.
    if (canvas_)
        fl_delete_offscreen(canvas_);
    canvas_ = fitted;
    canvasWidth_ = width;
    canvasHeight_ = height;
}

// Runs the body with FLTK drawing into the canvas, in client coordinates without Top(). When the
// window is not shown or the model is gone, the body doesn't run and the result is false.
bool FltkWindow::Paint(const std::function<void()>& body)
{
    ResObject* model = ResObject::Find(model_);
    if (!shown() || !model)
        return false;
    // Offscreens are created and drawn with the X state of the current window, so it has to be set
    // before FitCanvas.
    make_current();
    FitCanvas(model->box.w, model->box.h);
    fl_begin_offscreen(canvas_);
    body();
    fl_end_offscreen();
    // Asks for a later draw(), which copies the canvas to the screen.
    damage(FL_DAMAGE_ALL);
    return true;
}

// Keeps the list of visible texts in step with the canvas. Text, an erase or a rectangle that may
// cover its inside removes the texts that start in its clipped area; other shapes leave the list
// alone.
void FltkWindow::NoteShownText(const DrawCall& call)
{
    RES_Box area = call.box;
    if (call.shape == DRAW_SHAPE_TEXT) {
        DrawPoint at = call.points.empty() ? DrawPoint{call.box.x, call.box.y} : call.points.front();
        // A text counts as the single pixel at its start, so it replaces an earlier text at the
        // same point and is not noted when the clip cuts that point off.
        area = RES_Box{at.x, at.y, 1, 1};
    } else if (call.shape != DRAW_SHAPE_ERASE &&
               !(call.shape == DRAW_SHAPE_RECT && (!call.patternEmpty || !call.back.transparent))) {
        return;
    }
    // Only what the clip lets through reaches the canvas.
    int left = std::max(area.x, call.clip.x), top = std::max(area.y, call.clip.y);
    int right = std::min(area.x + area.w, call.clip.x + call.clip.w);
    int bottom = std::min(area.y + area.h, call.clip.y + call.clip.h);
    if (left >= right || top >= bottom)
        return;
    // An erase of (0, 0, 50, 50) drops a text at (10, 20), but with a clip starting at x 15 that
    // text stays.
    std::erase_if(shownTexts_, [&](const FltkShownText& shown) {
        return shown.x >= left && shown.x < right && shown.y >= top && shown.y < bottom;
    });
    // An empty text has removed what stood at its point and adds nothing.
    if (call.shape == DRAW_SHAPE_TEXT && !call.text.empty())
        shownTexts_.push_back({left, top, call.widgetName, call.text});
}

void FltkWindow::draw()
{
    // White shows wherever the window is larger than the canvas, as after the user enlarges it and
    // before the next Paint().
    fl_color(FL_WHITE);
    fl_rectf(0, Top(), w(), h() - Top());
    if (canvas_)
        fl_copy_offscreen(0, Top(), std::min(w(), canvasWidth_), std::min(h() - Top(), canvasHeight_), canvas_, 0, 0);
    draw_children();
}

void FltkWindow::resize(int x, int y, int w, int h)
{
    // Compared before the base class stores the new size; afterwards the two would be equal.
    bool sized = w != this->w() || h != this->h();
    Fl_Double_Window::resize(x, y, w, h);
    // The window has no resizable child, so FLTK doesn't stretch the bar by itself.
    if (menuBar_)
        menuBar_->size(w, kMenuBarHeight);
    // A mere move is not posted, nor a size that SyncFrame set.
    if (!sized || syncing_)
        return;
    int16_t width = Clamp16(w), height = Clamp16(h - Top());
    PLATFORM_GuardEntry([&] {
        if (ResObject::IsLive(model_))
            EVENT_PostResize(model_, width, height);
    });
}

int FltkWindow::handle(int event)
{
    switch (event) {
    case FL_PUSH:
        // Presses in the bar's strip go through FLTK to the bar and are not posted to the model.
        if (Fl::event_y() < Top())
            return Fl_Double_Window::handle(event);
        HideTip();
        take_focus();
        return PostPointer(event);
    case FL_MOVE:
        ShowTip();
        return PostPointer(event);
    case FL_RELEASE:
    case FL_DRAG:
        return PostPointer(event);
    case FL_MOUSEWHEEL:
        return PostWheel();
    case FL_LEAVE:
        HideTip();
        // The base class still sees the event, but its answer is ignored. For FL_ENTER and
        // FL_FOCUS below, FLTK takes a result of 1 as consent to send the moves and keys that
        // follow.
        Fl_Double_Window::handle(event);
        return 1;
    case FL_ENTER:
    case FL_FOCUS:
    case FL_UNFOCUS:
        Fl_Double_Window::handle(event);
        return 1;
    case FL_KEYDOWN:
        return PostKey(event);
    case FL_KEYUP:
        return 1;
    default:
        return Fl_Double_Window::handle(event);
    }
}

// Posts a press or release with its button, and a move or drag as plain motion. A drag above the
// client area gives a negative y.
int FltkWindow::PostPointer(int event)
{
    int16_t x = Clamp16(Fl::event_x()), y = Clamp16(Fl::event_y() - Top());
    int32_t mods = FLTK_EventMods();
    int32_t button = Fl::event_button();
    PLATFORM_GuardEntry([&] {
        if (!ResObject::IsLive(model_))
            return;
        if (event == FL_PUSH || event == FL_RELEASE)
            EVENT_PostButton(model_, event == FL_PUSH, x, y, button, mods);
        else
            EVENT_PostMotion(model_, x, y, mods);
    });
    // Accepting the press makes FLTK send the drags and the release here too, even when the
    // pointer leaves the window.
    return 1;
}

int FltkWindow::PostKey(int)
{
    int32_t code = FLTK_EventKeyCode();
    // Returning 0 leaves a key without a model code to FLTK, which may try it as a shortcut.
    if (code == EVENT_KEY_NONE)
        return 0;
    char ascii = FLTK_EventAscii();
    std::string text = ascii ? std::string(1, ascii) : std::string();
    int32_t mods = FLTK_EventMods();
    PLATFORM_GuardEntry([&] {
        if (ResObject::IsLive(model_))
            EVENT_PostKey(model_, code, ascii, text, mods);
    });
    return 1;
}

// Runs on each pointer move: finds the widget under the pointer and gives FLTK its "tip" property,
// or hides the tip when there is no widget or property.
void FltkWindow::ShowTip()
{
    ResObject* model = ResObject::Find(model_);
    RES_Box where;
    ResObject* widget = model ? WidgetAt(model, Fl::event_x(), Fl::event_y() - Top(), 0, 0, &where) : nullptr;
    auto tip = widget ? widget->props.find("tip") : std::map<std::string, std::string>::iterator();
    if (!widget || tip == widget->props.end()) {
        HideTip();
        return;
    }
    // The same tip on the same widget is left alone, so small moves don't restart FLTK's delay.
    if (tip->second == tip_ && tipWidget_ == widget->handle)
        return;
    // FLTK knows a tip by its text's address, which a new text in tip_ may keep.
    HideTip();
    tip_ = tip->second;
    tipWidget_ = widget->handle;
    // The box is in client coordinates and FLTK wants window ones, hence Top(). FLTK keeps the
    // pointer, so tip_ must not change while the tip is active.
    Fl_Tooltip::enter_area(this, where.x, where.y + Top(), where.w, where.h, tip_.c_str());
}

void FltkWindow::HideTip()
{
    if (tip_.empty())
        return;
    // FLTK has to let go of the text before tip_ is cleared, since it points into that string.
    Fl_Tooltip::enter_area(this, 0, 0, 0, 0, nullptr);
    tip_.clear();
    tipWidget_ = nullptr;
}

int FltkWindow::PostWheel()
{
    int16_t x = Clamp16(Fl::event_x()), y = Clamp16(Fl::event_y() - Top());
    int dx = Fl::event_dx(), dy = Fl::event_dy();
    int32_t mods = FLTK_EventMods();
    // Stays false when the model is gone, so the wheel event is then reported to FLTK as unused.
    bool taken = false;
    PLATFORM_GuardEntry([&] {
        if (ResObject::IsLive(model_))
            taken = EVENT_PostWheel(model_, x, y, dx, dy, mods);
    });
    return taken ? 1 : 0;
}
