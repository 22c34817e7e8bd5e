// A contour of the domain layer: an outline, or an island inside one (a
// contour with a parent). Stored under "gect" with the drawn contour's record.
#pragma once

#include "AGraphicContour.h"

class AGeographicContour : public AGraphicContour {
public:
    AGeographicContour();
    explicit AGeographicContour(const APointList& points);

    // An island is highlighted with its outline too.
    bool IsHighlighted() override;
    virtual bool IsIsland() const;
    // A closed island is filled with the pattern "ptIsland".
    RES_Obj GetFillPattern() override;

    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();
};
