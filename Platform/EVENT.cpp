// Event calls over the model's queue.
#include "EVENT.h"

#include "EventQueue.h"
#include "PlatformFailure.h"
#include "ResObject.h"

namespace {

EventQueue& Queue()
{
    return EventQueue::Get();
}

// Starts an event for one of the post calls, whose name goes into the failure message. An object
// that is not a window fails here, before anything is queued.
ToolkitEvent For(RES_Obj window, int32_t type, const char* call)
{
    ToolkitEvent event;
    event.type = type;
    event.window = ResObject::Check(window, call);
    if (event.window->kind != ResKind::Window)
        PLATFORM_Fail(std::string(call) + ": input goes to a window");
    return event;
}

} // namespace

bool EVENT_IsPending()
{
    return Queue().Pending();
}

bool EVENT_ProcessNext()
{
    return Queue().ProcessNext();
}

void EVENT_ProcessPending()
{
    Queue().ProcessPending();
}

void EVENT_Update()
{
    Queue().Update();
}

int32_t EVENT_GetCurEventType()
{
    return Queue().Current().type;
}

// Differs from the current event's type: it keeps the last press, release, motion or key while
// updates, closes and menu choices are dispatched.
int32_t EVENT_GetUserEventType()
{
    return Queue().UserType();
}

int32_t EVENT_GetKbMods()
{
    return Queue().Current().mods;
}

int32_t EVENT_GetKeyCode()
{
    return Queue().Current().keyCode;
}

char EVENT_GetKbAsciiChar()
{
    return Queue().Current().ascii;
}

std::string EVENT_GetKbStr()
{
    return Queue().Current().keyText;
}

bool EVENT_IsDouble()
{
    return Queue().Current().isDouble;
}

int32_t EVENT_GetButton()
{
    return Queue().Current().button;
}

uint32_t EVENT_GetEventTime()
{
    return Queue().Current().time;
}

// Event positions are relative to the window, so its corner is added: a window at 100,50 and an
// event at 10,20 give 110,70. If the window is gone, the position stays relative.
void EVENT_QueryAbsLoc(int16_t* x, int16_t* y)
{
    const ToolkitEvent& event = Queue().Current();
    int ox = 0, oy = 0;
    if (ResObject::IsLive(HandleOf(event.window))) {
        ox = event.window->box.x;
        oy = event.window->box.y;
    }
    *x = static_cast<int16_t>(ox + event.x);
    *y = static_cast<int16_t>(oy + event.y);
}

// Takes off the offset of the widget and of each parent below the window. For an event at 60,40
// and a widget at 10,5 in a group at 20,10 the result is 30,25. Asking for the window itself
// returns the event position unchanged.
void EVENT_QueryWgtLoc(RES_Obj widget, int16_t* x, int16_t* y)
{
    ResObject* live = ResObject::Check(widget, "EVENT_QueryWgtLoc");
    const ToolkitEvent& event = Queue().Current();
    int px = event.x, py = event.y;
    if (live->kind != ResKind::Window)
        for (ResObject* o = live; o && o->kind != ResKind::Window; o = o->parent) {
            px -= o->box.x;
            py -= o->box.y;
        }
    *x = static_cast<int16_t>(px);
    *y = static_cast<int16_t>(py);
}

// Tracking state belongs to the queue and not to the widget, which is ignored. Call this once,
// then EVENT_TrackDown in a loop, then EVENT_TrackDownEnd, which also returns the events held back
// meanwhile.
void EVENT_TrackDownBegin(RES_Obj)
{
    Queue().TrackBegin(true);
}

bool EVENT_TrackDown(RES_Obj)
{
    return Queue().Track(true);
}

void EVENT_TrackDownEnd(RES_Obj)
{
    Queue().TrackEnd(true);
}

void EVENT_TrackUpBegin(RES_Obj)
{
    Queue().TrackBegin(false);
}

