/*
 * Implements a circle picture object, held as a centre and a radius. On screen it is a marker
 * sized by its diameter in pixels, while export turns it into a closed ring of world points. Only
 * the outline can be hit, although the bounds cover the whole disc.
 */
#include "APictCircle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ALayer.h"
#include "APictArc.h"
#include "AStreamBase.h"
#include "PictDraw.h"

APictCircle::APictCircle(const APoint& centre, double radius) : fCentre(centre), fRadius(radius) {}

bool APictCircle::HitTest(ALayer*, const AScreenPoint&, const APoint& world, double tolerance)
{
    const double dx = world.x - fCentre.x;
    const double dy = world.y - fCentre.y;
    // The distance to the outline decides: with radius 10 and tolerance 1, points 9 to 11 from the
    // centre hit, and the centre itself misses.
    return std::fabs(fRadius - std::sqrt(dx * dx + dy * dy)) <= tolerance;
}

// The offset is in pixels: zero for normal drawing, the drag displacement for feedback. The stored
// centre stays as it is until MoveBy.
void APictCircle::DrawAt(ALayer* view, const AScreenPoint& d)
{
    if (fRadius == 0.0)
        return;
    const int32_t size = std::abs(view->WorldToScreenLength(2.0 * fRadius));
    AScreenPoint c = view->WorldToScreen(fCentre);
    pictdraw::Marker(view, AScreenPoint{c.x + d.x, c.y + d.y}, size);
}

void APictCircle::DrawShape(ALayer* view, bool)
{
    DrawAt(view, AScreenPoint{});
}

void APictCircle::DrawFeedback(ALayerView* view, const AScreenPoint& d)
{
    if (ALayer* layer = AsLayer(view))
        DrawAt(layer, d);
}

void APictCircle::MoveBy(const AScreenPoint&, const APoint& d)
{
    fCentre = APoint(fCentre.x + d.x, fCentre.y + d.y);
    BoundsChanged();
}

bool APictCircle::CanExport(bool, bool)
{
    return true;
}

void APictCircle::ExportText(std::ostream& out, ALayer* layer, bool, bool)
{
    WritePointItem(out, layer, ExportPoints(CopyArcAngle(layer)));
}

APointList APictCircle::ExportPoints(double copyArcAngle) const
{
    constexpr double kPi = 3.14159265358979323846;
    // A step of zero makes this infinite, so the value may be converted to an integer only after
    // the checks below. Their upper limit also bounds the list for tiny steps.
    const double steps = std::floor(360.0 / (copyArcAngle * 57.29577951308232));
    // A step beyond a full turn, or none, would divide by zero: one step then.
    const int32_t k = copyArcAngle > 0.0 && steps >= 1.0 ? int32_t(std::min(steps, 36000.0)) : 1;
    APointList points(k + 1);
    for (int32_t i = 0; i <= k; ++i) {
        const double t = 2.0 * kPi * i / k;
        points.Append(APoint(std::cos(t) * fRadius + fCentre.x, std::sin(t) * fRadius + fCentre.y));
    }
    return points;
}

bool APictCircle::GetWorldBounds(ARect* out)
{
    *out = ARect(fCentre.x - fRadius, fCentre.y - fRadius, fCentre.x + fRadius, fCentre.y + fRadius);
    return true;
}

void APictCircle::GetHitBounds(ALayerView* view, AScreenRect* out)
{
    ALayer* layer = AsLayer(view);
    ARect world;
    GetWorldBounds(&world);
    *out = layer ? layer->WorldRectToScreen(world) : AScreenRect{};
}

void APictCircle::Write(AStreamBase& stream)
{
    APictObject::Write(stream);
    WritePoint(stream, fCentre);
    stream.WriteDouble(fRadius);
}

// The order must stay that of Write: base class part, centre, radius.
void APictCircle::Read(AStreamBase& stream)
{
    APictObject::Read(stream);
    ReadPoint(stream, fCentre);
    fRadius = stream.ReadDouble();
}

AClassTag APictCircle::GetTag() const
{
    return MakeClassTag("Pccr");
}

AStreamable* APictCircle::CreateForStream()
{
    return A_NEW APictCircle;
}
