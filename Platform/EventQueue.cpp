// Event dispatch: events become notifications here, identically for every back end.
#include "EventQueue.h"

#include "Backend.h"
#include "DRAW.h"
#include "DSPLY.h"
#include "MBAR.h"
#include "PlatformFailure.h"
#include "ResClass.h"
#include "ResObject.h"
#include "SystemDriver.h"
#include "TED.h"
#include "TIME.h"
#include "TextEditClass.h"
#include "WGT.h"
#include "WIN.h"
#include "WidgetInput.h"
#include "WindowDriver.h"
#include "WindowList.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Both limits are inclusive and are tested in Post.
constexpr uint32_t kDoubleClickMillis = 400;
constexpr int kDoubleClickSlop = 4;

// One hidden or disabled ancestor makes everything below it unusable.
bool Usable(const ResObject* object)
{
    for (const ResObject* o = object; o; o = o->parent)
        if (o->flags & (RES_FLAG_DISABLED | RES_FLAG_HIDDEN))
            return false;
    return true;
}

// Asks the class object by dynamic_cast, so classes derived from TextEditClass count as well. Null
// gives false.
bool IsTextEdit(const ResObject* object)
{
    return object && dynamic_cast<const TextEditClass*>(&ResClass::Of(object->className));
}

// The usable text edits, in the window's order.
void TextEdits(ResObject* object, std::vector<ResObject*>& out)
{
    for (const auto& child : object->children) {
        // Skipping the child also skips its whole subtree, in line with Usable.
        if (child->kind != ResKind::Widget || !Usable(child.get()))
            continue;
        if (IsTextEdit(child.get()))
            out.push_back(child.get());
        TextEdits(child.get(), out);
    }
}

// Tab and Shift+Tab that nothing took in a text edit: the focus goes to the
// next (previous) text edit, which selects all its text.
void MoveFocus(ResObject* window, ResObject* focus, bool back)
{
    std::vector<ResObject*> order;
    TextEdits(window, order);
    auto at = std::find(order.begin(), order.end(), focus);
    // A focus that is itself hidden or disabled is not in the list, and then nothing moves.
    if (at == order.end())
        return;
    // Going back adds size - 1 instead of subtracting 1, which keeps the unsigned index from
    // wrapping. With three edits, back from 0 gives (0 + 2) % 3 = 2, and forward from 2 gives 0.
    ResObject* target = order[(size_t(at - order.begin()) + (back ? order.size() - 1 : 1)) % order.size()];
    WGT_GainFocus(target->handle);
    if (ResObject::IsLive(target->handle))
        TED_SelectRange(target->handle, 0, TED_GetStrLen(target->handle));
}

// The deepest shown object under the point (window coordinates); later
// children lie above earlier ones.
ResObject* HitTest(ResObject* object, int x, int y)
{
    for (auto it = object->children.rbegin(); it != object->children.rend(); ++it) {
        ResObject* child = it->get();
        const RES_Box& b = child->box;
        // Boxes are half open: x 10 with width 5 takes 10 to 14. Disabled objects are still hit,
        // so they cover what lies beneath them; the caller decides whether they react.
        if ((child->flags & RES_FLAG_HIDDEN) || x < b.x || y < b.y || x >= b.x + b.w || y >= b.y + b.h)
            continue;
        // A child's box is in its parent's coordinates, so the point is shifted before going down.
        ResObject* deeper = HitTest(child, x - b.x, y - b.y);
        return deeper ? deeper : child;
    }
    return nullptr;
}

// Keeps deletions deferred across one dispatch.
struct DispatchScope {
    // Dispatches nest, for instance when a tracking loop in a handler dispatches an update. Only
    // the outermost scope brings the depth back to 0 and collects, so objects deleted by an inner
    // handler stay in memory for the outer ones.
    DispatchScope() { ++ResObject::NotifyDepth(); }
    ~DispatchScope()
    {
        if (--ResObject::NotifyDepth() == 0)
            ResObject::CollectGarbage();
    }
};

} // namespace