// The mirror of EVENT_TrackDown: it follows the pointer with no button held and returns false at a
// button press.
bool EVENT_TrackUp(RES_Obj)
{
    return Queue().Track(false);
}

void EVENT_TrackUpEnd(RES_Obj)
{
    Queue().TrackEnd(false);
}

// The proc is consulted only by EVENT_TrackDown and is dropped by EVENT_TrackDownEnd, so it has to
// be set anew for each tracking.
void EVENT_SetTrackDownProcDS(EVENT_TrackProc proc, intptr_t data)
{
    Queue().SetTrackProc(proc, data);
}

void EVENT_SetFineMotion(int32_t fine)
{
    Queue().SetFineMotion(fine != 0);
}

void EVENT_SetDefTrackDelay()
{
    // Passed to PollInput as the wait before a repeated tracking report.
    Queue().TrackDelay() = 50;
}

int32_t EVENT_GetTrackDelay()
{
    return Queue().TrackDelay();
}

// Good for one repeat only: the tracking call that uses it clears it, so a loop that wants steady
// repeats sets it again each round.
void EVENT_SetBlocking(int32_t repeat)
{
    Queue().SetRepeat(repeat != 0);
}

void EVENT_PostButton(RES_Obj window, bool down, int16_t x, int16_t y, int32_t button, int32_t mods)
{
    ToolkitEvent event = For(window, down ? EVENT_TYPE_BUTTON_DOWN : EVENT_TYPE_BUTTON_UP, "EVENT_PostButton");
    event.x = x;
    event.y = y;
    event.button = button;
    event.mods = mods;
    Queue().Post(std::move(event));
}

void EVENT_PostMotion(RES_Obj window, int16_t x, int16_t y, int32_t mods)
{
    ToolkitEvent event = For(window, EVENT_TYPE_MOTION, "EVENT_PostMotion");
    event.x = x;
    event.y = y;
    event.mods = mods;
    Queue().Post(std::move(event));
}

void EVENT_PostKey(RES_Obj window, int32_t keyCode, char ascii, const std::string& text, int32_t mods)
{
    ToolkitEvent event = For(window, EVENT_TYPE_KEY_DOWN, "EVENT_PostKey");
    event.keyCode = keyCode;
    event.ascii = ascii;
    event.keyText = text;
    event.mods = mods;
    const ToolkitEvent& last = Queue().Current();
    // A key has no position of its own. It takes that of the current event if this was in the same
    // window, otherwise 0,0.
    event.x = last.window == event.window ? last.x : 0;
    event.y = last.window == event.window ? last.y : 0;
    Queue().Post(std::move(event));
}

void EVENT_PostClose(RES_Obj window)
{
    Queue().Post(For(window, EVENT_TYPE_CLOSE, "EVENT_PostClose"));
}

void EVENT_PostMenu(RES_Obj window, int16_t itemId)
{
    ToolkitEvent event = For(window, EVENT_TYPE_MENU, "EVENT_PostMenu");
    event.menuId = itemId;
    Queue().Post(std::move(event));
}

void EVENT_PostResize(RES_Obj window, int16_t width, int16_t height)
{
    ToolkitEvent event = For(window, EVENT_TYPE_RESIZE, "EVENT_PostResize");
    // Negative sizes become 0, so the window box never gets a negative extent from here.
    event.width = width < 0 ? 0 : width;
    event.height = height < 0 ? 0 : height;
    Queue().Post(std::move(event));
}

void EVENT_PostUpdate(RES_Obj window)
{
    Queue().Post(For(window, EVENT_TYPE_UPDATE, "EVENT_PostUpdate"));
}

// The one post call without a window; dispatch handles this type before it looks at the window.
void EVENT_PostAbout()
{
    ToolkitEvent event;
    event.type = EVENT_TYPE_ABOUT;
    Queue().Post(std::move(event));
}

void EVENT_ClearQueue()
{
    Queue().Clear();
}
