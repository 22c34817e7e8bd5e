// The toolkit's drawing of overviews.
#include "OverviewClass.h"

#include "COLOR.h"
#include "DRAW.h"
#include "ResObject.h"
#include "SAREA.h"
#include "SOVER.h"
#include "WGT.h"

void OverviewClass::DefaultNotify(ResObject* overview, int32_t code) const
{
    RES_Obj area = SOVER_GetSArea(HandleOf(overview));
    if (code != NFY_DRAW || !area)
        return;
    SAREA_Info info;
    SAREA_QueryInfo(area, &info);
    int16_t x0, y0, x1, y1;
    SOVER_Point32ToPoint(HandleOf(overview), info.posX, info.posY, &x0, &y0);
    SOVER_Point32ToPoint(HandleOf(overview), info.posX + info.visibleW, info.posY + info.visibleH, &x1, &y1);
    RES_Box visible{x0, y0, static_cast<int16_t>(x1 - x0), static_cast<int16_t>(y1 - y0)};
    // The frame in the stock colours, whatever the program last drew on the overview with.
    DRAW_SetContext(HandleOf(overview), COLOR_LoadById(3), COLOR_Transparent(), nullptr, nullptr, nullptr);
    DRAW_Rect(HandleOf(overview), &visible);
}
