/*
 * Runs one mouse drag as a small state machine: Start, Step and FinishTracking set phase to 0, 1
 * and 2, and each passes copies of its points to TrackMouse, whose answer decides which tracker
 * carries on. Feedback is drawn by inversion, so a figure is erased by drawing it again with the
 * points stored when it was drawn. A tracker answered in place of this one inherits points and
 * layer lock through TakeOver before it draws. Dispatch enters the loop and executes the command
 * that comes back.
 */
#include "ATracker.h"

#include <cstdlib>

#include "AApplication.h"
#include "ACommandHandler.h"
#include "AInterfaceObject.h"
#include "ALayerView.h"
#include "AScroller.h"
#include "ATrackingLoop.h"
#include "COLOR.h"
#include "DRAW.h"
#include "EVENT.h"
#include "PATT.h"
#include "PEN.h"
#include "SAREA.h"

ATracker::~ATracker()
{
    // After a takeover the layer belongs to the tracker that took over.
    if (registeredLayer && registeredLayer->GetLock() == this)
        registeredLayer->SetLock(nullptr);
}

// The point is kept only for Dispatch, which passes it to the loop as the press. View and scroller
// may be null: without a view Step reads absolute pointer positions, and without a scroller
// nothing scrolls.
void ATracker::InitTracker(int16_t number, ACommandHandler* handler, bool undoable, bool changesTarget, AObject* target,
                           AInterfaceObject* newView, AScroller* newScroller, const AScreenPoint& point)
{
    Setup(number, handler, undoable, changesTarget, target);
    view = newView;
    scroller = newScroller;
    initialPoint = point;
}

bool ATracker::IsTrackingDone()
{
    return IsButtonUp();
}

void ATracker::ConstrainPoint(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous,
                              AScreenPoint* current, int32_t changed)
{
    if (view)
        view->TrackPointMoved(phase, anchor, previous, current, changed);
}

void ATracker::DrawFeedback(int32_t, const AScreenPoint&, const AScreenPoint&, const AScreenPoint&, int32_t, int32_t) {}

ACommand* ATracker::TrackMouse(int32_t, AScreenPoint*, AScreenPoint*, AScreenPoint*, int32_t)
{
    return nullptr;
}

// Step calls this after the old figure is erased and before the new one is drawn, so no inverted
// figure is scrolled along with the picture.
void ATracker::Scrolled(const AScreenPoint& amount)
{
    if (scroller)
        scroller->ScrollBy(amount, 1);
}

void ATracker::DrawTrace(AInterfaceObject*) {}

void ATracker::RedrawFeedback(ALayerView*, const AScreenRect&) {}

int32_t ATracker::AllowsCursorUpdate()
{
    return 1;
}

// Null means that tracking ends. An auto-delete command that is no tracker is deleted here, so the
// caller must not use its old pointer afterwards.
ATracker* ATracker::AsTracker(ACommand* answer)
{
    if (!answer)
        return nullptr;
    if (auto* tracker = dynamic_cast<ATracker*>(answer))
        return tracker;
    // Only the finish may answer a command that is not a tracker; before it,
    // such an answer ends tracking.
    if (answer->AutoDelete())
        A_DELETE(answer);
    return nullptr;
}

ATracker* ATracker::Start(const AScreenPoint& point, const AScreenPoint16& box)
{
    phase = 0;
    moved = 0;
    anchor = previous = current = point;
    hysteresis = box;
    TakeOver(nullptr);
    ConstrainCurrent(1);
    // The drag is measured from the constrained point: a press at x 5 that is constrained to 10
    // starts with all three points at 10.
    anchor = previous = current;
    ATracker* next = AsTracker(TrackAndSwitch(1));
    if (next) {
        next->anchor = next->previous = next->current;
        next->DrawFeedbackXor(1, 1);
    }
    return next;
}

