// Scroll areas: the information record, the parts and scrolling.
#include "SAREA.h"

#include "DRAW.h"
#include "PlatformFailure.h"
#include "PrintJob.h"
#include "ResObject.h"
#include "ScrollAreaClass.h"
#include "WGT.h"
#include "WidgetFamily.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Thickness of a scroll bar, in the units of the widget's box. Contents gives up this much on the
// right for a vertical bar and at the bottom for a horizontal one.
constexpr int16_t kBar = 15;

// Checks the handle and builds the AreaState from the resource's properties on first use. The
// calls below go through here before they read live->state->area, which is why they don't test it.
// Once the state exists the properties are not read again.
ResObject* Area(RES_Obj area, const char* call)
{
    ResObject* live = WidgetOfFamily<ScrollAreaClass>(area, call, "a scroll area");
    ObjectState& state = STATE_Of(live);
    if (!state.area) {
        auto a = std::make_unique<AreaState>();
        // A missing key, a negative number or one from 1000 up gives the fallback, so the casts to
        // int16_t below lose nothing: "24" for hstep gives 24, "1000" gives 16. Text without
        // leading digits parses as 0 and is taken as 0.
        auto number = [&](const char* key, int32_t fallback) {
            auto it = live->props.find(key);
            if (it == live->props.end())
                return fallback;
            long v = std::strtol(it->second.c_str(), nullptr, 10);
            return static_cast<int32_t>(v >= 0 && v < 1000 ? v : fallback);
        };
        auto bars = live->props.find("bars");
        // No "bars" property means both bars. A value is searched for the letters h and v, so one
        // with neither gives an area without bars.
        std::string which = bars == live->props.end() ? "hv" : bars->second;
        a->flags = (which.find('h') != std::string::npos ? SAREA_FLAG_HBAR : 0) |
                   (which.find('v') != std::string::npos ? SAREA_FLAG_VBAR : 0);
        a->ruler = static_cast<int16_t>(number("ruler", 0));
        a->stepH = static_cast<int16_t>(number("hstep", 16));
        a->stepV = static_cast<int16_t>(number("vstep", 16));
        state.area = std::move(a);
    }
    return live;
}

// The contents box relative to the widget, what is left after the rulers and bars. A 200 by 100
// widget with a ruler of 10 and both bars gives x 10, y 10, w 200 - 10 - 15 = 175 and h 100 - 10 -
// 15 = 75. A widget too small for its parts gives a size of 0, not a negative one. The state must
// exist already.
RES_Box Contents(ResObject* live)
{
    const AreaState& a = *live->state->area;
    int32_t w = live->box.w - a.ruler - ((a.flags & SAREA_FLAG_VBAR) ? kBar : 0);
    int32_t h = live->box.h - a.ruler - ((a.flags & SAREA_FLAG_HBAR) ? kBar : 0);
    return RES_Box{a.ruler, a.ruler, static_cast<int16_t>(std::max(0, w)), static_cast<int16_t>(std::max(0, h))};
}

void InvalMoving(ResObject* live)
{
    for (int32_t part : {SAREA_PART_CONTENTS, SAREA_PART_HRULER, SAREA_PART_VRULER, SAREA_PART_HBAR, SAREA_PART_VBAR}) {
        RES_Box box;
        SAREA_PartToRect(HandleOf(live), part, &box);
        DRAW_InvalRect(HandleOf(live), &box);
    }
    // The area keeps the overview's handle, not ownership of it, so the handle is tested before
    // use.
    if (RES_Obj overview = live->state->area->overview; ResObject::IsLive(overview))
        WGT_Inval(overview, 1);
}

} // namespace

void SAREA_QueryInfo(RES_Obj area, SAREA_Info* info)
{
    ResObject* live = Area(area, "SAREA_QueryInfo");
    const AreaState& a = *live->state->area;
    RES_Box contents = Contents(live);
    info->totalX = a.totalX;
    info->totalY = a.totalY;
    // Until a layout is set the total equals the visible size, which leaves nothing to scroll.
    info->totalW = a.laidOut ? a.totalW : contents.w;
    info->totalH = a.laidOut ? a.totalH : contents.h;
    info->posX = a.posX;
    info->posY = a.posY;
    info->visibleW = contents.w;
    info->visibleH = contents.h;
}

