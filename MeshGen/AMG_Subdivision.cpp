/*
 * Splits the boundary chain into points spaced by the size raster and makes the first front from
 * them; it also estimates the element count for the confirmation. AMG_SubdivideBoundary takes the
 * segments in chain order and records where each one's points begin, which lets a twin side copy
 * its partner's points. StartFront then gives each point a slot, and the angle functions work on
 * the live slots. Chain coordinates must already be relative to the raster origin.
 */
#include "AMG_Subdivision.h"

#include "AMG_FrontIndex.h"
#include "AMG_Geometry.h"
#include "AMG_Input.h"
#include "AMG_SizeRaster.h"
#include "AProgressDialog.h"
#include "Alerts.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

int64_t AMG_EstimateElementCount()
{
    const double* sizes = AMG_Elements<double>(gAMG.sizeRaster);
    const int32_t* flags = AMG_Elements<int32_t>(gAMG.cellFlags);
    int32_t cells = (gAMG.rows + 1) * gAMG.stride;
    double h2 = gAMG.cellSize * gAMG.cellSize;
    double sum = 0.0;
    // Each unflagged cell adds its area over that of an equilateral triangle with the wanted side:
    // h = 3 and size 1 give 9 / 0.433 = 20.8, or 17.7 after the factor 0.85.
    for (int32_t k = 0; k < cells; ++k)
        if (flags[k] == 0)
            sum += h2 / (0.433 * AMG_Square(sizes[k]));
    double estimate = 0.85 * sum;
    // 2^63 as a double: anything from there on (or a NaN from a zero size) saturates.
    if (!(estimate < 9223372036854775808.0))
        return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(estimate);
}

int64_t AMG_RoundedThousands(int64_t n)
{
    // Adding 500 would overflow here, so the value is rounded down; otherwise 2499 gives 2000 and
    // 2500 gives 3000.
    if (n > std::numeric_limits<int64_t>::max() - 500)
        return n - n % 1000;
    return (n + 500) - (n + 500) % 1000;
}

const char* AMG_ConfirmationText(int64_t n)
{
    // Static, so that the returned pointer stays valid until the next call.
    static std::string text;
    text = "Auto Mesh Generator is about to create a mesh with approxematly " +
           std::to_string(AMG_RoundedThousands(n)) + " elements.\nAre you sure you want to continue?";
    return text.c_str();
}

int32_t AMG_ConfirmElementCount(int64_t n)
{
    const AMG_Input* input = AMG_GetInput();
    if (input != nullptr && input->progress != nullptr) {
        input->progress->BeginPhase(0, static_cast<double>(n), 45);
        input->progress->SetMinLabel("0");
        input->progress->SetMaxLabel(String(("approx. " + std::to_string(n)).c_str()));
    }
    if (n < 2501)
        return kAMG_Ok;
    return WarningAlert(AMG_ConfirmationText(n)) ? kAMG_Ok : kAMG_Failed;
}

bool AMG_FindSegmentFrom(int32_t p, int32_t* other, int32_t* pair)
{
    bool found = false;
    const AMG_TwinPair* twins = AMG_Twins();
    for (int32_t k = 0; k < gAMG.twinCount; ++k)
        if (twins[k].first == p) {
            *other = twins[k].second;
            *pair = k;
            found = true;
        }
    return found;
}

double AMG_SizeAt(double x, double y)
{
    // A point off the raster (the front may reach one beside a spike of the outline) reads
    // the nearest edge cell, never past the raster.
    auto clamp = [](double v, int32_t last) {
        // Also catches values that are not numbers. Both tests come before the cast, which could
        // not hold a huge value.
        if (!(v > 0))
            return 0;
        return v >= last ? last : static_cast<int32_t>(v);
    };
    int32_t column = clamp(x / gAMG.cellSize, gAMG.columns);
    int32_t row = clamp(y / gAMG.cellSize, gAMG.rows);
    return AMG_Elements<double>(gAMG.sizeRaster)[AMG_CellIndex(column, row, gAMG.stride)];
}

