/*
 * Implements a circular arc picture object, held as a centre, a radius and two angles in degrees,
 * running counter-clockwise from start to end in world coordinates. Drawing and drag feedback
 * share SegmentPoints, which works in screen pixels, while export computes its own points in world
 * coordinates. Hit testing and bounds reduce the angles to one turn first; drawing and export use
 * them as stored.
 */
#include "APictArc.h"

#include <algorithm>
#include <cmath>

#include "ALayer.h"
#include "AScaleManager.h"
#include "AStreamBase.h"
#include "PictDraw.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180.0;
constexpr double kDegreesPerRadian = 57.29577951308232;
// Degrees per drawn segment, about.
constexpr double kSegmentDegrees = 4.0;
// The axis orientation codes that mirror the drawing.
constexpr int32_t kMirroredX = -2;
constexpr int32_t kMirroredY = -1;

// Reflects a direction about the vertical axis and keeps the result within 0 to 360: 30 becomes
// 150, 200 becomes 340, and 270 stays 270.
double MirrorX(double a)
{
    return a <= 180.0 ? 180.0 - a : 540.0 - a;
}

// Whether the arc from s to e (reduced) passes the direction a.
bool Passes(double s, double e, double a)
{
    // The second half handles arcs that wrap through 0: from 270 to 100 the direction 90 is passed
    // because 90 <= 100, while 180 lies in neither part.
    return (s <= a && a <= e) || (e <= s && (a <= e || s <= a));
}

} // namespace

APictArc::APictArc(const APoint& centre, double radius, double start, double end)
    : fCentre(centre), fRadius(radius), fStart(start), fEnd(end)
{}