// Stores the record as given apart from negative totals, which become 0. The position is not
// limited to the total here; SAREA_Scroll does that for its own moves.
void SAREA_SetInfo(RES_Obj area, const SAREA_Info* info)
{
    ResObject* live = Area(area, "SAREA_SetInfo");
    AreaState& a = *live->state->area;
    // Must be worked out before the fields are overwritten. The first call counts as a change even
    // if its numbers match the defaults, because laidOut is still false.
    bool changed = !a.laidOut || a.totalX != info->totalX || a.totalY != info->totalY || a.totalW != info->totalW ||
                   a.totalH != info->totalH || a.posX != info->posX || a.posY != info->posY;
    a.laidOut = true;
    a.totalX = info->totalX;
    a.totalY = info->totalY;
    a.totalW = std::max(0, info->totalW);
    a.totalH = std::max(0, info->totalH);
    a.posX = info->posX;
    a.posY = info->posY;
    if (changed)
        InvalMoving(live);
}

int32_t SAREA_GetFlags(RES_Obj area)
{
    return Area(area, "SAREA_GetFlags")->state->area->flags;
}

// Boxes are relative to the widget. A part the area lacks, or an unknown part number, gives an
// empty box, and callers rely on that to skip it. In the 200 by 100 example the horizontal bar is
// at 10, 85 with size 175 by 15 and the vertical one at 185, 10 with size 15 by 75; the corner
// between them belongs to no part.
void SAREA_PartToRect(RES_Obj area, int32_t part, RES_Box* box)
{
    ResObject* live = Area(area, "SAREA_PartToRect");
    const AreaState& a = *live->state->area;
    RES_Box c = Contents(live);
    *box = RES_Box();
    switch (part) {
    case SAREA_PART_CONTENTS:
        *box = c;
        break;
    case SAREA_PART_HRULER:
        if (a.ruler > 0)
            *box = RES_Box{c.x, 0, c.w, a.ruler};
        break;
    case SAREA_PART_VRULER:
        if (a.ruler > 0)
            *box = RES_Box{0, c.y, a.ruler, c.h};
        break;
    case SAREA_PART_HBAR:
        if (a.flags & SAREA_FLAG_HBAR)
            *box = RES_Box{c.x, static_cast<int16_t>(c.y + c.h), c.w, kBar};
        break;
    case SAREA_PART_VBAR:
        if (a.flags & SAREA_FLAG_VBAR)
            *box = RES_Box{static_cast<int16_t>(c.x + c.w), c.y, kBar, c.h};
        break;
    default:
        break;
    }
}

int32_t SAREA_Locate(RES_Obj area, int16_t x, int16_t y)
{
    ResObject* live = Area(area, "SAREA_Locate");
    // Walks the part numbers in sequence, so a part numbered outside this range would not be
    // found.
    for (int32_t part = SAREA_PART_CONTENTS; part <= SAREA_PART_VBAR; ++part) {
        RES_Box b;
        SAREA_PartToRect(HandleOf(live), part, &b);
        // Right and bottom edges are excluded, so a point on the border of two parts matches just
        // one, and an empty box matches nothing.
        if (x >= b.x && y >= b.y && x < b.x + b.w && y < b.y + b.h)
            return part;
    }
    return SAREA_PART_NONE;
}

void SAREA_Scroll(RES_Obj area, int32_t x, int32_t y)
{
    ResObject* live = Area(area, "SAREA_Scroll");
    SAREA_Info info;
    SAREA_QueryInfo(HandleOf(live), &info);
    // Limits a position to origin .. origin + total - visible. With origin 0, total 500 and
    // visible 175, a request for 400 gives 325. If the total is smaller than the visible size,
    // high falls below the origin and the outer max returns the origin. The sum is 64-bit so that
    // large totals can't overflow it.
    auto keep = [](int32_t v, int32_t origin, int32_t total, int32_t visible) {
        int64_t high = int64_t(origin) + total - visible;
        return static_cast<int32_t>(std::max<int64_t>(origin, std::min<int64_t>(v, high)));
    };
    AreaState& a = *live->state->area;
    int32_t nx = keep(x, info.totalX, info.totalW, info.visibleW),
            ny = keep(y, info.totalY, info.totalH, info.visibleH);
    // A scroll already at its limit ends here and causes no redraw.
    if (nx == a.posX && ny == a.posY)
        return;
    // QueryInfo reads the stored totals once laidOut is true, so the sizes it has been reporting
    // are stored first; otherwise they would change with the move.
    if (!a.laidOut) {
        a.totalW = info.totalW;
        a.totalH = info.totalH;
        a.laidOut = true;
    }
    a.posX = nx;
    a.posY = ny;
    InvalMoving(live);
}

