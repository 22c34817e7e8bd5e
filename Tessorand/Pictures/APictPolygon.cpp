/*
 * Draws, tests, moves and stores an object made of world points, from a single marked point up to
 * a full polygon. fBounds caches the box of fPoints and serves hit testing and both bounds
 * queries, so whatever changes the points has to call RenewBounds before the box is used again.
 * Points become screen positions at drawing time, with an offset that also serves the drag
 * outline.
 */
#include "APictPolygon.h"

#include <vector>

#include "ALayer.h"
#include "AStreamBase.h"
#include "PictDraw.h"

namespace {

// Half the arm of the cross that shows a single point.
constexpr int32_t kCrossArm = 2;

AScreenPoint Moved(const AScreenPoint& p, const AScreenPoint& d)
{
    return AScreenPoint{p.x + d.x, p.y + d.y};
}

} // namespace

APictPolygon::APictPolygon(const APointList& points) : fPoints(points)
{
    RenewBounds();
}

void APictPolygon::RenewBounds()
{
    // An empty list gets a default rectangle; the methods that use the box check the point count
    // first.
    fBounds = fPoints.Count() > 0 ? fPoints.GetBounds() : ARect();
}

bool APictPolygon::HitTest(ALayer*, const AScreenPoint&, const APoint& world, double tolerance)
{
    if (fPoints.Count() == 0)
        return false;
    // Nothing beyond the bounds grown by the tolerance can be that near.
    if (world.x < fBounds.GetX() - tolerance || world.x > fBounds.GetMaxX() + tolerance ||
        world.y < fBounds.GetY() - tolerance || world.y > fBounds.GetMaxY() + tolerance)
        return false;
    // The tolerance is in world units, and a distance equal to it still hits.
    return fPoints.DistanceTo(world) <= tolerance;
}

void APictPolygon::DrawShape(ALayer* view, bool)
{
    DrawPoints(view, AScreenPoint{});
}

void APictPolygon::DrawPoints(ALayer* view, const AScreenPoint& offset)
{
    const int32_t n = fPoints.Count();
    if (n == 1) {
        // One point has no outline to draw, so it gets a cross: at (10, 10) the arms run from 8 to
        // 12.
        AScreenPoint s = Moved(view->WorldToScreen(fPoints.GetPoint(0)), offset);
        pictdraw::Line(view, AScreenPoint{s.x - kCrossArm, s.y}, AScreenPoint{s.x + kCrossArm, s.y});
        pictdraw::Line(view, AScreenPoint{s.x, s.y - kCrossArm}, AScreenPoint{s.x, s.y + kCrossArm});
        return;
    }
    std::vector<AScreenPoint> screen;
    screen.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i)
        screen.push_back(Moved(view->WorldToScreen(fPoints.GetPoint(i)), offset));
    pictdraw::Polygon(view, screen);
}

void APictPolygon::DrawSelectionHandles(ALayer* view, bool inactive)
{
    const int32_t n = fPoints.Count();
    // With one or two points the handles sit on the points themselves, since box corners would
    // coincide or lie off the line.
    if (n > 2) {
        APictObject::DrawSelectionHandles(view, inactive);
        return;
    }
    pictdraw::SetHandleStyle(view);
    const int32_t h = kHandleSize / 2;
    for (int32_t i = 0; i < n; ++i) {
        AScreenPoint s = view->WorldToScreen(fPoints.GetPoint(i));
        pictdraw::Rect(view, AScreenRect{s.x - h, s.y - h, kHandleSize, kHandleSize});
    }
}

void APictPolygon::MoveBy(const AScreenPoint&, const APoint& d)
{
    for (int32_t i = 0; i < fPoints.Count(); ++i) {
        APoint p = fPoints.GetPoint(i);
        fPoints.SetPoint(i, APoint(p.x + d.x, p.y + d.y));
    }
    // The container is told last, when fBounds already covers the moved points.
    RenewBounds();
    BoundsChanged();
}

bool APictPolygon::CanExport(bool exactForm, bool)
{
    return !exactForm;
}

void APictPolygon::ExportText(std::ostream& out, ALayer* layer, bool, bool)
{
    WritePointItem(out, layer, fPoints);
}

bool APictPolygon::GetWorldBounds(ARect* out)
{
    // On false the caller's rectangle is left alone.
    if (fPoints.Count() == 0)
        return false;
    *out = fBounds;
    return true;
}

void APictPolygon::GetHitBounds(ALayerView* view, AScreenRect* out)
{
    ALayer* layer = AsLayer(view);
    *out = layer && fPoints.Count() > 0 ? layer->WorldRectToScreen(fBounds) : AScreenRect{};
}

void APictPolygon::DrawFeedback(ALayerView* view, const AScreenPoint& d)
{
    if (ALayer* layer = AsLayer(view))
        DrawPoints(layer, d);
}

void APictPolygon::Write(AStreamBase& stream)
{
    APictObject::Write(stream);
    // The count goes first because Read runs its loop by it.
    stream.WriteLong(fPoints.Count());
    for (int32_t i = 0; i < fPoints.Count(); ++i)
        WritePoint(stream, fPoints.GetPoint(i));
}

void APictPolygon::Read(AStreamBase& stream)
{
    APictObject::Read(stream);
    // A point takes two real fields.
    const int32_t n = stream.ReadCount(2 * AStreamBase::kDoubleSize);
    // Reading replaces the points the object had, and the box is renewed once after the last one.
    fPoints.Clear();
    for (int32_t i = 0; i < n; ++i) {
        APoint p;
        ReadPoint(stream, p);
        fPoints.Append(p);
    }
    RenewBounds();
}

AClassTag APictPolygon::GetTag() const
{
    return MakeClassTag("Pcpg");
}

AStreamable* APictPolygon::CreateForStream()
{
    return A_NEW APictPolygon;
}
