/*
 * Puts a toolkit scroll area behind the widget interface. Notifications enter through HandleEvent,
 * which turns positions in the contents part into mouse calls, offers keys to HandleKey before
 * scrolling, and sends draw requests to the rulers or the contents. The scroll position is not
 * cached here: it is read from the area's SAREA_Info whenever it is needed. Moves by key or by
 * amount end in ScrollTo, which clamps them, while FitScrollArea also changes the scrollable size.
 */
#include "AScroller.h"

#include "ARuler.h"
#include "ASOverView.h"
#include "AOIPanel.h"
#include "AWidgetKind.h"
#include "DRAW.h"
#include "EVENT.h"
#include "PRINT.h"
#include "SAREA.h"
#include "WGT.h"

namespace {

AOIWidget* MakeScroller(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    // Made in two steps: the constructor creates the rulers, and InitFromResource then ties the
    // scroller to its toolkit object.
    auto* scroller = A_NEW AScroller();
    scroller->InitFromResource(owner, parent, object);
    return scroller;
}

const AWidgetKind scrollerKind{MakeScroller, 0};
AWidgetKindRegistrar scrollerRegistrar("Scroller", &scrollerKind);

// The distance the pointer gate advances for each movement let through.
constexpr int32_t kPointerGateMillis = 200;
// Added to the scrollable size only when the drawing does not fit into the view.
constexpr int32_t kFitSlack = 20;

} // namespace

AScroller::AScroller()
{
    // Both rulers belong to the scroller and are deleted in its destructor; the second argument
    // tells them apart.
    horizontalRuler = A_NEW ARuler(this, 0);
    verticalRuler = A_NEW ARuler(this, 1);
    // The gate starts at construction time, so the first pointer movement after that moment
    // passes.
    TIME_QueryCurVal(&pointerGate);
}

AScroller::~AScroller()
{
    A_DELETE(horizontalRuler);
    A_DELETE(verticalRuler);
}

void AScroller::Update(int32_t, AObject*, intptr_t) {}