namespace {
int32_t AddPoint(double x, double y)
{
    if (AMG_SetArrayCount(&gAMG.points, gAMG.pointCount + 1) != 0)
        return kAMG_Failed;
    AMG_Points()[gAMG.pointCount++] = {x, y, 0};
    return kAMG_Ok;
}

bool IsSecondOfPair(int32_t s)
{
    const AMG_TwinPair* twins = AMG_Twins();
    for (int32_t k = 0; k < gAMG.twinCount; ++k)
        if (twins[k].second == s)
            return true;
    return false;
}

// The later side of a twin pair repeats the earlier side's points in reverse order.
int32_t CopyTwinSide(int32_t s, int32_t o, int32_t pair)
{
    AMG_TwinPair& twin = AMG_Twins()[pair];
    int32_t* runs = AMG_RunStarts();
    runs[s] = gAMG.pointCount;
    twin.firstStart = gAMG.pointCount;
    // The first point after the partner's run, which is the partner's end. With runs[o] = 4 and
    // runs[o + 1] = 7 the copies are 7, 6, 5; point 4 is left to the next segment.
    int32_t from = runs[o + 1];
    // When s directly follows o, runs[o + 1] is this run's own start, so the tip comes from the
    // chain and the copying begins one point earlier.
    if (twin.kind == kAMG_TipEdgePair) {
        const AMG_Vertex& tip = AMG_Chain()[s];
        if (AddPoint(tip.x, tip.y) != kAMG_Ok)
            return kAMG_Failed;
        --from;
    }
    for (int32_t q = from; q > runs[o]; --q) {
        // A copy must name a point already placed.
        if (q >= gAMG.pointCount)
            return kAMG_Failed;
        AMG_Point copied = AMG_Points()[q];
        if (AddPoint(copied.x, copied.y) != kAMG_Ok)
            return kAMG_Failed;
    }
    AMG_Twins()[pair].firstEnd = gAMG.pointCount;
    return kAMG_Ok;
}

// Steps along an ordinary edge by the local size, scaled so that the last step ends at its end.
int32_t SubdivideEdge(int32_t s)
{
    AMG_RunStarts()[s] = gAMG.pointCount;
    // An edge whose points a twin will copy gets at least two.
    size_t need = IsSecondOfPair(s) ? 2 : 0;
    AMG_Vertex a = AMG_Chain()[s];
    AMG_Vertex b = AMG_Chain()[s + 1];
    double length = std::sqrt(AMG_Square(b.x - a.x) + AMG_Square(b.y - a.y));
    double radians = AMG_SegmentAngle(a.x, a.y, b.x, b.y);
    double cs = std::cos(radians), sn = std::sin(radians);
    double walked = 0.0;
    std::vector<double> positions;
    while (walked < length) {
        positions.push_back(walked);
        // The computed cosine of a right angle is not exactly 0, so a vertical edge keeps its x.
        double x = a.x == b.x ? a.x : a.x + walked * cs;
        double y = a.y + walked * sn;
        int32_t column = 0, row = 0;
        if (!AMG_CellOf(x, y, &column, &row))
            return kAMG_Failed;
        double size = AMG_Elements<double>(gAMG.sizeRaster)[AMG_CellIndex(column, row, gAMG.stride)];
        // A size that is not positive would never end the stepping.
        if (!(size > 0))
            return kAMG_Failed;
        walked += size;
    }
    if (positions.size() < need) {
        positions = {0.0, length / 2};
        walked = length;
    }
    // A zero-length edge places no point, unless it needs two; then walked is 0 and the run fails.
    if (positions.empty())
        return kAMG_Ok;
    if (walked == 0)
        return kAMG_Failed;
    for (double position : positions) {
        // Squeezes out the overshoot: length 10 at size 3 gives 0, 3, 6, 9 with walked = 12,
        // scaled to 0, 2.5, 5, 7.5. The end point belongs to the next segment.
        double scaled = position * (length / walked);
        if (AddPoint(a.x + (b.x - a.x) * scaled / length, a.y + (b.y - a.y) * scaled / length) != kAMG_Ok)
            return kAMG_Failed;
    }
    return kAMG_Ok;
}

int32_t StartFront()
{
    int32_t n = gAMG.pointCount;
    AMG_RunStarts()[gAMG.chainCount - 1] = n;
    gAMG.frontSlotCount = n;
    gAMG.liveFrontCount = n;
    // One slot more than points; the last holds -1, the mark of an empty slot.
    if (AMG_SetArrayCount(&gAMG.frontSlots, n + 1) != 0 || AMG_SetArrayCount(&gAMG.frontActive, n + 1) != 0 ||
        AMG_SetArrayCount(&gAMG.frontAngles, n + 1) != 0)
        return kAMG_Failed;
    for (int32_t k = 0; k <= n; ++k) {
        AMG_FrontSlots()[k] = k < n ? k : -1;
        AMG_FrontActive()[k] = 1;
        AMG_FrontAngles()[k] = 0;
    }
    return kAMG_Ok;
}
} // namespace

int32_t AMG_SubdivideBoundary()
{
    if (gAMG.chainCount < 2 || AMG_SetArrayCount(&gAMG.runStarts, gAMG.chainCount) != 0)
        return kAMG_Failed;
    for (int32_t s = 0; s + 1 < gAMG.chainCount; ++s) {
        int32_t other = 0, pair = 0;
        int32_t result = AMG_FindSegmentFrom(s, &other, &pair) ? CopyTwinSide(s, other, pair) : SubdivideEdge(s);
        if (result != kAMG_Ok)
            return result;
    }
    return StartFront();
}

int32_t AMG_NextFrontIndex(int32_t slot, int32_t direction)
{
    const int32_t* slots = AMG_FrontSlots();
    int32_t n = gAMG.frontSlotCount;
    if (gAMG_FrontIndex.IsOn() && slot < n && slots[slot] != -1)
        return direction > 0 ? gAMG_FrontIndex.Next(slot) : gAMG_FrontIndex.Previous(slot);
    // Goes round the slots in a circle past the empty ones; at least one must be live or the loop
    // has no end.
    do {
        slot += direction;
        if (slot >= n)
            slot = 0;
        else if (slot < 0)
            slot = n - 1;
    } while (slots[slot] == -1);
    return slot;
}

int32_t AMG_FrontAngle(int32_t slot)
{
    int32_t p = AMG_NextFrontIndex(slot, -1);
    int32_t n = AMG_NextFrontIndex(slot, 1);
    int32_t a1 = AMG_FrontEdgeDegrees(p, slot);
    int32_t a2 = AMG_FrontEdgeDegrees(n, slot);
    // Turns from the previous edge to the next, with wrap: a1 = 350 and a2 = 20 give 30.
    int32_t angle = a2 >= a1 ? a2 - a1 : a2 + 360 - a1;
    // Equal directions can also mean a full turn, as at the tip of a twin pair, where the angle is
    // 360.
    if (angle == 0) {
        const AMG_TwinPair* twins = AMG_Twins();
        for (int32_t k = 0; k < gAMG.twinCount; ++k)
            if (twins[k].kind == kAMG_TipEdgePair && twins[k].firstStart == slot)
                return 360;
    }
    return angle;
}

void AMG_ComputeFrontAngles()
{
    for (int32_t k = 0; k < gAMG.frontSlotCount; ++k)
        if (AMG_FrontSlots()[k] != -1)
            AMG_FrontAngles()[k] = AMG_FrontAngle(k);
}
