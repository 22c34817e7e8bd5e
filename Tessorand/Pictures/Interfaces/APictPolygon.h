#pragma once

#include "APictObject.h"
#include "APointList.h"

// A polygon, an open line, a two-point line or a single point of world
// points, drawn in their order; a closed outline repeats its first point.
// Its world bounds are kept and renewed when it moves. Stored under "Pcpg".
class APictPolygon : public APictObject {
public:
    APictPolygon() = default;
    explicit APictPolygon(const APointList& points);

    const APointList& GetPoints() const { return fPoints; }

    // Within the tolerance of the polyline; a polygon without points is missed.
    bool HitTest(ALayer* view, const AScreenPoint& screen, const APoint& world, double tolerance) override;
    // One point: a cross of 5 pixels; more: the polyline.
    void DrawShape(ALayer* view, bool inactive) override;
    // One or two points: a square on each; more: the corners of the bounds.
    void DrawSelectionHandles(ALayer* view, bool inactive) override;
    void MoveBy(const AScreenPoint& screenOffset, const APoint& worldOffset) override;
    bool CanExport(bool exactForm, bool selectedOnly) override;
    // The count and the name, the points, an empty line.
    void ExportText(std::ostream& out, ALayer* layer, bool exactForm, bool selectedOnly) override;
    bool GetWorldBounds(ARect* out) override;
    // Empty without points.
    void GetHitBounds(ALayerView* view, AScreenRect* out) override;
    void DrawFeedback(ALayerView* view, const AScreenPoint& displacement) override;

    void Write(AStreamBase& stream) override;
    // A negative point count or one the rest of the file cannot hold fails.
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

private:
    void DrawPoints(ALayer* view, const AScreenPoint& offset);
    void RenewBounds();

    APointList fPoints;
    ARect fBounds;
};
