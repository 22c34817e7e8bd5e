/*
 * Creates a quarter circle from a drag. The same computation serves the finished object and the
 * rubber band, so what is shown while dragging is what gets made.
 */
#include "ACreateArc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "APictArc.h"
#include "APictLayer.h"
#include "DRAW.h"
#include "PEN.h"
#include "PictDraw.h"

namespace {

constexpr int32_t kFeedbackPen = 2;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

} // namespace

ACreateArc::QuarterArc ACreateArc::ComputeQuarterArc(const APoint& p, const APoint& q)
{
    QuarterArc arc;
    // The longer side of the drag sets the radius, so the arc reaches the pointer only when both
    // sides are equal.
    arc.radius = std::max(std::fabs(p.x - q.x), std::fabs(p.y - q.y));
    const double r = arc.radius;
    // In every case one end of the arc is p and the other lies r away on both axes, toward q. From
    // (0, 0) to (3, 4), r is 4, the centre (4, 0), and 90 to 180 degrees runs from (4, 4) back to
    // (0, 0). Equal coordinates fall to the first matching case.
    if (q.x <= p.x && q.y <= p.y)
        arc = {APoint(p.x - r, p.y), r, 270, 360};
    else if (q.x <= p.x)
        arc = {APoint(p.x, p.y + r), r, 180, 270};
    else if (q.y <= p.y)
        arc = {APoint(p.x, p.y - r), r, 0, 90};
    else
        arc = {APoint(p.x + r, p.y), r, 90, 180};
    return arc;
}

APictObject* ACreateArc::MakeObject(const APoint& p, const APoint& q)
{
    const QuarterArc arc = ComputeQuarterArc(p, q);
    return A_NEW APictArc(arc.centre, arc.radius, arc.start, arc.end);
}

String ACreateArc::GetName()
{
    return String("Create Arc");
}

void ACreateArc::DrawFeedback(int32_t, const AScreenPoint& anchor, const AScreenPoint&, const AScreenPoint& current,
                              int32_t, int32_t)
{
    APictLayer* layer = GetPictLayer();
    const QuarterArc arc = ComputeQuarterArc(layer->ScreenToWorld(anchor), layer->ScreenToWorld(current));
    // World points on screen: the view's orientation mirrors them as it mirrors the arc.
    const int32_t s = int32_t(arc.start);
    const int32_t span = int32_t(arc.end) - s;
    // A quarter gives 90 / 4 = 22 segments, hence 23 points with both ends included.
    const int32_t n = std::max(span / 4, 1);
    std::vector<AScreenPoint> points;
    for (int32_t i = 0; i <= n; ++i) {
        const double t = (s + double(span) * i / n) * kRadiansPerDegree;
        points.push_back(layer->WorldToScreen(
            APoint(arc.centre.x + arc.radius * std::cos(t), arc.centre.y + arc.radius * std::sin(t))));
    }
    DRAW_SetPen(layer->GetToolkitWidget(), PEN_LoadById(kFeedbackPen));
    pictdraw::Polygon(layer, points);
}