EventQueue& EventQueue::Get()
{
    // Never deleted, so the queue can still be used while static objects are destroyed at exit.
    static auto* queue = new EventQueue;
    return *queue;
}

bool EventQueue::IsInput(int32_t type)
{
    return type == EVENT_TYPE_BUTTON_DOWN || type == EVENT_TYPE_BUTTON_UP || type == EVENT_TYPE_MOTION ||
           type == EVENT_TYPE_KEY_DOWN || type == EVENT_TYPE_KEY_UP || type == EVENT_TYPE_CLOSE ||
           type == EVENT_TYPE_MENU;
}

// Stamps the time on posting, so the double-click interval does not depend on how long events wait
// in the queue. Presses at 1000 and 1400 in the same window, with the same button and at most 4
// apart in x and y, make a double click; at 1401 the second is single. A press after a double
// click is single again, because the previous press must not be a double itself.
void EventQueue::Post(ToolkitEvent event)
{
    event.time = TIME_GetCurMillisecs();
    if (event.type == EVENT_TYPE_BUTTON_DOWN) {
        event.isDouble = hasLastPress_ && lastPress_.window == event.window && lastPress_.button == event.button &&
                         event.time - lastPress_.time <= kDoubleClickMillis &&
                         std::abs(event.x - lastPress_.x) <= kDoubleClickSlop &&
                         std::abs(event.y - lastPress_.y) <= kDoubleClickSlop && !lastPress_.isDouble;
        lastPress_ = event;
        hasLastPress_ = true;
    }
    queue_.push_back(std::move(event));
}

void EventQueue::Clear()
{
    queue_.clear();
    heldBack_.clear();
    current_ = {};
    armed_ = nullptr;
    hasLastPress_ = false;
    trackProc_ = nullptr;
    repeat_ = false;
}

// Drops what the queue knows of an object that goes away: for a window its queued events, its part
// in double-click detection and the current event's pointer to it.
void EventQueue::Forget(ResObject* object)
{
    if (object->kind == ResKind::Window) {
        for (auto it = queue_.begin(); it != queue_.end();)
            it = it->window == object ? queue_.erase(it) : it + 1;
        if (lastPress_.window == object)
            hasLastPress_ = false;
        if (current_.window == object)
            current_.window = nullptr;
    }
    // Tested by liveness instead of against object, so an armed object that has already gone is
    // dropped whichever object is being forgotten.
    if (!ResObject::IsLive(armed_))
        armed_ = nullptr;
}

// Returns true when an event was dispatched, even if its handler failed, and false when the wait
// brought none.
bool EventQueue::ProcessNext()
{
    if (queue_.empty() && !Backend::System().WaitForInput(WaitKind::NextEvent, "the next event"))
        return false;
    // The wait may succeed without having queued an event.
    if (queue_.empty())
        return false;
    // Taken off the queue before dispatch, so a handler that processes events itself does not meet
    // this one again.
    ToolkitEvent event = std::move(queue_.front());
    queue_.pop_front();
    if (waitCursor_) {
        // The wait cursor lasts until the next event is processed; the flag is cleared first and
        // then each window gets cursor 0.
        waitCursor_ = false;
        for (ResObject* window : WindowList::Get().Windows())
            Backend::Window().SetCursor(window, 0);
    }
    // A failure that no error frame would take goes to the report hook.
    PLATFORM_GuardEntry([&] { Dispatch(event); }, true);
    return true;
}

void EventQueue::ProcessPending()
{
    size_t count = queue_.size(); // what a handler queues meanwhile waits for the next call
    // Handlers may take events themselves, so the count can be larger than what is left. Without
    // the empty test ProcessNext would start waiting for input.
    while (count-- > 0 && !queue_.empty())
        ProcessNext();
}

