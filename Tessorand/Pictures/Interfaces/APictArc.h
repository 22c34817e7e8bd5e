#pragma once

#include <vector>

#include "APictObject.h"
#include "APointList.h"

// An arc of a circle in world units, counter-clockwise from the start to the
// end angle (degrees); when the start is not less than the end it passes
// through 0, so equal angles make a full turn. Angles are kept as read.
// Stored under "Pcar".
class APictArc : public APictObject {
public:
    // The document's default arc segment angle of copies, 18 degrees.
    static constexpr double kDefaultCopyArcAngle = 0.3141592653589793;
    APictArc() = default;
    APictArc(const APoint& centre, double radius, double start, double end);

    const APoint& GetCentre() const { return fCentre; }
    double GetRadius() const { return fRadius; }
    double GetStart() const { return fStart; }
    double GetEnd() const { return fEnd; }

    bool HitTest(ALayer* view, const AScreenPoint& screen, const APoint& world, double tolerance) override;
    void DrawShape(ALayer* view, bool inactive) override;
    void MoveBy(const AScreenPoint& screenOffset, const APoint& worldOffset) override;
    bool CanExport(bool exactForm, bool selectedOnly) override;
    // The points in steps of the document's copy arc angle.
    void ExportText(std::ostream& out, ALayer* layer, bool exactForm, bool selectedOnly) override;
    // The points of the plain text form in steps of about the angle (radians);
    // an angle that is not positive gives one step.
    APointList ExportPoints(double copyArcAngle) const;
    bool GetWorldBounds(ARect* out) override;
    void GetHitBounds(ALayerView* view, AScreenRect* out) override;
    void DrawFeedback(ALayerView* view, const AScreenPoint& displacement) override;

    // The screen points of the drawn segments, in order, for the view's axis
    // orientation; none for radius 0.
    std::vector<AScreenPoint> SegmentPoints(ALayer* view);
    // An angle outside [0, 360] reduced into [0, 360); others as they are.
    static double ReduceAngle(double degrees);

    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

private:
    void DrawSegments(ALayer* view, const AScreenPoint& offset);

    APoint fCentre;
    double fRadius = 0.0;
    double fStart = 0.0;
    double fEnd = 0.0;
};
