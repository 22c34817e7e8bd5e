// Overviews linked to scroll areas.
#include "SOVER.h"

#include "OverviewClass.h"
#include "PlatformFailure.h"
#include "ResObject.h"
#include "SAREA.h"
#include "WGT.h"
#include "WidgetFamily.h"

namespace {

ResObject* Overview(RES_Obj overview, const char* call)
{
    return WidgetOfFamily<OverviewClass>(overview, call, "an overview");
}

} // namespace

// The link is held on both sides, so both must change together. A null area just unlinks.
void SOVER_LinkSArea(RES_Obj overview, RES_Obj area)
{
    ResObject* live = Overview(overview, "SOVER_LinkSArea");
    ObjectState& state = STATE_Of(live);
    // Another overview may have taken over the old area since, so its back link is cleared only if
    // it still names this one.
    if (ResObject* old = ResObject::Find(state.linkedArea);
        old && old->state && old->state->area && old->state->area->overview == live->handle)
        old->state->area->overview = nullptr;
    state.linkedArea = nullptr;
    if (area) {
        SAREA_GetFlags(area); // checks the area and makes its state
        ResObject::Find(area)->state->area->overview = live->handle;
        state.linkedArea = area;
    }
    WGT_Inval(HandleOf(live), 1);
}

RES_Obj SOVER_GetSArea(RES_Obj overview)
{
    ResObject* live = Overview(overview, "SOVER_GetSArea");
    RES_Obj area = live->state ? live->state->linkedArea : nullptr;
    // The area may have gone since it was linked; its stale handle is reported as null.
    return ResObject::IsLive(area) ? area : nullptr;
}

// Scales a point in the area's coordinates to the overview's box. With an origin of 0, a total
// width of 500 and a box 100 wide, x 250 gives 50. Points outside the total are not clamped, and
// without an area or with an empty total the result stays 0.
void SOVER_Point32ToPoint(RES_Obj overview, int32_t x, int32_t y, int16_t* outX, int16_t* outY)
{
    ResObject* live = Overview(overview, "SOVER_Point32ToPoint");
    *outX = 0;
    *outY = 0;
    RES_Obj area = SOVER_GetSArea(HandleOf(live));
    if (!area)
        return;
    SAREA_Info info;
    SAREA_QueryInfo(area, &info);
    if (info.totalW > 0)
        *outX = static_cast<int16_t>((int64_t(x) - info.totalX) * live->box.w / info.totalW);
    if (info.totalH > 0)
        *outY = static_cast<int16_t>((int64_t(y) - info.totalY) * live->box.h / info.totalH);
}