void AScroller::InitFromResource(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
{
    CreateFromResource(owner, parent, object);
    // The scroll area's drawing and pointer positions are its own, from its top left
    // corner, not its window's: its box position is no offset of its logical coordinates.
    SetLogicalOrigin(AScreenPoint{});
}

RES_Obj AScroller::GetScrollArea()
{
    return GetToolkitObject();
}

// The box is cleared first, so callers get an empty rectangle when there is no scroll area.
void AScroller::ContentsRect(RES_Box* box)
{
    *box = RES_Box{};
    if (RES_Obj area = GetScrollArea())
        SAREA_PartToRect(area, SAREA_PART_CONTENTS, box);
}

AScreenPoint AScroller::PointerLocation()
{
    int16_t x = 0, y = 0;
    EVENT_QueryWgtLoc(GetScrollArea(), &x, &y);
    return AScreenPoint{x, y};
}

void AScroller::HandleEvent(int32_t code)
{
    RES_Obj area = GetScrollArea();
    // Pointer movements wait until their part is known, and the drawing and printing codes are
    // answered below without the base class. Other codes reach the base handler first.
    if (code != NFY_POINTER && code != NFY_POINTER_DRAG && code != NFY_SAREA_DRAW_PART &&
        code != NFY_SAREA_PRINT_PART && code != NFY_SAREA_PRINT_LAYOUT)
        AOIWidget::HandleEvent(code);
    // Tested after the base handling, so an area that is no longer live by then gets no further
    // calls.
    if (!area || !RES_IsLive(area))
        return;
    switch (code) {
    case NFY_POINTER:
    case NFY_POINTER_DRAG: {
        int16_t x = 0, y = 0;
        EVENT_QueryWgtLoc(area, &x, &y);
        if (SAREA_Locate(area, x, y) == SAREA_PART_CONTENTS) {
            AScreenPoint location{x, y};
            TIME_Val now;
            TIME_QueryCurVal(&now);
            // The gate thins out plain movements, not drags. With the gate at 1000 ms and a
            // movement at 1500, the movement passes and the gate goes to 1200. Movements at 1510
            // and 1520 pass too and bring it to 1600, and the next must then come later than 1600.
            if (code == NFY_POINTER && TIME_ValCmp(&now, &pointerGate) == 1) {
                // From the previous gate, not from now: after a pause the
                // movements pass until the gate has caught up.
                TIME_Val step;
                TIME_MillisecsToVal(kPointerGateMillis, &step);
                TIME_ValAdd(&pointerGate, &step);
                WGT_GainFocus(area);
                MouseMoved(location);
            }
            // Marked as handled even when the gate held the movement back, so a skipped movement
            // does not count as unhandled.
            if (code == NFY_POINTER)
                WGT_CursorHandled(area);
            else
                WGT_MouseHandled(area);
        } else {
            // Outside the contents the base class gets the movement it was not given above, and
            // the pointer counts as having left.
            AOIWidget::HandleEvent(code);
            MouseExited();
        }
        break;
    }
    case NFY_POINTER_LEFT:
        MouseExited();
        break;
    case NFY_PRESS: {
        int16_t x = 0, y = 0;
        EVENT_QueryWgtLoc(area, &x, &y);
        int32_t part = SAREA_Locate(area, x, y);
        // The base class has already seen the press. One it handled, or one outside the contents,
        // is not a click on the drawing.
        if (WGT_IsMouseHandled(area) || part != SAREA_PART_CONTENTS)
            break;
        WGT_MouseHandled(area);
        AScreenPoint location{x, y};
        // A double press goes to MouseDoubleClick alone, not to MouseDown as well.
        if (EVENT_IsDouble())
            MouseDoubleClick(location);
        else
            MouseDown(location);
        break;
    }
    case NFY_KEY: {
        int32_t keyCode = EVENT_GetKeyCode();
        // Keys without a character pass zero, so HandleKey must judge those by the key code.
        char character = keyCode == EVENT_KEY_CHAR ? EVENT_GetKbAsciiChar() : 0;
        if (!HandleKey(keyCode, character))
            ScrollForKey(keyCode);
        break;
    }
    case NFY_KEY_SPECIAL:
        // These keys scroll directly, without being offered to HandleKey.
        ScrollForKey(EVENT_GetKeyCode());
        break;
    case NFY_SIZE:
    case NFY_USER_SIZE:
        // A null centre keeps the present scroll position as far as the new size allows.
        FitScrollArea(nullptr);
        break;
    case NFY_CLOSE_QUERY:
        WGT_FocusHandled(area);
        break;
    case NFY_SAREA_DRAW_PART: {
        int32_t part = 0;
        RES_Box box;
        SAREA_QueryDrawPart(area, &part, &box);
        AScreenRect16 rect{box.x, box.y, box.w, box.h};
        AScreenPoint origin;
        GetChildOrigin(&origin);
        if (part == SAREA_PART_HRULER) {
            horizontalRuler->Draw(rect, origin);
        } else if (part == SAREA_PART_VRULER) {
            verticalRuler->Draw(rect, origin);
        } else {
            // Contents and any part other than the two rulers are drawn here, with the geometry
            // brought up to date before Draw uses it.
            UpdateGeometry();
            SAREA_PattAlign(area);
            Draw();
        }
        break;
    }
    case NFY_SAREA_PRINT_PART: {
        int32_t part = 0;
        RES_Box box;
        SAREA_QueryDrawPart(area, &part, &box);
        if (part == SAREA_PART_CONTENTS)
            SAREA_PartPrintContents(area);
        break;
    }
    case NFY_SAREA_PRINT_LAYOUT:
        SAREA_PrintCalcLayout(area, 0, -16);
        break;
    default:
        break;
    }
}

void AScroller::DrawSelf(const AScreenRect&) {}

// Returns true for the four arrow keys even when the view is already at its edge and cannot move.
bool AScroller::ScrollForKey(int32_t keyCode)
{
    // An arrow key no layer took moves the view by one step of the scroll bar.
    const AScreenPoint step = GetScrollStep();
    AScreenPoint amount;
    switch (keyCode) {
    case EVENT_KEY_LEFT:
        amount.x = -step.x;
        break;
    case EVENT_KEY_RIGHT:
        amount.x = step.x;
        break;
    case EVENT_KEY_UP:
        amount.y = -step.y;
        break;
    case EVENT_KEY_DOWN:
        amount.y = step.y;
        break;
    default:
        return false;
    }
    // The amount may lead past the edge, since ScrollTo clamps the resulting position.
    ScrollBy(amount, 0);
    return true;
}

AInterfaceObject* AScroller::GetScroller(int32_t)
{
    return this;
}

void AScroller::GetChildExtent(AScreenPoint* size)
{
    RES_Box box;
    // The size reported to children is two units larger each way than the contents part: 300 by
    // 200 gives 302 by 202.
    ContentsRect(&box);
    *size = AScreenPoint{box.w + 2, box.h + 2};
}

void AScroller::GetChildOrigin(AScreenPoint* out)
{
    *out = GetScrollPosition();
    // While printing, the offset of the contents part is taken off: a scroll position of 50 with
    // the contents starting at 16 gives an origin of 34.
    if (PRINT_IsPrinting()) {
        RES_Box box;
        ContentsRect(&box);
        out->x -= box.x;
        out->y -= box.y;
    }
}

void AScroller::GetExtent(AScreenPoint* size)
{
    RES_Box box;
    // Measured from the area's own corner to the far edge of the contents: a start of 20 and a
    // width of 300 give 320.
    ContentsRect(&box);
    *size = AScreenPoint{box.x + box.w, box.y + box.h};
}

void AScroller::PropagateInvalidate(const AScreenRect16& rect)
{
    RES_Obj area = GetScrollArea();
    if (!area)
        return;
    RES_Box box{rect.x, rect.y, rect.width, rect.height};
    DRAW_InvalRect(area, &box);
}

void AScroller::ScrollTo(const AScreenPoint& position, int32_t update)
{
    RES_Obj area = GetScrollArea();
    if (!area)
        return;
    SAREA_Info info;
    SAREA_QueryInfo(area, &info);
    // The upper bound is applied before zero. With a total of 1000 and 300 visible, a request for
    // 900 becomes 700. With a total of 200 the bound is -100, and the second test lifts the result
    // to 0, so a small drawing stays at the start.
    auto limit = [](int32_t value, int32_t total, int32_t visible) {
        int64_t highest = int64_t{total} - visible;
        int64_t v = value;
        if (v > highest)
            v = highest;
        if (v < 0)
            v = 0;
        return static_cast<int32_t>(v);
    };
    SAREA_Scroll(area, limit(position.x, info.totalW, info.visibleW), limit(position.y, info.totalH, info.visibleH));
    if (update)
        EVENT_Update();
    // Has to follow the scroll, or the geometry would still be worked out from the old position.
    UpdateGeometry();
}

void AScroller::ScrollBy(const AScreenPoint& amount, int32_t update)
{
    AScreenPoint position = GetScrollPosition();
    // Added in 64 bits and cut to the 32-bit range, so that a huge amount ends at the far edge
    // instead of wrapping round to a negative position.
    int64_t x = int64_t{position.x} + amount.x;
    int64_t y = int64_t{position.y} + amount.y;
    auto clamp32 = [](int64_t v) {
        return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v));
    };
    ScrollTo(AScreenPoint{clamp32(x), clamp32(y)}, update);
}