// Dispatches update events only and keeps the others in their order. Because the loop runs until
// the queue is empty, an update posted while another is being drawn is handled in the same call.
void EventQueue::Update()
{
    std::deque<ToolkitEvent> rest;
    while (!queue_.empty()) {
        ToolkitEvent event = std::move(queue_.front());
        queue_.pop_front();
        if (event.type == EVENT_TYPE_UPDATE)
            PLATFORM_GuardEntry([&] { Dispatch(event); }, true);
        else
            rest.push_back(std::move(event));
    }
    rest.insert(rest.end(), queue_.begin(), queue_.end());
    queue_.swap(rest);
}

void EventQueue::Dispatch(const ToolkitEvent& event)
{
    if (IsInput(event.type) || event.type == EVENT_TYPE_ABOUT) {
        DispatchEvent(event);
        return;
    }
    // A redraw or a resize handled amid input (an update from a handler, a tracking
    // loop) leaves the input event current for the code that goes on reading it.
    ToolkitEvent input = current_;
    // The handle is taken before the dispatch, because the handler may destroy the window and
    // leave the saved pointer dangling.
    const RES_Obj inputWindow = HandleOf(input.window);
    DispatchEvent(event);
    if (!ResObject::IsLive(inputWindow))
        input.window = nullptr;
    current_ = std::move(input);
}

void EventQueue::DispatchEvent(const ToolkitEvent& event)
{
    DispatchScope scope;
    current_ = event;
    // Close and menu events do not count as user types, so the last press, release, motion or key
    // stays readable in their handlers.
    if (IsInput(event.type) && event.type != EVENT_TYPE_CLOSE && event.type != EVENT_TYPE_MENU)
        userType_ = event.type;
    if (event.type == EVENT_TYPE_ABOUT) {
        WIN_CallAboutProc();
        return;
    }
    // A destroyed window's events leave the queue with it (Forget).
    ResObject* window = event.window;
    if (!window)
        return;
    // A blocked window still gets updates and resizes. Of its input, presses, keys and menu
    // choices beep; releases, motion and close requests vanish silently.
    if (IsInput(event.type) && WindowList::Get().IsBlocked(window)) {
        if (event.type == EVENT_TYPE_BUTTON_DOWN || event.type == EVENT_TYPE_KEY_DOWN || event.type == EVENT_TYPE_MENU)
            DSPLY_Beep();
        return;
    }
    if (IsInput(event.type))
        DispatchInput(event);
    else if (event.type == EVENT_TYPE_UPDATE)
        DRAW_UpdateWindow(HandleOf(window));
    else if (event.type == EVENT_TYPE_RESIZE) {
        // The differences are taken before the box is overwritten, since WGT_FollowWindow needs
        // the change and not the new size: from 200 to 260 wide gives dw 60.
        int32_t dw = event.width - window->box.w, dh = event.height - window->box.h;
        window->box.w = event.width;
        window->box.h = event.height;
        WGT_FollowWindow(window, dw, dh);
        RES_Notify(HandleOf(window), NFY_USER_SIZE);
    }
}