// An angle of exactly 360 is kept and not turned into 0, so an arc from 0 to 360 still has its
// start below its end. fmod keeps the sign of its argument, hence the correction for negatives:
// -90 becomes 270, and 450 becomes 90.
double APictArc::ReduceAngle(double degrees)
{
    if (degrees >= 0.0 && degrees <= 360.0)
        return degrees;
    double a = std::fmod(degrees, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

bool APictArc::HitTest(ALayer*, const AScreenPoint&, const APoint& world, double tolerance)
{
    const double dx = world.x - fCentre.x;
    const double dy = world.y - fCentre.y;
    const double d = std::fabs(fRadius - std::sqrt(dx * dx + dy * dy));
    double a = std::atan2(dy, dx) / kRadiansPerDegree;
    // atan2 answers from -180 to 180, but the reduced angles it is compared with start at 0.
    if (a < 0.0)
        a += 360.0;
    const double s = ReduceAngle(fStart);
    const double e = ReduceAngle(fEnd);
    // An end at or below the start means the arc crosses 0: from 350 to 10, both 355 and 5 are
    // inside. Equal angles accept every direction.
    const bool inside = e <= s ? (a >= s || a <= e) : (s <= a && a <= e);
    return d <= tolerance && inside;
}

std::vector<AScreenPoint> APictArc::SegmentPoints(ALayer* view)
{
    std::vector<AScreenPoint> points;
    if (fRadius == 0.0)
        return points;
    double s = fStart;
    double e = fEnd;
    if (AScaleManager* scale = view->GetScaleManager()) {
        if (scale->GetXOrientation() == kMirroredX) {
            // Mirroring reverses the direction of travel, so the new start comes from the old end:
            // 0 to 90 becomes 90 to 180. The new start waits in ms because the old s is still
            // needed for the new end.
            const double ms = MirrorX(e);
            e = MirrorX(s);
            s = ms;
        }
        if (scale->GetYOrientation() == kMirroredY) {
            const double ms = 360.0 - e;
            e = 360.0 - s;
            s = ms;
        }
    }
    // The points are placed on the screen as the default orientation shows
    // them (x to the right, y up); the mirrored angles make up for the others.
    const double end = s >= e ? e + 360.0 : e;
    // Rounding down makes the segments slightly longer than the nominal size, 22 of them for 90
    // degrees. The minimum of one keeps a very short arc visible as a line and the division by n
    // valid.
    const int32_t n = std::max(1, int32_t((end - s) / kSegmentDegrees));
    const AScreenPoint c = view->WorldToScreen(fCentre);
    const double r = std::fabs(double(view->WorldToScreenLength(fRadius)));
    for (int32_t i = 0; i <= n; ++i) {
        const double t = (s + (end - s) * i / n) * kRadiansPerDegree;
        points.push_back(
            AScreenPoint{c.x + int32_t(std::lround(r * std::cos(t))), c.y - int32_t(std::lround(r * std::sin(t)))});
    }
    return points;
}

void APictArc::DrawSegments(ALayer* view, const AScreenPoint& d)
{
    std::vector<AScreenPoint> points = SegmentPoints(view);
    for (size_t i = 1; i < points.size(); ++i)
        pictdraw::Line(view, AScreenPoint{points[i - 1].x + d.x, points[i - 1].y + d.y},
                       AScreenPoint{points[i].x + d.x, points[i].y + d.y});
}

void APictArc::DrawShape(ALayer* view, bool)
{
    DrawSegments(view, AScreenPoint{});
}

void APictArc::DrawFeedback(ALayerView* view, const AScreenPoint& d)
{
    if (ALayer* layer = AsLayer(view))
        DrawSegments(layer, d);
}

void APictArc::MoveBy(const AScreenPoint&, const APoint& d)
{
    fCentre = APoint(fCentre.x + d.x, fCentre.y + d.y);
    BoundsChanged();
}

bool APictArc::CanExport(bool, bool)
{
    return true;
}

void APictArc::ExportText(std::ostream& out, ALayer* layer, bool, bool)
{
    WritePointItem(out, layer, ExportPoints(CopyArcAngle(layer)));
}

// The step is given in radians and converted to degrees here. With 0.1, about 5.73 degrees, an arc
// of 90 degrees gets 15 steps and 16 points, both ends included.
APointList APictArc::ExportPoints(double copyArcAngle) const
{
    const double end = fStart >= fEnd ? fEnd + 360.0 : fEnd;
    const double step = copyArcAngle * kDegreesPerRadian;
    const double steps = std::floor((end - fStart) / step);
    // A zero, negative or oversized step falls back to a single step, which still exports both
    // ends. The upper limit bounds the list and keeps the conversion to an integer in range for
    // tiny steps.
    const int32_t k = step > 0.0 && steps >= 1.0 ? int32_t(std::min(steps, 36000.0)) : 1;
    APointList points(k + 1);
    for (int32_t i = 0; i <= k; ++i) {
        const double t = (fStart + (end - fStart) * i / k) * kRadiansPerDegree;
        points.Append(APoint(std::cos(t) * fRadius + fCentre.x, std::sin(t) * fRadius + fCentre.y));
    }
    return points;
}

// Starts with the box around the two end points, then pushes a side out to the full radius for
// each axis direction the arc passes. From 45 to 135 only the top moves, to the centre plus the
// radius.
bool APictArc::GetWorldBounds(ARect* out)
{
    const double s = ReduceAngle(fStart);
    const double e = ReduceAngle(fEnd);
    const double r = fRadius;
    double x1 = fCentre.x + r * std::cos(s * kRadiansPerDegree);
    double y1 = fCentre.y + r * std::sin(s * kRadiansPerDegree);
    double x2 = fCentre.x + r * std::cos(e * kRadiansPerDegree);
    double y2 = fCentre.y + r * std::sin(e * kRadiansPerDegree);
    double minX = std::min(x1, x2), maxX = std::max(x1, x2);
    double minY = std::min(y1, y2), maxY = std::max(y1, y2);
    // Equal angles make a full turn, which passes every direction.
    if (e <= s)
        maxX = fCentre.x + r;
    if (Passes(s, e, 90.0))
        maxY = fCentre.y + r;
    if (Passes(s, e, 180.0))
        minX = fCentre.x - r;
    if (Passes(s, e, 270.0))
        minY = fCentre.y - r;
    *out = ARect(minX, minY, maxX, maxY);
    return true;
}

void APictArc::GetHitBounds(ALayerView* view, AScreenRect* out)
{
    ALayer* layer = AsLayer(view);
    ARect world;
    GetWorldBounds(&world);
    *out = layer ? layer->WorldRectToScreen(world) : AScreenRect{};
}

// Read takes the fields back in this same order, base class part first, so the two must change
// together.
void APictArc::Write(AStreamBase& stream)
{
    APictObject::Write(stream);
    WritePoint(stream, fCentre);
    stream.WriteDouble(fRadius);
    stream.WriteDouble(fStart);
    stream.WriteDouble(fEnd);
}

void APictArc::Read(AStreamBase& stream)
{
    APictObject::Read(stream);
    ReadPoint(stream, fCentre);
    fRadius = stream.ReadDouble();
    fStart = stream.ReadDouble();
    fEnd = stream.ReadDouble();
}

AClassTag APictArc::GetTag() const
{
    return MakeClassTag("Pcar");
}

AStreamable* APictArc::CreateForStream()
{
    return A_NEW APictArc;
}