AScreenPoint AScroller::GetScrollPosition()
{
    SAREA_Info info;
    if (RES_Obj area = GetScrollArea())
        SAREA_QueryInfo(area, &info);
    return AScreenPoint{info.posX, info.posY};
}

AScreenPoint AScroller::GetViewCentre()
{
    SAREA_Info info;
    if (RES_Obj area = GetScrollArea())
        SAREA_QueryInfo(area, &info);
    // Halves round down, and FitScrollArea subtracts the same half. Position 100 with 301 visible
    // gives centre 250, and 250 - 150 leads back to 100.
    return AScreenPoint{info.posX + info.visibleW / 2, info.posY + info.visibleH / 2};
}

RES_Obj AScroller::GetOverviewObject()
{
    RES_Obj area = GetScrollArea();
    return area ? SAREA_GetSOver(area) : nullptr;
}

ASOverView* AScroller::GetOverview()
{
    RES_Obj overview = GetOverviewObject();
    if (!overview)
        return nullptr;
    // Null also when the toolkit object belongs to a widget of another class.
    return dynamic_cast<ASOverView*>(AOIWidget::FromToolkit(overview));
}

int32_t AScroller::SnapToStep(int32_t amount, int32_t step, int32_t limit)
{
    // Guards the division below; a direction without a step does not scroll.
    if (step == 0)
        return 0;
    // Rounds to the nearest whole step, and to one step at least. With step 10, 14 gives 10, 15
    // gives 20 and 3 is raised from 0 to 10; 96 with a limit of 45 gives 100 and then 45.
    int64_t snapped = int64_t{step} * ((int64_t{amount} + step / 2) / step);
    if (snapped < step)
        snapped = step;
    else if (snapped > limit)
        snapped = limit;
    return static_cast<int32_t>(snapped);
}

