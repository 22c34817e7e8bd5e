#pragma once

#include <cstdint>
#include <limits>

#include "YBlock.h"

// One axis of the automatic grid: a density profile (ascending breakpoints,
// and the wished block size from each breakpoint to the next) and the bounds
// at which lines must lie. The line positions hold every bound and every
// breakpoint between the bounds, with equal steps between them of at least
// the density where a stretch is two densities long or more.
class AAutoGridAxis {
public:
    AAutoGridAxis(double low, double high, double density);

    // Lowers the profile to the density over low to high.
    void ApplyDensityInterval(double low, double high, double density);
    // A bound before the first one is not added; one at or beyond the last is appended.
    void AddBound(double position);
    // Bounds at or beyond the end start no pair: the positions stop at the
    // first such bound, so a grid's edge ends them however far the bounds reach.
    void SetEnd(double end) { fEnd = end; }
    // The number of positions ComputePositions makes, counted without making them.
    int64_t CountPositions() const;
    // Stops before the next pair of bounds when breakRequested answers true.
    void ComputePositions(YBlock<double>& positions, bool (*breakRequested)() = nullptr) const;

    const YBlock<double>& GetBreakpoints() const { return fBreakpoints; }
    const YBlock<double>& GetValues() const { return fValues; }
    const YBlock<double>& GetBounds() const { return fBounds; }

private:
    // Calls step(c, g, n) for each run of n positions c, c + g, ...; the walk
    // from one bound to the next always reaches it.
    template <class Step>
    void Walk(Step step, bool (*breakRequested)()) const;

    YBlock<double> fBreakpoints;
    YBlock<double> fValues;
    YBlock<double> fBounds;
    double fEnd = std::numeric_limits<double>::infinity();
};
