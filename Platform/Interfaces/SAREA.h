// Scroll areas: a contents part that shows a window onto a larger total
// area, two ruler strips beside it (when the "ruler" property gives their
// width) and the scroll bars the "bars" property names ("h", "v", "hv" or
// "none"; both by default). Positions and sizes of the total area are 32-bit.
#pragma once

#include "NotifyCodes.h"
#include "RES.h"

#include <cstdint>

enum : int32_t {
    SAREA_PART_NONE = 0,
    SAREA_PART_CONTENTS = 1,
    SAREA_PART_HRULER = 2, // above the contents
    SAREA_PART_VRULER = 3, // left of the contents
    SAREA_PART_HBAR = 4,
    SAREA_PART_VBAR = 5,
};

// Flags: which scroll bars the area has.
enum : int32_t {
    SAREA_FLAG_HBAR = 1,
    SAREA_FLAG_VBAR = 4,
};

enum : int32_t {
    SB_HORIZONTAL = 0,
    SB_VERTICAL = 1,
};

struct SAREA_Info {
    int32_t totalX = 0;
    int32_t totalY = 0;
    int32_t totalW = 0;
    int32_t totalH = 0;
    int32_t posX = 0;
    int32_t posY = 0;
    int32_t visibleW = 0; // the contents part's size; SAREA_SetInfo ignores it
    int32_t visibleH = 0;
};

void SAREA_QueryInfo(RES_Obj area, SAREA_Info* info);
// Takes the total area and the position; redraws the parts when they changed.
void SAREA_SetInfo(RES_Obj area, const SAREA_Info* info);
int32_t SAREA_GetFlags(RES_Obj area);
// The part under the point (area coordinates), SAREA_PART_NONE outside every part.
int32_t SAREA_Locate(RES_Obj area, int16_t x, int16_t y);
// The part's rectangle in area coordinates; empty for a part the area lacks.
void SAREA_PartToRect(RES_Obj area, int32_t part, RES_Box* box);
// Moves the position there, kept within the total area; redraws what moved.
void SAREA_Scroll(RES_Obj area, int32_t x, int32_t y);
void SAREA_Inval(RES_Obj area);
// Fill patterns of the area follow the scroll position.
void SAREA_PattAlign(RES_Obj area);
// The part being drawn or printed while 165 or 166 runs.
void SAREA_QueryDrawPart(RES_Obj area, int32_t* part, RES_Box* box);
// While printing: the contents part is drawn onto the page (165 for part 1).
void SAREA_PartPrintContents(RES_Obj area);
// The page layout: the contents are printed from (left, top) of the page
// offset by the two values.
void SAREA_PrintCalcLayout(RES_Obj area, int32_t left, int32_t top);
// The overview linked with SOVER_LinkSArea; null when none is.
RES_Obj SAREA_GetSOver(RES_Obj area);

// The step of the area's scroll bar (SB_HORIZONTAL or SB_VERTICAL): the
// "hstep" or "vstep" property, 16 by default; 0 for a bar the area lacks.
int32_t SB_GetStep(RES_Obj area, int32_t bar);
