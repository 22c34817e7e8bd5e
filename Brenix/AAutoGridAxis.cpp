/*
 * Generates positions along one axis from a piecewise constant target spacing. Each breakpoint
 * carries the density that holds until the next one; intervals can only lower it, and bounds add
 * cuts of their own. Walk divides the axis at both and hands each piece to a callback, so counting
 * and computing share the same stepping. Intervals and bounds must be applied before either is
 * called.
 */
#include "AAutoGridAxis.h"

#include <algorithm>
#include <cmath>

namespace {

// The index of the first entry greater than the value, or the count.
int32_t FirstGreater(const YBlock<double>& values, double value)
{
    int32_t i = 0;
    while (i < values.Count() && !(values.At(i) > value)) {
        ++i;
    }
    return i;
}

} // namespace

AAutoGridAxis::AAutoGridAxis(double low, double high, double density)
{
    fBreakpoints.InsertAt(low, -1).InsertAt(high, -1);
    fValues.InsertAt(density, -1).InsertAt(density, -1);
    fBounds.InsertAt(low, -1).InsertAt(high, -1);
}

void AAutoGridAxis::ApplyDensityInterval(double low, double high, double density)
{
    if (fBreakpoints.At(0) > high || fBreakpoints.At(fBreakpoints.Count() - 1) < low) {
        return;
    }
    // Splits the range at both ends, then lowers the part between. Breakpoints 0 and 100 with
    // density 5, given 20 to 40 at 2, become 0, 20, 40 and 100 with densities 5, 2, 5 and 5.
    const int32_t b = FirstGreater(fBreakpoints, high);
    int32_t e = b - 1;
    if (fBreakpoints.At(e) != high) {
        fBreakpoints.InsertAt(high, b);
        fValues.InsertAt(fValues.At(e), b);
        e = b;
    }
    int32_t i = FirstGreater(fBreakpoints, low);
    if (i != 0) {
        if (fBreakpoints.At(i - 1) != low) {
            fBreakpoints.InsertAt(low, i);
            fValues.InsertAt(fValues.At(i - 1), i);
            ++e;
        } else {
            --i;
        }
    }
    for (int32_t k = i; k < e; ++k) {
        fValues.At(k) = std::min(fValues.At(k), density);
    }
}

void AAutoGridAxis::AddBound(double position)
{
    const int32_t i = FirstGreater(fBounds, position);
    // A position before the first bound is ignored.
    if (i != 0) {
        fBounds.InsertAt(position, i);
    }
}

template <class Step>
void AAutoGridAxis::Walk(Step step, bool (*breakRequested)()) const
{
    double c = fBounds.At(0);
    for (int32_t pair = 0; pair + 1 < fBounds.Count(); ++pair) {
        if (fBounds.At(pair) >= fEnd || (breakRequested != nullptr && breakRequested())) {
            break;
        }
        const double b = fBounds.At(pair + 1);
        c = fBounds.At(pair);
        do {
            const int32_t d = FirstGreater(fBreakpoints, c);
            const double s = d < fBreakpoints.Count() ? std::min(fBreakpoints.At(d), b) : b;
            // At 0 the tolerance is 0: a step of no length (a bound repeated there) adds nothing.
            if (s - c >= std::fabs(c) * 1e-6 && s > c) {
                const double density = fValues.At(std::max(d - 1, int32_t(0)));
                double n = std::trunc((s - c) / density);
                // One whole step is raised to two, and none to one: a length of 10 gives 3 steps
                // at density 3, 2 at density 6 and 1 at density 20.
                n = n < 2 ? n + 1 : n;
                step(c, (s - c) / n, n);
            }
            // A step shorter than the tolerance adds nothing and moves on to s.
            c = s;
        } while (b - c > std::fabs(b) * 1e-6);
    }
    // Closes the run with the last position reached, which the pieces leave out.
    step(c, 0.0, 1.0);
}

int64_t AAutoGridAxis::CountPositions() const
{
    double total = 0;
    Walk([&](double, double, double n) { total += n; }, nullptr);
    // Converting a double beyond the 64-bit range is undefined, so the total is capped.
    return total >= 9e18 ? INT64_MAX : int64_t(total);
}

void AAutoGridAxis::ComputePositions(YBlock<double>& positions, bool (*breakRequested)()) const
{
    positions.Clear();
    Walk(
        [&](double c, double g, double n) {
            for (int64_t e = 0; e < int64_t(n); ++e) {
                positions.InsertAt(c + double(e) * g, -1);
            }
        },
        breakRequested);
}