void EventQueue::DispatchInput(const ToolkitEvent& event)
{
    ResObject* window = event.window;
    switch (event.type) {
    case EVENT_TYPE_BUTTON_DOWN: {
        // A new press forgets an object still armed by an earlier press whose release never
        // arrived.
        armed_ = nullptr;
        const RES_Obj windowHandle = window->handle;
        if (WindowList::Get().Active() != window)
            WIN_PopToFront(windowHandle);
        // Bringing the window to the front can run handlers that destroy it, so it is checked
        // again before the hit test.
        if (!ResObject::IsLive(windowHandle))
            return;
        ResObject* target = HitTest(window, event.x, event.y);
        const RES_Obj targetHandle = HandleOf(target);
        // The target is armed for the release only if its MouseDown returned true and it survived
        // the call. The handle was fetched beforehand, as target may no longer be valid
        // afterwards.
        if (target && Usable(target) && ResClass::Of(target->className).MouseDown(target, event) &&
            ResObject::IsLive(targetHandle))
            armed_ = targetHandle;
        break;
    }
    case EVENT_TYPE_BUTTON_UP: {
        ResObject* armed = ResObject::Find(armed_);
        // Cleared before MouseUp runs, so one press gets at most one release even if the handler
        // processes further events.
        armed_ = nullptr;
        if (!armed || armed->Window() != window)
            return;
        int x = event.x, y = event.y;
        // Brings the point into the coordinates of the armed object's parent, which its box uses.
        // A release at 30,20 with the parent at 20,10 becomes 10,10, which is inside a box at 5,5
        // of size 10 by 10.
        for (ResObject* o = armed->parent; o && o != window; o = o->parent) {
            x -= o->box.x;
            y -= o->box.y;
        }
        const RES_Box& b = armed->box;
        bool inside = x >= b.x && y >= b.y && x < b.x + b.w && y < b.y + b.h && Usable(armed);
        ResClass::Of(armed->className).MouseUp(armed, event, inside);
        break;
    }
    case EVENT_TYPE_KEY_DOWN: {
        keyHandled_ = false;
        // Keys without a character, where ascii is 0, are notified as special keys.
        int32_t code = event.ascii ? NFY_KEY : NFY_KEY_SPECIAL;
        const RES_Obj windowHandle = window->handle;
        ResObject* focus = ResObject::Find(window->window->focus);
        // The focused object hears of the key first, then the window hears of it too, whether or
        // not the first one handled it. keyHandled_ only decides about the Tab step below.
        if (focus && focus->Window() == window && Usable(focus) && ResClass::Of(focus->className).TakesFocus())
            RES_Notify(focus->handle, code);
        if (ResObject::IsLive(windowHandle))
            RES_Notify(windowHandle, code);
        if ((event.keyCode == EVENT_KEY_TAB || event.keyCode == EVENT_KEY_BACKTAB) && !keyHandled_ &&
            !(event.mods & (EVENT_MOD_CTRL | EVENT_MOD_ALT | EVENT_MOD_META)) && ResObject::IsLive(windowHandle)) {
            // Window and focus are looked up anew, because the notifications may have moved the
            // focus or destroyed objects.
            ResObject* live = ResObject::Find(windowHandle);
            ResObject* focused = ResObject::Find(live->window->focus);
            if (IsTextEdit(focused) && focused->Window() == live)
                MoveFocus(live, focused, event.keyCode == EVENT_KEY_BACKTAB || (event.mods & EVENT_MOD_SHIFT));
        }
        break;
    }
    case EVENT_TYPE_CLOSE:
        RES_Notify(HandleOf(window), NFY_CLOSE_QUERY);
        break;
    case EVENT_TYPE_MENU: {
        ResObject* bar = window->window->menuBar.get();
        if (!bar || bar->children.empty())
            return;
        const RES_Obj windowHandle = window->handle;
        const RES_Obj barHandle = bar->handle;
        // Sent before the item is looked up, so enabling, hiding or adding items in the handler
        // takes effect on this very choice. The handler may also destroy the window or its bar,
        // hence the check that follows.
        RES_Notify(bar->children.front()->handle, NFY_MENUS_OPEN);
        if (!ResObject::IsLive(windowHandle) || !ResObject::IsLive(barHandle))
            return;
        RES_Obj menu = nullptr;
        int32_t index = -1;
        if (!MBAR_FindItem(barHandle, event.menuId, &menu, &index))
            return;
        const MenuItem& item = ResObject::Find(menu)->items[static_cast<size_t>(index)];
        // An item that only opens a submenu cannot be chosen, just like one that is disabled,
        // hidden or inactive.
        if (!item.enabled || !item.visible || !item.active || item.submenu) {
            DSPLY_Beep();
            return;
        }
        // Stored before the notification, so that its handler can read which item was chosen.
        bar->chosenId = item.id;
        RES_Notify(HandleOf(window), NFY_MENU_CHOSEN);
        break;
    }
    case EVENT_TYPE_MOTION:
        WGT_DispatchMotion(window, event);
        break;
    default:
        break; // key releases matter only while tracking
    }
}

