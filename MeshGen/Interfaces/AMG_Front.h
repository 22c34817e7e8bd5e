// The advancing front: closes or advances the sharpest active front node until the domain is filled.
#pragma once

#include <cstdint>

int32_t AMG_AdvanceFront();
int32_t AMG_CloseFrontAngle(int32_t i);
int32_t AMG_AdvanceFrontNode(int32_t i);
int32_t AMG_SplitWideAngle(int32_t i, double size, int32_t* done);
int32_t AMG_SplitChord(int32_t previous, int32_t i, int32_t next);

// Appends the triangle of the slots' points; -1 when storage fails.
int32_t AMG_AddTriangle(int32_t slotA, int32_t slotB, int32_t slotC);
void AMG_UpdateFrontAngles(int32_t slotA, int32_t slotB);
double AMG_FrontDistance(int32_t slotA, int32_t slotB);
// Moves the slots between the nearest removed slot below i and i down by one; 0 when there is none.
int32_t AMG_CompactFront(int32_t i);
bool AMG_IsChordVisible(int32_t slotA, int32_t slotB);
// Whether a crossing of chord ab with front edge cd is one along a slit (point numbers).
bool AMG_SegmentsTouchBridge(int32_t a, int32_t b, int32_t c, int32_t d);
bool AMG_OnSameBoundaryRun(int32_t p, int32_t q);
