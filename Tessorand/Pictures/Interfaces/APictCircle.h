#pragma once

#include "APictObject.h"
#include "APointList.h"

// A circle in world units, drawn as a marker of its screen diameter. Stored
// under "Pccr".
class APictCircle : public APictObject {
public:
    APictCircle() = default;
    APictCircle(const APoint& centre, double radius);

    const APoint& GetCentre() const { return fCentre; }
    double GetRadius() const { return fRadius; }

    bool HitTest(ALayer* view, const AScreenPoint& screen, const APoint& world, double tolerance) override;
    void DrawShape(ALayer* view, bool inactive) override;
    void MoveBy(const AScreenPoint& screenOffset, const APoint& worldOffset) override;
    bool CanExport(bool exactForm, bool selectedOnly) override;
    // The points in steps of the default copy arc angle.
    void ExportText(std::ostream& out, ALayer* layer, bool exactForm, bool selectedOnly) override;
    // The points of the plain text form in steps of about the angle (radians);
    // an angle that is not positive gives one step.
    APointList ExportPoints(double copyArcAngle) const;
    bool GetWorldBounds(ARect* out) override;
    void GetHitBounds(ALayerView* view, AScreenRect* out) override;
    void DrawFeedback(ALayerView* view, const AScreenPoint& displacement) override;

    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

private:
    void DrawAt(ALayer* view, const AScreenPoint& offset);

    APoint fCentre;
    double fRadius = 0.0;
};
