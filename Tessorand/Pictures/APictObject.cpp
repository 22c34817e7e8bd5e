/*
 * Supplies the defaults and shared services that concrete picture objects build on. Hit testing,
 * outer bounds, corner handles, drag outline and lasso test are derived here from the one screen
 * box that a subclass gives in GetHitBounds. Draw sets a known pen and colour state, calls
 * DrawShape and adds handles for a selected object on an active layer. The optional name lives in
 * fExtData, which the object owns and creates on the first SetName.
 */
#include "APictObject.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "AColorHandle.h"
#include "ADrawState.h"
#include "ALayer.h"
#include "ALayerDocument.h"
#include "AObjectRecord.h"
#include "APatternHandle.h"
#include "APenHandle.h"
#include "APictContainer.h"
#include "APictExtData.h"
#include "APointList.h"
#include "AStreamBase.h"
#include "COLOR.h"
#include "FormatRealRoundTrip.h"
#include "GMemory.h"
#include "PictDraw.h"

namespace {

// The first format whose records carry the name reference.
constexpr int16_t kNameVersion = 27;

uint64_t NextSerial()
{
    // The first serial is 1, which leaves 0 unused.
    static uint64_t serial = 0;
    return ++serial;
}

} // namespace

APictObject::APictObject() : AGraphicItem(true, true, false), fSerial(NextSerial()) {}

APictObject::~APictObject()
{
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete fExtData;
}

// Gives null for a view that is not a layer, so callers have to check before drawing or measuring.
ALayer* APictObject::AsLayer(ALayerView* view)
{
    return dynamic_cast<ALayer*>(view);
}

bool APictObject::HitTest(ALayer* view, const AScreenPoint& screen, const APoint&, double)
{
    AScreenRect r;
    GetHitBounds(view, &r);
    // The left and top edges belong to the box, the right and bottom ones do not: x 10 with width
    // 5 hits 10 to 14. The sum is 64-bit so that a box near the end of the range does not
    // overflow.
    return r.x <= screen.x && int64_t(screen.x) < int64_t(r.x) + r.width && r.y <= screen.y &&
           int64_t(screen.y) < int64_t(r.y) + r.height;
}

bool APictObject::HitTestPoint(ALayer*, const AScreenPoint&, const APoint&, double)
{
    return false;
}

void APictObject::DrawShape(ALayer*, bool) {}

void APictObject::DrawSelectionHandles(ALayer* view, bool)
{
    DrawCornerHandles(view);
}

void APictObject::DrawCornerHandles(ALayer* view)
{
    AScreenRect r;
    GetHitBounds(view, &r);
    pictdraw::SetHandleStyle(view);
    const int32_t h = kHandleSize / 2;
    for (int32_t x : {r.x - h, r.x + r.width - h})
        for (int32_t y : {r.y - h, r.y + r.height - h})
            pictdraw::Rect(view, AScreenRect{x, y, kHandleSize, kHandleSize});
}

bool APictObject::IsContainer()
{
    return false;
}

void APictObject::MoveBy(const AScreenPoint&, const APoint&) {}

bool APictObject::CanExport(bool, bool)
{
    return false;
}

void APictObject::ExportText(std::ostream& out, ALayer*, bool, bool)
{
    if (fExtData)
        fExtData->PrintName(out);
}

bool APictObject::GetWorldBounds(ARect*)
{
    // False tells the caller that there are no world bounds; the text reader then falls back to
    // the screen box.
    return false;
}

void APictObject::GetBounds(ALayerView* view, AScreenRect* out)
{
    AScreenRect r;
    GetHitBounds(view, &r);
    // An object far outside the drawing sits at the edge of the screen range; its
    // margin stays within the range.
    auto within = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    *out = AScreenRect{within(int64_t(r.x) - kBoundsMargin), within(int64_t(r.y) - kBoundsMargin),
                       within(int64_t(r.width) + 2 * kBoundsMargin), within(int64_t(r.height) + 2 * kBoundsMargin)};
}

// The base has no extent of its own: the rectangle stays as it was.
void APictObject::GetHitBounds(ALayerView*, AScreenRect*) {}

