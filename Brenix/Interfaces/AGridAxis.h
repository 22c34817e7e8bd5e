#pragma once

#include <cstdint>

#include "YBlock.h"

// The arithmetic of one direction of a grid: the line offsets of columns or of
// rows, ascending from 0, and how blocks lie on them. Lookups are binary
// searches over the ascending offsets.
class AGridAxis {
public:
    // What a resize did to the lines, for the renumbering of stored values.
    struct Change {
        int32_t removedHigh = 0;
        int32_t removedLow = 0;
        int32_t addedLow = 0;
    };

    static int32_t BlockCount(const YBlock<double>& lines, int16_t nodeCentred);
    // The block (from 1) that holds offset d; offsets beyond an end count in
    // the block at that end.
    static int32_t BlockAt(const YBlock<double>& lines, int16_t nodeCentred, double d);
    static void BlockSpan(const YBlock<double>& lines, int16_t nodeCentred, int32_t block, double* low, double* high);
    // First index whose offset is at least (beyond) the value; the count when none.
    static int32_t FirstAtLeast(const YBlock<double>& lines, double value);
    static int32_t FirstBeyond(const YBlock<double>& lines, double value);
    // Cuts the lines to the new extent [newLow, newHigh] of the old one [oldLow,
    // oldHigh]; shrinking the high edge keeps a margin of 0.05 of the spacing when
    // asked to. The list never grows beyond maxLines.
    static Change Resize(YBlock<double>& lines, double oldLow, double oldHigh, double newLow, double newHigh,
                         bool shrinkMargin, int32_t maxLines);

private:
    static void GrowHigh(YBlock<double>& inner, double newHigh, int32_t room);
    static int32_t ShrinkHigh(YBlock<double>& inner, double newHigh, bool margin);
    static int32_t GrowLow(YBlock<double>& inner, double oldLow, double oldHigh, double newLow, int32_t room);
};