void EventQueue::TrackBegin(bool)
{
    // A repeat request left over from before must not make the first tracking call return without
    // new input.
    repeat_ = false;
}

void EventQueue::TrackEnd(bool down)
{
    if (down)
        trackProc_ = nullptr;
    repeat_ = false;
    // Taking from the back and pushing to the front keeps the order: with A and B held back, B
    // goes in first and A before it. Both then precede whatever is still queued.
    while (!heldBack_.empty()) {
        queue_.push_front(std::move(heldBack_.back()));
        heldBack_.pop_back();
    }
}

// Waits for the next tracking report and makes it current. Without a track proc it returns false
// when tracking should end, which is a release when down is set and a press otherwise, and true
// for the other reports.
bool EventQueue::Track(bool down)
{
    for (;;) {
        if (queue_.empty()) {
            if (repeat_) {
                // Used up here, so each repeat has to be requested again; otherwise the next round
                // waits for real input.
                repeat_ = false;
                // Input that came during the delay ends the repeat (the pointer back inside, a release).
                Backend::System().PollInput(trackDelay_);
                if (!queue_.empty())
                    continue;
                // A repeat keeps the pointer and the buttons but holds no key: a key counts once.
                current_.type = EVENT_TYPE_NULL;
                current_.time = TIME_GetCurMillisecs();
                current_.keyCode = 0;
                current_.ascii = 0;
                current_.keyText.clear();
                // A proc that declines the repeat sends the loop back to waiting, unless it asked
                // for another repeat itself.
                if (down && trackProc_ && !trackProc_(trackData_))
                    continue;
                return true;
            }
            if (!Backend::System().WaitForInput(WaitKind::Tracking,
                                                down ? "a tracking report with the button held" : "a tracking report"))
                PLATFORM_Fail(
                    "mouse tracking waits for input that never comes (no script moves or releases the mouse)");
            continue;
        }
        ToolkitEvent event = std::move(queue_.front());
        queue_.pop_front();
        bool pointer = event.type == EVENT_TYPE_BUTTON_DOWN || event.type == EVENT_TYPE_BUTTON_UP ||
                       event.type == EVENT_TYPE_MOTION || event.type == EVENT_TYPE_KEY_DOWN ||
                       event.type == EVENT_TYPE_KEY_UP;
        if (event.type == EVENT_TYPE_CLOSE || event.type == EVENT_TYPE_MENU) {
            // Their handlers would run in the middle of the tracking loop, so these events wait
            // for TrackEnd.
            heldBack_.push_back(std::move(event));
            continue;
        }
        if (!pointer) {
            // Updates, resizes and about events are served at once, so windows keep being redrawn
            // while the button is held.
            Dispatch(event);
            continue;
        }
        // Without fine motion, a run of motions in one window shrinks to its last: x 1, 2, 3 and
        // then a release give x 3 and the release. Any other event in between stops the merging,
        // so the order is kept.
        if (event.type == EVENT_TYPE_MOTION && !fineMotion_)
            while (!queue_.empty() && queue_.front().type == EVENT_TYPE_MOTION &&
                   queue_.front().window == event.window) {
                event = std::move(queue_.front());
                queue_.pop_front();
            }
        current_ = event;
        userType_ = event.type;
        if (event.type == EVENT_TYPE_KEY_DOWN)
            keyHandled_ = false;
        // While a track proc is set, it alone decides which events are reported. A release comes
        // back as true like the rest, so the caller has to tell it by the event type.
        if (down && trackProc_) {
            if (trackProc_(trackData_))
                return true;
            continue;
        }
        if (down)
            return event.type != EVENT_TYPE_BUTTON_UP;
        return event.type != EVENT_TYPE_BUTTON_DOWN;
    }
}