AScreenPoint AScroller::GetScrollStep()
{
    AScreenPoint step;
    RES_Obj area = GetScrollArea();
    if (!area)
        return step;
    int32_t flags = SAREA_GetFlags(area);
    // A scroll bar is asked for its step only when its flag bit is set: 1 for horizontal, 4 for
    // vertical.
    if (flags & 1)
        step.x = SB_GetStep(area, SB_HORIZONTAL);
    if (flags & 4)
        step.y = SB_GetStep(area, SB_VERTICAL);
    return step;
}

// Only works out the amount; scrolling is left to the caller. A point within the bounds on one
// axis leaves that axis at zero.
void AScroller::AutoScroll(const AScreenPoint& point, AScreenPoint* amount)
{
    *amount = AScreenPoint{};
    RES_Obj area = GetScrollArea();
    if (!area)
        return;
    SAREA_Info info;
    SAREA_QueryInfo(area, &info);
    AScreenPoint step = GetScrollStep();
    AScreenRect bounds;
    GetBounds(&bounds);
    const int32_t right = bounds.x + bounds.width;
    const int32_t bottom = bounds.y + bounds.height;
    // The limits are the distances left to scroll: the position itself towards the start, the rest
    // of the total towards the end. With a right edge of 300 and step 10, a point at 327 asks for
    // 30 if that much remains.
    if (point.x < bounds.x)
        amount->x = -SnapToStep(bounds.x - point.x, step.x, info.posX);
    else if (point.x > right)
        amount->x = SnapToStep(point.x - right, step.x, info.totalW - info.posX - info.visibleW);
    if (point.y < bounds.y)
        amount->y = -SnapToStep(bounds.y - point.y, step.y, info.posY);
    else if (point.y > bottom)
        amount->y = SnapToStep(point.y - bottom, step.y, info.totalH - info.posY - info.visibleH);
}

AScreenPoint AScroller::GetContentOrigin()
{
    RES_Box box;
    ContentsRect(&box);
    return AScreenPoint{box.x, box.y};
}

void AScroller::InvalidateAll()
{
    if (RES_Obj area = GetScrollArea())
        SAREA_Inval(area);
}

ARuler* AScroller::GetRuler1()
{
    return horizontalRuler;
}

ARuler* AScroller::GetRuler2()
{
    return verticalRuler;
}

void AScroller::FitScrollArea(const AScreenPoint* centre)
{
    RES_Obj area = GetScrollArea();
    if (!area)
        return;
    SAREA_Info info;
    SAREA_QueryInfo(area, &info);
    AScreenRect contents;
    // Only the first child is measured; without children the scroller's own bounds stand in for
    // the drawing.
    if (GetChildCount() > 0)
        GetChild(0)->GetBounds(&contents);
    else
        GetBounds(&contents);
    // The view's size is used only when it is strictly larger. With 300 visible, a drawing of 200
    // gives a total of 300, one of 500 gives 520, and one of exactly 300 gives 320.
    auto fitAxis = [](int32_t visible, int32_t drawing, int32_t* origin, int32_t* total) {
        *origin = 0;
        *total = visible > drawing ? visible : drawing + kFitSlack;
    };
    fitAxis(info.visibleW, contents.width, &info.totalX, &info.totalW);
    fitAxis(info.visibleH, contents.height, &info.totalY, &info.totalH);
    // The centre is turned into a top left position, which may lie outside the total until
    // keepInside corrects it.
    if (centre) {
        info.posX = centre->x - info.visibleW / 2;
        info.posY = centre->y - info.visibleH / 2;
    }
    // The far edge is tested first and the origin last, so the origin wins if both cannot hold.
    // With a total of 520 and 300 visible, position 400 becomes 220. The sum is taken in 64 bits
    // to avoid overflow.
    auto keepInside = [](int32_t* position, int32_t visible, int32_t origin, int32_t total) {
        if (int64_t{*position} + visible > int64_t{origin} + total)
            *position = origin + total - visible;
        if (*position < origin)
            *position = origin;
    };
    keepInside(&info.posX, info.visibleW, info.totalX, info.totalW);
    keepInside(&info.posY, info.visibleH, info.totalY, info.totalH);
    SAREA_SetInfo(area, &info);
    UpdateGeometry();
}
