/*
 * Maps positions to 1-based blocks along one axis of a grid, and rebuilds the axis when its ends
 * move. The lines are ascending offsets from the axis's low end, so the first is 0 and the last is
 * the length; the binary searches depend on that order. Resize works on the interior lines in
 * absolute positions, settles the high end before the low end, then writes the offsets again from
 * the new low end.
 */
#include "AGridAxis.h"

#include <algorithm>

int32_t AGridAxis::BlockCount(const YBlock<double>& lines, int16_t nodeCentred)
{
    return nodeCentred ? lines.Count() : lines.Count() - 1;
}

int32_t AGridAxis::BlockAt(const YBlock<double>& lines, int16_t nodeCentred, double d)
{
    const double* o = lines.Data();
    const int32_t n = lines.Count();
    if (!nodeCentred) {
        return std::clamp(FirstBeyond(lines, d), int32_t(1), n - 1);
    }
    // The first midpoint at or beyond d; a point on a midpoint belongs to the lower block.
    int32_t low = 1;
    int32_t high = n;
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        if ((o[mid - 1] + o[mid]) / 2 >= d) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return low;
}

void AGridAxis::BlockSpan(const YBlock<double>& lines, int16_t nodeCentred, int32_t block, double* low, double* high)
{
    const double* o = lines.Data();
    if (!nodeCentred) {
        *low = o[block - 1];
        *high = o[block];
        return;
    }
    *low = block == 1 ? 0.0 : (o[block - 2] + o[block - 1]) / 2;
    *high = block == lines.Count() ? o[block - 1] : (o[block - 1] + o[block]) / 2;
}

int32_t AGridAxis::FirstAtLeast(const YBlock<double>& lines, double value)
{
    const double* o = lines.Data();
    return int32_t(std::lower_bound(o, o + lines.Count(), value) - o);
}

int32_t AGridAxis::FirstBeyond(const YBlock<double>& lines, double value)
{
    const double* o = lines.Data();
    return int32_t(std::upper_bound(o, o + lines.Count(), value) - o);
}

AGridAxis::Change AGridAxis::Resize(YBlock<double>& lines, double oldLow, double oldHigh, double newLow, double newHigh,
                                    bool shrinkMargin, int32_t maxLines)
{
    // The interior lines as absolute positions.
    YBlock<double> inner(uint32_t(lines.Count()));
    for (int32_t i = 1; i + 1 < lines.Count(); ++i) {
        inner.InsertAt(oldLow + lines.At(i), -1);
    }
    Change change;
    if (newHigh >= oldHigh) {
        // Two of maxLines are kept back for the outer lines, which are added again at the end.
        GrowHigh(inner, newHigh, maxLines - 2 - inner.Count());
    } else {
        change.removedHigh = ShrinkHigh(inner, newHigh, shrinkMargin);
    }
    if (newLow > oldLow) {
        while (inner.Count() > 0 && inner.At(0) < newLow) {
            inner.RemoveAt(0);
            ++change.removedLow;
        }
    } else {
        change.addedLow = GrowLow(inner, oldLow, oldHigh, newLow, maxLines - 2 - inner.Count());
    }
    lines.SetCount(0);
    lines.InsertAt(0.0, -1);
    for (int32_t i = 0; i < inner.Count(); ++i) {
        lines.InsertAt(inner.At(i) - newLow, -1);
    }
    lines.InsertAt(newHigh - newLow, -1);
    return change;
}

void AGridAxis::GrowHigh(YBlock<double>& inner, double newHigh, int32_t room)
{
    if (inner.Count() < 2) {
        return;
    }
    // Repeats the last interior step, stopping a twentieth of it short of the edge to avoid a
    // sliver block. After 10 and 20 with a new edge at 40, 30 is added but 40 is not, as it is not
    // below 39.5.
    const double s = inner.Last() - inner.At(inner.Count() - 2);
    if (s == 0) {
        return;
    }
    for (double v = inner.Last() + s; v < newHigh - 0.05 * s && room > 0; v += s, --room) {
        inner.InsertAt(v, -1);
    }
}

int32_t AGridAxis::ShrinkHigh(YBlock<double>& inner, double newHigh, bool margin)
{
    if (inner.Count() == 0) {
        return 0;
    }
    const double s = inner.Count() >= 2 ? inner.Last() - inner.At(inner.Count() - 2) : 0.0;
    const double limit = margin ? newHigh - 0.05 * s : newHigh;
    int32_t removed = 0;
    while (inner.Count() > 0 && inner.Last() > limit) {
        inner.RemoveAt(-1);
        ++removed;
    }
    return removed;
}

int32_t AGridAxis::GrowLow(YBlock<double>& inner, double oldLow, double oldHigh, double newLow, int32_t room)
{
    double s = oldHigh - oldLow;
    double p = oldHigh;
    if (inner.Count() == 1) {
        s = inner.At(0) - oldLow;
        p = inner.At(0);
    } else if (inner.Count() >= 2) {
        s = inner.At(1) - inner.At(0);
        p = inner.At(0);
    }
    if (s == 0) {
        return 0;
    }
    YBlock<double> front;
    for (double v = p - s; v > newLow + 0.05 * s && room > 0; v -= s, --room) {
        front.InsertAt(v, -1);
    }
    const int32_t added = front.Count();
    YBlock<double> joined(uint32_t(added + inner.Count()));
    for (int32_t i = added - 1; i >= 0; --i) {
        joined.InsertAt(front.At(i), -1);
    }
    for (int32_t i = 0; i < inner.Count(); ++i) {
        joined.InsertAt(inner.At(i), -1);
    }
    inner = joined;
    return added;
}
