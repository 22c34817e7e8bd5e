#pragma once

#include "ABlockContourTotals.h"

// The block aggregates' totals over the contours of an information or domain
// layer. Only the contours with a point or segment near the block are related
// to it (a segment index kept with the family until its next change), each
// through its segments near the block alone; they are visited in family order,
// and the segments in their order, so totals add up to the bit as over every
// contour and every segment.
class AContourBlockTotals : public ABlockContourTotals {
public:
    bool Compute(ALayer& layer, const APointList& block, int32_t filter, Total total, AExpression* parameter,
                 const AEvalContext& caller, double* result) override;

    // Installs one instance for the program; null takes it out again.
    static void Install();
    static void Uninstall();
};
