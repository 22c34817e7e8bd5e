// The element-count estimate, the boundary nodes and the first front angles.
#pragma once

#include "AMG_RunState.h"

#include <cstdint>

// trunc(0.85 × the sum of h² / (0.433 S²) over the cells inside), saturating at the int64 range.
int64_t AMG_EstimateElementCount();
// N to the nearest thousand, as the question shows it.
int64_t AMG_RoundedThousands(int64_t n);
// The question's text for an estimate of n elements.
const char* AMG_ConfirmationText(int64_t n);
// Starts the bar's front phase and asks from 2501 estimated elements on: 0 confirmed, -1 declined.
int32_t AMG_ConfirmElementCount(int64_t n);

// Whether a twin pair has first = p; the last such pair decides.
bool AMG_FindSegmentFrom(int32_t p, int32_t* other, int32_t* pair);
int32_t AMG_SubdivideBoundary();

// The next slot from `slot` in the direction (+1 or -1) that still holds a point.
int32_t AMG_NextFrontIndex(int32_t slot, int32_t direction);
int32_t AMG_FrontAngle(int32_t slot);
void AMG_ComputeFrontAngles();

// Accessors of the run starts and the front.
inline int32_t* AMG_RunStarts()
{
    return AMG_Elements<int32_t>(gAMG.runStarts);
}
inline int32_t* AMG_FrontSlots()
{
    return AMG_Elements<int32_t>(gAMG.frontSlots);
}
inline int32_t* AMG_FrontActive()
{
    return AMG_Elements<int32_t>(gAMG.frontActive);
}
inline int32_t* AMG_FrontAngles()
{
    return AMG_Elements<int32_t>(gAMG.frontAngles);
}
inline AMG_Point* AMG_Points()
{
    return AMG_Elements<AMG_Point>(gAMG.points);
}
// The size raster's value at a point relative to the origin.
double AMG_SizeAt(double x, double y);