// Answers this tracker when nothing happened, null when tracking ends, and otherwise the tracker
// to go on with. Replacing and deleting the old tracker is left to the loop.
ATracker* ATracker::Step()
{
    phase = 1;
    if (view) {
        int16_t x = 0;
        int16_t y = 0;
        EVENT_QueryWgtLoc(view->GetToolkitWidget(), &x, &y);
        view->ToolkitToLogical(AScreenPoint16{x, y}, &current);
    } else {
        int16_t x = 0;
        int16_t y = 0;
        EVENT_QueryAbsLoc(&x, &y);
        current = AScreenPoint{x, y};
    }

    // Until the pointer leaves the hysteresis box, the constrained point is tested against the
    // anchor. With a box of 3 and an anchor at 10, x 12 is still a click and x 13 sets moved; one
    // axis is enough. In the step that sets moved the point is constrained again below, so
    // ConstrainPoint must accept its own result.
    if (!moved) {
        ConstrainCurrent(!(current == previous));
        if (std::abs(int64_t(current.x) - anchor.x) >= hysteresis.x ||
            std::abs(int64_t(current.y) - anchor.y) >= hysteresis.y)
            moved = 1;
    }

    AScreenPoint delta;
    if (moved || earlyFeedback) {
        if (scroller && view) {
            // The bounds are in the scroller's coordinates, so the point goes there by way of
            // absolute ones. The far edges are outside: with x 0 and width 100, 99 is inside and
            // 100 scrolls.
            AScreenPoint there = current;
            view->LogicalToAbsolute(&there);
            scroller->AbsoluteToLogical(&there);
            AScreenRect bounds;
            scroller->GetBounds(&bounds);
            bool inside = bounds.x <= there.x && int64_t(there.x) < int64_t(bounds.x) + bounds.width &&
                          bounds.y <= there.y && int64_t(there.y) < int64_t(bounds.y) + bounds.height;
            if (!inside) {
                scroller->AutoScroll(there, &delta);
                current.x += delta.x;
                current.y += delta.y;
                EVENT_SetBlocking(1);
            }
        }
        ConstrainCurrent(!(current == previous));
    }

    bool changed = !(current == previous);
    bool scrolled = !(delta == AScreenPoint{});
    // A key press alone is enough to run the step; the values read are dropped. Without any news
    // the figure stays as drawn.
    if (!changed && !scrolled && !ButtonStateChanged()) {
        int32_t key = 0;
        char character = 0;
        int32_t modifiers = 0;
        if (!GetKeyEvent(&key, &character, &modifiers))
            return this;
    }

    // The order matters: this tracker erases, the view scrolls, TrackMouse may switch trackers,
    // and the next one draws. Previous moves up only after the draw, because DrawFeedback still
    // receives the old value.
    DrawFeedbackXor(changed || scrolled, 0);
    if (scrolled)
        Scrolled(delta);
    ATracker* next = AsTracker(TrackAndSwitch(changed));
    if (next) {
        next->DrawFeedbackXor(changed || scrolled, 1);
        next->previous = next->current;
    }
    return next;
}

ACommand* ATracker::FinishTracking()
{
    phase = 2;
    if (!moved)
        current = previous;
    // The last figure goes before TrackMouse runs its final phase, and it is not drawn again.
    DrawFeedbackXor(1, 0);
    ACommand* result = TrackAndSwitch(1);
    if (registeredLayer) {
        // A tracker that took over from this one holds the layer now.
        if (registeredLayer->GetLock() == this)
            registeredLayer->SetLock(nullptr);
        // Cleared in both cases, so that the destructor no longer reaches for the layer.
        registeredLayer = nullptr;
    }
    return result;
}

// TrackMouse may change the points through its copies. They are written back before TakeOver, so
// that a new tracker inherits the changed values.
ACommand* ATracker::TrackAndSwitch(int32_t changed)
{
    AScreenPoint a = anchor;
    AScreenPoint p = previous;
    AScreenPoint c = current;
    ACommand* result = TrackMouse(phase, &a, &p, &c, changed);
    anchor = a;
    previous = p;
    current = c;
    if (result && result != this) {
        if (auto* next = dynamic_cast<ATracker*>(result))
            next->TakeOver(this);
    }
    return result;
}

void ATracker::TakeOver(ATracker* other)
{
    if (other) {
        phase = other->phase;
        anchor = other->anchor;
        previous = other->previous;
        current = other->current;
        // The drawn points are needed too: a draw with changed 0 does not store them, yet the next
        // erase relies on them.
        drawnAnchor = other->drawnAnchor;
        drawnPrevious = other->drawnPrevious;
        drawnCurrent = other->drawnCurrent;
        hysteresis = other->hysteresis;
        registeredLayer = other->registeredLayer;
    }
    if (registeredLayer)
        registeredLayer->SetLock(this);
}

void ATracker::RegisterWithLayer(ALayerView* layer)
{
    registeredLayer = layer;
    if (layer)
        layer->SetLock(this);
}

AInterfaceObject* ATracker::GetView()
{
    return view;
}

int32_t ATracker::IsOnePhase()
{
    return onePhase;
}

bool ATracker::IsButtonUp()
{
    return ATrackingLoop::IsButtonUp() != 0;
}

bool ATracker::ButtonStateChanged()
{
    return ATrackingLoop::ButtonStateChanged();
}

