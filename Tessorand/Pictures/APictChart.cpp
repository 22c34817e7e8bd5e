/*
 * Places a chart in a picture: this object keeps the world rectangle used for hit tests, bounds
 * and moves, and owns the chart that does the drawing. MoveBy has to pass the new rectangle on to
 * the chart, or the chart would be drawn away from where it is hit.
 */
#include "APictChart.h"

#include "AChart.h"
#include "ALayer.h"
#include "AObjectRecord.h"
#include "AStreamBase.h"
#include "GMemory.h"

APictChart::APictChart(const ARect& rect, AChart* chart) : fRect(rect), fChart(chart) {}

APictChart::~APictChart()
{
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete fChart;
}

// The whole interior counts as a hit, and the tolerance widens the rectangle on all four sides.
bool APictChart::HitTest(ALayer*, const AScreenPoint&, const APoint& world, double tolerance)
{
    return world.x >= fRect.GetX() - tolerance && world.x <= fRect.GetMaxX() + tolerance &&
           world.y >= fRect.GetY() - tolerance && world.y <= fRect.GetMaxY() + tolerance;
}

void APictChart::DrawShape(ALayer* view, bool inactive)
{
    if (fChart)
        fChart->Draw(view, inactive);
}

void APictChart::MoveBy(const AScreenPoint&, const APoint& d)
{
    fRect.Offset(d);
    if (fChart)
        fChart->SetRect(fRect.GetX(), fRect.GetY(), fRect.GetWidth(), fRect.GetHeight());
    BoundsChanged();
}

bool APictChart::GetWorldBounds(ARect* out)
{
    *out = fRect;
    return true;
}

void APictChart::GetHitBounds(ALayerView* view, AScreenRect* out)
{
    ALayer* layer = AsLayer(view);
    *out = layer ? layer->WorldRectToScreen(fRect) : AScreenRect{};
}

void APictChart::Write(AStreamBase& stream)
{
    APictObject::Write(stream);
    WriteRect(stream, fRect);
    WriteObjectRef(stream, fChart);
}

void APictChart::Read(AStreamBase& stream)
{
    APictObject::Read(stream);
    ReadRect(stream, fRect);
    // The chart read here belongs to this object and is deleted with it.
    ReadOwnedObjectRef(stream, fChart);
}

AClassTag APictChart::GetTag() const
{
    return MakeClassTag("Pcch");
}

AStreamable* APictChart::CreateForStream()
{
    return A_NEW APictChart;
}