void APictObject::Draw(ALayerView* view, intptr_t)
{
    ALayer* layer = AsLayer(view);
    if (!layer)
        return;
    const bool inactive = layer->IsActive() == 0;
    // Set again for each object, since the one drawn before may have left other colours or pens
    // behind.
    RestoreDrawState(layer);
    DrawShape(layer, inactive);
    if (!inactive && IsSelected())
        DrawSelectionHandles(layer, inactive);
}

void APictObject::DrawFeedback(ALayerView* view, const AScreenPoint& d)
{
    ALayer* layer = AsLayer(view);
    if (!layer)
        return;
    AScreenRect r;
    GetHitBounds(view, &r);
    pictdraw::Rect(layer, AScreenRect{r.x + d.x, r.y + d.y, r.width, r.height});
}

bool APictObject::IsInPolygon(ALayerView* view, const APointList& polygon)
{
    ALayer* layer = AsLayer(view);
    return layer && IsInsidePolygon(layer, polygon);
}

bool APictObject::IsInsidePolygon(ALayer* view, const APointList& lasso)
{
    AScreenRect screen;
    GetHitBounds(view, &screen);
    ARect r = view->ScreenRectToWorld(screen);
    // The box stands in for the true shape, with the first corner repeated to close the ring. Of
    // the possible relations, 3 alone is taken as inside.
    APointList corners(5);
    corners.Append(APoint(r.GetX(), r.GetY()));
    corners.Append(APoint(r.GetMaxX(), r.GetY()));
    corners.Append(APoint(r.GetMaxX(), r.GetMaxY()));
    corners.Append(APoint(r.GetX(), r.GetMaxY()));
    corners.Append(APoint(r.GetX(), r.GetY()));
    return corners.RelationToPointList(lasso) == 3;
}

void APictObject::WritePointItem(std::ostream& out, ALayer* layer, const APointList& points)
{
    char text[64];
    auto write = [&out, &text](double v) { out.write(text, FormatRealRoundTrip(v, text)); };
    out << points.Count() << ' ';
    // The qualified call writes just the name. A virtual call would reach the subclass's
    // ExportText, which for a polygon calls this method again without end.
    APictObject::ExportText(out, layer, false, false);
    // The reader takes a CR before the line feed for part of the line end: a
    // name that ends in a CR keeps it through a second one.
    const String name = fExtData ? fExtData->GetName() : String();
    if (name.Length() > 0 && name.CharAt(name.Length() - 1) == '\r')
        out << '\r';
    out << '\n';
    for (int32_t i = 0; i < points.Count(); ++i) {
        APoint p = points.GetPoint(i);
        write(p.x);
        out.put(' ');
        write(p.y);
        out.put('\n');
    }
    // This empty line separates the items; SkipEmptyAndComments passes over it when the text is
    // read back.
    out << '\n';
}

double APictObject::CopyArcAngle(ALayer* layer)
{
    ALayerDocument* document = layer ? layer->GetLayerDocument() : nullptr;
    // A tenth of pi serves when there is no layer or no document.
    return document ? document->GetCopyArcAngle() : 0.3141592653589793;
}

void APictObject::SetName(const String& name)
{
    if (!fExtData)
        fExtData = A_NEW APictExtData;
    fExtData->SetName(name);
}

// Call it after the new bounds are in place. An object outside a container has nobody to tell.
void APictObject::BoundsChanged()
{
    if (fContainer)
        fContainer->ChildBoundsChanged(this);
}

void APictObject::RestoreDrawState(ALayer* view)
{
    // The font stays the view's: texts are measured and drawn in it.
    ADrawState state(view);
    state.SetOnColor(StandardForeColor());
    state.SetOffColor(AColorHandle(COLOR_Transparent()));
    state.SetPattern(APatternHandle::Empty());
    state.SetPen(APenHandle::Solid());
    state.Restore(view);
}

void APictObject::Write(AStreamBase& stream)
{
    WriteFlags(stream);
    WriteObjectRef(stream, fExtData);
}

void APictObject::Read(AStreamBase& stream)
{
    ReadFlags(stream);
    // Formats below 27 have no name reference, and trying to read one would take the data that
    // follows.
    if (stream.GetVersionRecord().GetFormatVersion() >= kNameVersion)
        ReadOwnedObjectRef(stream, fExtData);
    // Set after ReadFlags, so that the object is drawable whatever the flags held.
    SetDrawable(true);
}