void SAREA_Inval(RES_Obj area)
{
    WGT_Inval(HandleOf(Area(area, "SAREA_Inval")), 1);
}

void SAREA_PattAlign(RES_Obj area)
{
    ResObject* live = Area(area, "SAREA_PattAlign");
    const AreaState& a = *live->state->area;
    RES_Box c = Contents(live);
    // Moves the pattern origin with the scrolled contents. The mask keeps it in 0 to 7 for
    // negative differences too: contents at 10 and position 13 give -3 & 7 = 5.
    DRAW_SetPatternOrigin(HandleOf(live), static_cast<int16_t>((c.x - a.posX) & 7),
                          static_cast<int16_t>((c.y - a.posY) & 7));
}

// Tells a draw or print handler which part it is asked for and where. Either pointer may be null.
void SAREA_QueryDrawPart(RES_Obj area, int32_t* part, RES_Box* box)
{
    ResObject* live = Area(area, "SAREA_QueryDrawPart");
    if (part)
        *part = live->state->area->drawPart;
    if (box)
        *box = live->state->area->drawRect;
}

// Prints the whole contents through one draw notification, by making the area look unscrolled and
// as large as its total for that time. It does nothing unless the current print job belongs to
// this widget.
void SAREA_PartPrintContents(RES_Obj area)
{
    ResObject* live = Area(area, "SAREA_PartPrintContents");
    PrintJob* job = PrintJob::Current();
    if (!job || job->widget != live)
        return;
    AreaState& a = *live->state->area;
    SAREA_Info info;
    SAREA_QueryInfo(area, &info);
    RES_Box c = Contents(live);
    int32_t savedX = a.posX, savedY = a.posY, savedPart = a.drawPart;
    RES_Box savedRect = a.drawRect;
    a.posX = info.totalX;
    a.posY = info.totalY;
    // The contents' own offset is taken off the layout's: a left of 20 with contents at x 10 gives
    // 10. Negative layout values count as 0.
    job->left = std::max(0, a.printA) - c.x;
    job->top = std::max(0, a.printB) - c.y;
    // Job and box sizes are 16-bit, so they are capped at 32767; the sum is made in 64 bits first.
    job->width = static_cast<int16_t>(std::min<int64_t>(int64_t(info.totalW) + std::max(0, a.printA), 32767));
    job->height = static_cast<int16_t>(std::min<int64_t>(int64_t(info.totalH) + std::max(0, a.printB), 32767));
    a.drawPart = SAREA_PART_CONTENTS;
    a.drawRect = RES_Box{c.x, c.y, static_cast<int16_t>(std::min(info.totalW, 32767)),
                         static_cast<int16_t>(std::min(info.totalH, 32767))};
    // The handler may destroy the widget, so the handle is tested before live is touched again,
    // and the state is fetched anew for the restore.
    RES_Notify(area, NFY_SAREA_DRAW_PART);
    if (!ResObject::IsLive(area))
        return;
    AreaState& after = *live->state->area;
    after.posX = savedX;
    after.posY = savedY;
    after.drawPart = savedPart;
    after.drawRect = savedRect;
}

// Only records the offsets; SAREA_PartPrintContents applies them later.
void SAREA_PrintCalcLayout(RES_Obj area, int32_t left, int32_t top)
{
    AreaState& a = *Area(area, "SAREA_PrintCalcLayout")->state->area;
    a.printA = left;
    a.printB = top;
}

RES_Obj SAREA_GetSOver(RES_Obj area)
{
    RES_Obj overview = Area(area, "SAREA_GetSOver")->state->area->overview;
    return ResObject::IsLive(overview) ? overview : nullptr;
}

// A bar the area lacks has step 0, so stepping along it moves nothing.
int32_t SB_GetStep(RES_Obj area, int32_t bar)
{
    const AreaState& a = *Area(area, "SB_GetStep")->state->area;
    if (bar == SB_HORIZONTAL)
        return (a.flags & SAREA_FLAG_HBAR) ? a.stepH : 0;
    if (bar == SB_VERTICAL)
        return (a.flags & SAREA_FLAG_VBAR) ? a.stepV : 0;
    return 0;
}