// Answers 0 when there is nothing to clip to or clipping fails; DrawFeedbackXor then draws nothing
// and records nothing.
int32_t ATracker::BeginClip()
{
    if (scroller) {
        RES_Obj area = scroller->GetScrollArea();
        RES_Box box{};
        SAREA_PartToRect(area, 1, &box);
        return DRAW_ClipRect(area, &box) ? 1 : 0;
    }
    if (view)
        return DRAW_ClipWgt(view->GetToolkitWidget()) ? 1 : 0;
    return 0;
}

int32_t ATracker::EndClip()
{
    if (view)
        DRAW_ClipEnd(view->GetToolkitWidget());
    else if (scroller)
        DRAW_ClipEnd(scroller->GetScrollArea());
    return 1;
}

bool ATracker::IsShiftDown()
{
    return (EVENT_GetKbMods() & EVENT_MOD_SHIFT) != 0;
}

bool ATracker::IsCtrlDown()
{
    return (EVENT_GetKbMods() & EVENT_MOD_CTRL) != 0;
}

bool ATracker::IsModifier32Down()
{
    return (EVENT_GetKbMods() & EVENT_MOD_ALT) != 0;
}

// With several buttons held the lowest number wins: 1 and 3 together give 1.
int32_t ATracker::GetMouseButton()
{
    int32_t mods = EVENT_GetKbMods();
    if (mods & EVENT_BUTTON1)
        return 1;
    if (mods & EVENT_BUTTON2)
        return 2;
    if (mods & EVENT_BUTTON3)
        return 3;
    return 0;
}

// Each pointer may be null, and none is written when the answer is 0.
int32_t ATracker::GetKeyEvent(int32_t* keyCode, char* character, int32_t* modifiers)
{
    if (!ATrackingLoop::HasSeenEvent() || EVENT_GetUserEventType() != EVENT_TYPE_KEY_DOWN)
        return 0;
    if (keyCode)
        *keyCode = EVENT_GetKeyCode();
    if (character)
        *character = EVENT_GetKbAsciiChar();
    if (modifiers)
        *modifiers = EVENT_GetKbMods();
    return 1;
}

// Drawing uses the present points, erasing the stored ones. If the figure was drawn to x 10 and
// current is now 15, the erase still uses 10, and the draw then uses 15 and stores it.
int32_t ATracker::DrawFeedbackXor(int32_t changed, int32_t draw)
{
    if (!BeginClip())
        return 0;
    if (view) {
        // Inverting over transparent: drawing a figure twice restores the picture.
        RES_Obj widget = view->GetToolkitWidget();
        DRAW_SetPattern(widget, PATT_Empty());
        DRAW_SetPen(widget, PEN_LoadById(4));
        DRAW_SetColors(widget, COLOR_Invert(COLOR_Transparent()), COLOR_Transparent());
    }
    if (draw) {
        DrawFeedback(phase, anchor, previous, current, changed, 1);
        if (changed) {
            drawnAnchor = anchor;
            drawnPrevious = previous;
            drawnCurrent = current;
        }
    } else {
        DrawFeedback(phase, drawnAnchor, drawnPrevious, drawnCurrent, changed, 0);
    }
    return EndClip();
}

// Clamps to the view's bounds with the far edges included: with x 0 and width 100, 130 becomes
// 100. The sums are made in 64 bits so that they cannot overflow. ConstrainPoint comes last, so
// its result is not clamped again.
void ATracker::ConstrainCurrent(int32_t changed)
{
    if (keepInside && view) {
        AScreenRect bounds;
        view->GetBounds(&bounds);
        int64_t right = int64_t(bounds.x) + bounds.width;
        int64_t bottom = int64_t(bounds.y) + bounds.height;
        if (current.x > right)
            current.x = int32_t(right);
        if (current.x < bounds.x)
            current.x = bounds.x;
        if (current.y > bottom)
            current.y = int32_t(bottom);
        if (current.y < bounds.y)
            current.y = bounds.y;
    }
    if (constrain)
        ConstrainPoint(phase, anchor, previous, &current, changed);
}

RES_Obj ATracker::GetTrackingWidget()
{
    return view ? view->GetToolkitWidget() : nullptr;
}

void ATracker::Dispatch()
{
    // Copies, because the loop takes both by reference and may delete this tracker while it runs.
    AScreenPoint press = initialPoint;
    AScreenPoint16 box = hysteresis;
    AApplication* application = AApplication::Current();
    ACommand* command =
        application ? application->TrackMouse(press, box, this) : ATrackingLoop::TrackMouse(press, box, this);
    // The loop may have deleted this tracker: from here on it is only compared.
    if (!command)
        return;
    if (ACommandHandler* handler = command->GetCommandHandler()) {
        handler->ExecuteCommand(command);
        return;
    }
    if (command != this && command->AutoDelete())
        A_DELETE(command);
}
