// The contour family of the domain layer: outlines and their islands, two
// levels deep; a new contour may not touch, enclose or lie inside an island.
// Stored under "gecf" with the drawn family's record.
#pragma once

#include "AGraphicContourFamily.h"

class AGeographicFamily : public AGraphicContourFamily {
public:
    AGeographicFamily();
    explicit AGeographicFamily(ALayer* owner);

    AGraphicContour* CreateContour(ALayer* layer, const APointList& points) override;
    bool NoContourCrossesPolygon(const APointList& points, bool closed, bool onePoint) override;
    using AGraphicContourFamily::NoContourCrossesPolygon;
    // Nothing may lie inside an island.
    bool IsNestingValid() const override;

    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

protected:
    bool IsOwnContourClass(const AGraphicContour& contour) const override;
};
