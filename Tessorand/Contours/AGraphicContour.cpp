/*
 * Draws a contour with its label, icon and selection squares, reads and writes it, finds its
 * vertices under the pointer and lets them be dragged. Values come from expressions evaluated in
 * the layer's context, so the layer, object, point and key are set anew before an evaluation. What
 * DrawContour paints has to lie within what GetBounds reports, or repainting leaves remains. A
 * drag runs from FindPart, whose kind is the vertex index, to BeginDrag, which makes an
 * AContourVertexMover from it; the later drag methods get that mover back as their token.
 */
#include "AGraphicContour.h"

#include <cmath>

#include <algorithm>

#include "AColorHandle.h"
#include "AContourDecorations.h"
#include "AContourLayer.h"
#include "AContourResources.h"
#include "AContourVertexMover.h"
#include "ADrawState.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AGraphicContourFamily.h"
#include "AIconHandle.h"
#include "ALayer.h"
#include "ASOverView.h"
#include "APatternHandle.h"
#include "APenHandle.h"
#include "AValueType.h"
#include "COLOR.h"
#include "DRAW.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "ERR.h"

namespace {

constexpr int32_t kContourParameter = 16;
constexpr int32_t kMarkFlag = 0;

AStreamClassRegistrar gRegistrar(AGraphicContour::CreateForStream, MakeClassTag("gctr"));

} // namespace

AGraphicContour::AGraphicContour() : AGraphicItem(true, true, false) {}

AGraphicContour::AGraphicContour(const APointList& points) : AContour(points), AGraphicItem(true, true, false) {}

AGraphicContour::AGraphicContour(const APoint& point) : AContour(point), AGraphicItem(true, true, false) {}

AGraphicContour::~AGraphicContour()
{
    // Told from the destructor's body, while the contour's members and base classes still exist.
    Changed(kDeletedAspect, 0);
}

// Gives the value of the first contour parameter at vertex 0, or 0.0 when the layer, its
// expression or its context is missing.
GeneralValue AGraphicContour::EvaluateFirstParameter(ALayer* layer)
{
    AExpression* key = layer ? layer->GetParameterExpression(kContourParameter, 0) : nullptr;
    AEvalContext* context = key ? layer->GetEvalContext() : nullptr;
    if (!context)
        return GeneralValue(0.0);
    context->SetLayer(layer);
    // The object index is the contour's own address as an integer, so it holds good just while the
    // contour lives.
    context->SetObjectIndex(intptr_t(this), AEvalContext::kContourObject);
    context->SetPoint(GetVertex(0));
    context->SetParameterKey(key);
    return EvaluateParameter(*context);
}

GeneralValue AGraphicContour::EvaluateParameter(AEvalContext& context)
{
    // During an error the value is 0.0 and no expression runs.
    if (ERR_InError())
        return GeneralValue(0.0);
    context.SetObjectIndex(intptr_t(this), AEvalContext::kContourObject);
    // With a family the value comes through its contour values; without one the key's expression
    // is evaluated directly, and a missing key gives 0.0.
    AGraphicContourFamily* family = GetFamily();
    if (!family)
        return context.GetParameterKey() ? context.GetParameterKey()->Eval(context) : GeneralValue(0.0);
    return family->GetContourValues().GetContourValue(context);
}

bool AGraphicContour::IsHighlighted()
{
    return IsSelected();
}

void AGraphicContour::SetMark()
{
    SetUserFlag(kMarkFlag);
}

void AGraphicContour::ClearMark()
{
    ClearUserFlag(kMarkFlag);
}

bool AGraphicContour::IsMarked()
{
    return TestUserFlag(kMarkFlag);
}

void AGraphicContour::SetName(const String& name)
{
    name_ = name;
}

String AGraphicContour::GetName() const
{
    return name_;
}

// The order is count, vertices, flags, name. Read takes them in the same order, so a change here
// needs one there.
void AGraphicContour::Write(AStreamBase& stream)
{
    stream.WriteLong(VertexCount());
    for (int32_t i = 0; i < VertexCount(); ++i)
        WritePoint(stream, GetVertex(i));
    WriteFlags(stream);
    stream.WriteString(name_);
}

void AGraphicContour::Read(AStreamBase& stream)
{
    // Each vertex takes two double fields.
    const int32_t count = stream.ReadCount(2 * AStreamBase::kDoubleSize);
    // A contour without vertices is refused, because evaluation and label placing use vertex 0.
    if (count < 1)
        ERR_FailSilent();
    for (int32_t i = 0; i < count; ++i) {
        APoint p;
        ReadPoint(stream, p);
        // NaN or an infinity is stopped before it enters the contour, where it would upset
        // comparisons and bounds.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            ERR_FailSilent();
        AddVertex(p);
    }
    ReadFlags(stream);
    stream.ReadString(name_);
}

AClassTag AGraphicContour::GetTag() const
{
    return MakeClassTag("gctr");
}

AStreamable* AGraphicContour::CreateForStream()
{
    return A_NEW AGraphicContour();
}

namespace {

constexpr int32_t kSquare = 7;
constexpr int16_t kLabelTextFlags = 68;
constexpr int32_t kToolkitColor0 = 0;
constexpr int32_t kPen0 = 0;

std::string Std(const String& text)
{
    return std::string(text.Data(), size_t(text.Length()));
}

RES_Box ToolkitBox(ALayerView* view, const AScreenRect& rect)
{
    AScreenRect16 r;
    view->LogicalToToolkitRect(rect, &r);
    return RES_Box{r.x, r.y, r.width, r.height};
}

void DrawScreenPolygon(ALayerView* view, const std::vector<AScreenPoint>& points, int32_t mode)
{
    RES_Obj widget = view->GetToolkitWidget();
    if (widget == nullptr || points.empty())
        return;
    std::vector<DrawPoint> toolkit;
    toolkit.reserve(points.size());
    for (const AScreenPoint& p : points) {
        AScreenPoint16 q;
        view->LogicalToToolkit(p, &q);
        toolkit.push_back(DrawPoint{q.x, q.y});
    }
    DRAW_Polygon(widget, toolkit.data(), int32_t(toolkit.size()), mode);
}

void SetStyle(RES_Obj widget, RES_Obj on, RES_Obj off, RES_Obj pen, RES_Obj pattern)
{
    DRAW_SetColors(widget, on, off);
    DRAW_SetPen(widget, pen);
    DRAW_SetPattern(widget, pattern);
}

// The parameter a label shows: the colour parameter when the layer has a
// colour expression, else the first contour parameter; its value type and
// the text of its units.
struct LabelParameter {
    AExpression* expression = nullptr;
    AValueType* type = nullptr;
    String units;
};

// The colour expression's type is found by looking for the same expression among the layer's
// parameters. If it is not there, type stays null and GetLabel shows no number; if it stands there
// twice, the later one's type is taken.
LabelParameter LabelParameterOf(ALayer* layer)
{
    LabelParameter found;
    if (AExpression* color = layer->GetColorExpression()) {
        found.expression = color;
        found.units = layer->GetColorParameterText();
        const int32_t count = layer->CountParameters(ALayerInfo::kAllKinds);
        for (int32_t i = 0; i < count; ++i)
            if (layer->GetParameterExpression(ALayerInfo::kAllKinds, i) == color)
                found.type = layer->GetParameterType(ALayerInfo::kAllKinds, i);
        return found;
    }
    found.expression = layer->GetParameterExpression(kContourParameter, 0);
    found.type = layer->GetParameterType(kContourParameter, 0);
    found.units = layer->GetDescription();
    return found;
}

AScreenPoint Offset(const AScreenPoint& p, const AScreenPoint& by)
{
    return AScreenPoint{p.x + by.x, p.y + by.y};
}

} // namespace

AScreenPoint AGraphicContour::VertexToScreen(ALayerView* view, int32_t i)
{
    // A view that is no layer has no world coordinates to convert, and gives a default point.
    ALayer* layer = dynamic_cast<ALayer*>(view);
    return layer != nullptr ? layer->WorldToScreen(GetVertex(i)) : AScreenPoint();
}

void AGraphicContour::GetScreenPoints(ALayerView* view, std::vector<AScreenPoint>& out)
{
    for (int32_t i = 0; i < VertexCount(); ++i)
        out.push_back(VertexToScreen(view, i));
}

// Shifts the contour as a whole. The repeated last vertex of a closed contour is shifted in the
// same loop, so it still matches the first.
void AGraphicContour::MoveBy(ALayerView*, const AScreenPoint&, const APoint& worldOffset, int32_t)
{
    for (int32_t i = 0; i < VertexCount(); ++i) {
        const APoint p = GetVertex(i);
        SetVertex(i, APoint(p.x + worldOffset.x, p.y + worldOffset.y));
    }
}

RES_Obj AGraphicContour::GetPen()
{
    return APenHandle::Solid().GetPen();
}

RES_Obj AGraphicContour::GetFillPattern()
{
    return APatternHandle::Empty().GetPattern();
}

// Null means no colour by value: the scale is hidden, or the expression, context or colour handle
// is missing. DrawContour then falls back to the standard foreground colour.
RES_Obj AGraphicContour::ValueColor(AContourLayer* layer)
{
    AExpression* color = layer->IsColorScaleShown() ? layer->GetColorExpression() : nullptr;
    AEvalContext* context = color != nullptr ? layer->GetEvalContext() : nullptr;
    if (context == nullptr)
        return nullptr;
    context->SetLayer(layer);
    context->SetObjectIndex(intptr_t(this), AEvalContext::kContourObject);
    context->SetPoint(GetVertex(0));
    context->SetParameterKey(color);
    AColorHandle* handle = layer->GetColorForValue(EvaluateParameter(*context));
    return handle != nullptr ? handle->GetColor() : nullptr;
}

void AGraphicContour::Draw(ALayerView* view, intptr_t)
{
    ALayer* layer = dynamic_cast<ALayer*>(view);
    // An inactive layer is drawn plain, which leaves out the selection squares.
    DrawContour(view, layer != nullptr && layer->IsActive() == 0);
}

void AGraphicContour::DrawContour(ALayerView* view, bool plain)
{
    RES_Obj widget = view->GetToolkitWidget();
    AContourLayer* layer = dynamic_cast<AContourLayer*>(view);
    if (widget == nullptr || layer == nullptr || VertexCount() == 0)
        return;
    // Taken after the early returns and restored at the end, so the style set below does not stay
    // with the view.
    ADrawState saved(view);
    RES_Obj value = ValueColor(layer);
    RES_Obj back = StandardBackColor().GetColor();
    RES_Obj fore = StandardForeColor().GetColor();
    RES_Obj empty = APatternHandle::Empty().GetPattern();
    RES_Obj pen0 = APenHandle(kPen0).GetPen();
    const bool selected = IsSelected();
    // A selected point shows by swapping its two colours. With a value colour the swap is left out
    // in a plain drawing; with the standard colours it is made there too.
    if (IsOnePoint()) {
        if (value != nullptr)
            SetStyle(widget, selected && !plain ? back : value, selected && !plain ? value : back, pen0, empty);
        else
            SetStyle(widget, selected ? back : fore, selected ? fore : back, pen0, empty);
        DrawSquare(view, VertexToScreen(view, 0));
    } else {
        RES_Obj transparent = COLOR_Transparent();
        // A filled contour has the value as its second colour and the foreground as its first;
        // otherwise the value takes the first place, over a transparent ground.
        if (value != nullptr && IsClosed() && layer->ContoursFilled())
            SetStyle(widget, fore, value, GetPen(), GetFillPattern());
        else
            SetStyle(widget, value != nullptr ? value : fore, transparent, GetPen(), GetFillPattern());
        std::vector<AScreenPoint> points;
        GetScreenPoints(view, points);
        DrawScreenPolygon(view, points, IsClosed() ? DRAW_POLY_FILL_FRAME : DRAW_POLY_OPEN);
        if (selected && !plain) {
            // The squares have the standard colours reversed, as a selected point has, to stand
            // out from the outline.
            SetStyle(widget, back, fore, pen0, empty);
            for (const AScreenPoint& p : points)
                DrawSquare(view, p);
        }
    }
    if (ShowsLabel(view))
        DrawLabel(view);
    if (HasIcon(view))
        DrawIcon(layer);
    saved.Restore(view);
}

void AGraphicContour::DrawSquare(ALayerView* view, const AScreenPoint& centre)
{
    // Seven pixels put the centre in the middle: for x 10 the square runs from 7 to 13.
    const RES_Box box = ToolkitBox(view, AScreenRect{centre.x - 3, centre.y - 3, kSquare, kSquare});
    DRAW_Rect(view->GetToolkitWidget(), &box);
}

void AGraphicContour::DrawLabel(ALayerView* view)
{
    RES_Obj widget = view->GetToolkitWidget();
    // LabelRect measures in the number font and puts the old font back, so the number font is set
    // again below; text drawn in another would not fit the rectangle.
    const AScreenRect rect = LabelRect(view);
    DRAW_SetColors(widget, AContourResources::GetColor(AContourResources::kTextColor), StandardBackColor().GetColor());
    DRAW_SetPen(widget, APenHandle(kPen0).GetPen());
    DRAW_SetPattern(widget, APatternHandle::Empty().GetPattern());
    DRAW_SetFont(widget, AContourResources::GetNumberFont());
    // Framed as the layer's DrawRect frames, counting the pixels of both corners: the frame
    // stands one column right of the text's extent (as the bounds allow for).
    const RES_Box frame = ToolkitBox(view, AScreenRect{rect.x, rect.y, rect.width + 1, rect.height + 1});
    DRAW_Rect(widget, &frame);
    DRAW_SetColors(widget, AContourResources::GetColor(AContourResources::kTextColor),
                   AColorHandle(kToolkitColor0).GetColor());
    // One pixel in from the frame, so the text does not start on its left and top lines.
    const RES_Box text = ToolkitBox(view, AScreenRect{rect.x + 1, rect.y + 1, rect.width, rect.height});
    DRAW_MultiLineText(widget, Std(GetLabel(view)), &text, kLabelTextFlags);
}

void AGraphicContour::DrawIcon(AContourLayer* layer)
{
    RES_Obj icon = layer->GetIcon(GetFamily() ? GetFamily()->GetContourIcon(this) : 0);
    if (icon == nullptr)
        return;
    RES_Obj widget = layer->GetToolkitWidget();
    SetStyle(widget, StandardForeColor().GetColor(), StandardBackColor().GetColor(), APenHandle::Solid().GetPen(),
             APatternHandle::Empty().GetPattern());
    const RES_Box box = ToolkitBox(layer, IconRect(layer));
    DRAW_Icon(widget, &box, icon);
}

bool AGraphicContour::ShowsLabel(ALayerView* view)
{
    AContourLayer* layer = dynamic_cast<AContourLayer*>(view);
    if (layer == nullptr)
        return false;
    return layer->ContourValuesShown() || (layer->ContourNamesShown() && name_.Length() > 0);
}

// Name and value go on two lines when both are there: name A, value 5 and units m give A, then 5
// [m]. With just one of them that one stands alone, and a view that is no contour layer gives an
// empty text.
String AGraphicContour::GetLabel(ALayerView* view)
{
    AContourLayer* layer = dynamic_cast<AContourLayer*>(view);
    if (layer == nullptr)
        return String();
    String name = layer->ContourNamesShown() && name_.Length() > 0 ? name_ : String();
    String value;
    const LabelParameter parameter = layer->ContourValuesShown() ? LabelParameterOf(layer) : LabelParameter();
    AEvalContext* context = parameter.expression != nullptr ? layer->GetEvalContext() : nullptr;
    if (context != nullptr) {
        context->SetLayer(layer);
        context->SetObjectIndex(intptr_t(this), AEvalContext::kContourObject);
        context->SetPoint(GetVertex(0));
        context->SetParameterKey(parameter.expression);
        GeneralValue v = EvaluateParameter(*context);
        // A stored value has the parameter's type; a computed one is a Real.
        if (parameter.type != nullptr && (family_ == nullptr || family_->IsNotOverridden(parameter.expression, this)))
            v = ConvertValue(v, nullptr, parameter.type);
        // Without a type there is nothing to format with, so the value is empty, yet the units
        // still follow if there are any.
        value = parameter.type != nullptr ? parameter.type->FormatValue(v, nullptr) : String();
        if (parameter.units.Length() > 0)
            value = value + String(" [") + parameter.units + String("]");
    }
    if (name.Length() > 0 && context != nullptr)
        return name + String("\n") + value;
    return name.Length() > 0 ? name : value;
}

// The size is that of the text GetLabel gives now; without a widget it counts as 0 by 0. The first
// two vertices go to AContourDecorations, and a contour of one vertex passes that one twice.
// Whether an icon shows is passed too, as IconRect passes whether the label shows, so that each
// placement can take account of the other.
AScreenRect AGraphicContour::LabelRect(ALayerView* view)
{
    RES_Obj widget = view->GetToolkitWidget();
    int16_t w = 0;
    int16_t h = 0;
    if (widget != nullptr) {
        RES_Obj font = DRAW_GetFont(widget);
        DRAW_SetFont(widget, AContourResources::GetNumberFont());
        DRAW_QueryMultiLineTextExt(widget, Std(GetLabel(view)), &w, &h);
        DRAW_SetFont(widget, font);
    }
    const AScreenPoint first = VertexToScreen(view, 0);
    const AScreenPoint second = VertexCount() > 1 ? VertexToScreen(view, 1) : first;
    return AContourDecorations::LabelRect(first, second, IsOnePoint(), w, h, HasIcon(view));
}

bool AGraphicContour::HasIcon(ALayerView* view)
{
    AContourLayer* layer = dynamic_cast<AContourLayer*>(view);
    return layer != nullptr && layer->ContourIconsShown() && GetFamily() != nullptr &&
           GetFamily()->ContourHasIcon(this);
}

AScreenRect AGraphicContour::IconRect(ALayerView* view)
{
    AContourLayer* layer = dynamic_cast<AContourLayer*>(view);
    RES_Obj icon =
        layer != nullptr && GetFamily() != nullptr ? layer->GetIcon(GetFamily()->GetContourIcon(this)) : nullptr;
    int16_t w = 0;
    int16_t h = 0;
    if (icon != nullptr)
        AIconHandle(icon).QuerySize(&w, &h);
    const AScreenPoint first = VertexToScreen(view, 0);
    const AScreenPoint second = VertexCount() > 1 ? VertexToScreen(view, 1) : first;
    // Without a usable icon a default rectangle goes back; GetBounds joins one just when its width
    // and height are above 0.
    if (w < 1 || h < 1)
        return AScreenRect();
    return AContourDecorations::IconRect(first, second, IsOnePoint(), w, h, ShowsLabel(view));
}

// Invalidates the room round the label and icon. With withColor and a shown colour scale the whole
// contour goes too, since a new value can change its colour.
void AGraphicContour::InvalidateDecorations(ALayerView* view, bool withColor)
{
    if (ShowsLabel(view)) {
        const AScreenRect r = LabelRect(view);
        // Two pixels more on each side, which covers the frame: 10, 10, 20, 8 becomes 8, 8, 24,
        // 12.
        view->InvalidateViewRect(AScreenRect{r.x - 2, r.y - 2, r.width + 4, r.height + 4});
    }
    if (HasIcon(view)) {
        const AScreenRect r = IconRect(view);
        view->InvalidateViewRect(AScreenRect{r.x - 1, r.y - 2, r.width + 2, r.height + 3});
    }
    ALayer* layer = dynamic_cast<ALayer*>(view);
    if (withColor && layer != nullptr && layer->IsColorScaleShown())
        Invalidate(view);
}

// The box round the vertices alone, at least 1 wide and high: a point at (5, 5) gives 5, 5, 1, 1,
// and a level line keeps some height.
void AGraphicContour::GetHitBounds(ALayerView* view, AScreenRect* out)
{
    std::vector<AScreenPoint> points;
    GetScreenPoints(view, points);
    if (points.empty()) {
        *out = AScreenRect();
        return;
    }
    AScreenPoint lo = points[0];
    AScreenPoint hi = points[0];
    for (const AScreenPoint& p : points) {
        lo = AScreenPoint{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = AScreenPoint{std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    *out = AScreenRect{lo.x, lo.y, std::max(hi.x - lo.x, 1), std::max(hi.y - lo.y, 1)};
}

void AGraphicContour::GetBounds(ALayerView* view, AScreenRect* out)
{
    AScreenRect hit;
    GetHitBounds(view, &hit);
    // Room for the squares, which reach 3 pixels from a vertex. For x from 0 to 10 the hit box
    // starts at 0 with width 10, and the bounds start at -4 with width 19, past the square that
    // ends at 13.
    AScreenRect bounds{hit.x - 4, hit.y - 4, hit.width + 9, hit.height + 9};
    if (ShowsLabel(view)) {
        const AScreenRect r = LabelRect(view);
        bounds = AContourDecorations::Join(bounds, AScreenRect{r.x, r.y, r.width + 1, r.height + 1});
    }
    const AScreenRect icon = IconRect(view);
    if (icon.width > 0 && icon.height > 0)
        bounds =
            AContourDecorations::Join(bounds, AScreenRect{icon.x - 1, icon.y - 2, icon.width + 2, icon.height + 3});
    *out = bounds;
}

bool AGraphicContour::IsInsideRect(ALayerView* view, const AScreenRect& rect)
{
    AScreenRect hit;
    GetHitBounds(view, &hit);
    // The far edges are added in 64 bits, because a large position plus a size can overflow 32.
    return hit.x >= rect.x && hit.y >= rect.y && int64_t(hit.x) + hit.width <= int64_t(rect.x) + rect.width &&
           int64_t(hit.y) + hit.height <= int64_t(rect.y) + rect.height;
}

// Draws the contour displaced without changing its vertices. A closed one gets its frame without a
// fill.
void AGraphicContour::DrawFeedback(ALayerView* view, const AScreenPoint& displacement)
{
    if (VertexCount() == 0 || view->GetToolkitWidget() == nullptr)
        return;
    if (IsOnePoint()) {
        DrawSquare(view, Offset(VertexToScreen(view, 0), displacement));
        return;
    }
    RES_Obj widget = view->GetToolkitWidget();
    DRAW_SetPen(widget, APenHandle::Solid().GetPen());
    DRAW_SetPattern(widget, APatternHandle::Empty().GetPattern());
    std::vector<AScreenPoint> points;
    GetScreenPoints(view, points);
    for (AScreenPoint& p : points)
        p = Offset(p, displacement);
    DrawScreenPolygon(view, points, IsClosed() ? DRAW_POLY_FRAME : DRAW_POLY_OPEN);
}

void AGraphicContour::DrawOverview(ALayerView* view)
{
    // The layer's point-list drawing goes to the scroller's overview, in the overview's own
    // drawing context.
    ALayer* layer = dynamic_cast<ALayer*>(view);
    ASOverView* overview = layer != nullptr ? layer->GetScrollerOverview() : nullptr;
    if (overview == nullptr || VertexCount() == 0)
        return;
    // The style goes to the overview's widget before the points are drawn, because
    // DrawFeedbackPoints is given no colours.
    SetStyle(overview->GetToolkitSOver(), AContourResources::GetColor(AContourResources::kOverviewColor),
             COLOR_Transparent(), APenHandle::Solid().GetPen(), APatternHandle::Empty().GetPattern());
    std::vector<AScreenPoint> points;
    GetScreenPoints(view, points);
    YBlock<AScreenPoint> shown;
    for (const AScreenPoint& p : points)
        shown.InsertAt(p, -1);
    layer->DrawFeedbackPoints(shown);
}

// Offers the vertex nearest to the pointer, in drag and cursor mode. A one-point contour offers
// none. Success fills in handler, part and kind; on 0 they stay untouched.
int32_t AGraphicContour::FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode,
                                  AInteractionHandler** handler, AGraphicItem** part, int32_t* kind)
{
    ALayer* layer = dynamic_cast<ALayer*>(view);
    if (layer == nullptr || IsOnePoint() || VertexCount() == 0 || (mode != kDragMode && mode != kCursorMode))
        return 0;
    const int32_t vertex = NearestVertex(layer->ScreenToWorld(point));
    const AScreenPoint at = VertexToScreen(view, vertex);
    const double dx = at.x - point.x;
    const double dy = at.y - point.y;
    // The distance is taken on the screen, so the reach is the same at any zoom; comparing squares
    // spares the root.
    if (vertex < 0 || dx * dx + dy * dy > kVertexPickPixels * kVertexPickPixels)
        return 0;
    *handler = this;
    *part = mode == kDragMode ? static_cast<AGraphicItem*>(this) : nullptr;
    *kind = vertex;
    return 1;
}

bool AGraphicContour::IsPartSelected(AGraphicItem* part, int32_t)
{
    return part == static_cast<AGraphicItem*>(this) && IsSelected();
}

ACursorHandle AGraphicContour::GetCursor(ALayerView*, AGraphicItem*, int32_t)
{
    return ACursorHandle(AContourResources::GetCursor(AContourResources::kAboveVertexCursor));
}

AObject* AGraphicContour::BeginDrag(ALayerView*, AGraphicItem*, int32_t kind, const AScreenPoint&)
{
    return A_NEW AContourVertexMover(this, GetFamily(), kind);
}

void AGraphicContour::GetDragBounds(AScreenRect* out, ALayerView* view, AObject* token)
{
    if (auto* mover = dynamic_cast<AContourVertexMover*>(token))
        *out = mover->GetBounds(view);
}

void AGraphicContour::DrawDragFeedback(ALayerView* view, AObject* token, const AScreenPoint& displacement, int32_t)
{
    if (auto* mover = dynamic_cast<AContourVertexMover*>(token))
        mover->DrawFeedback(view, displacement);
}

// False means there is no layer or no mover. A move that the mover refuses is reported by the
// error CanMove raises.
bool AGraphicContour::CanMoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement)
{
    ALayer* layer = dynamic_cast<ALayer*>(view);
    auto* mover = dynamic_cast<AContourVertexMover*>(token);
    return layer != nullptr && mover != nullptr && mover->CanMove(layer->ScreenToWorldOffset(displacement));
}

void AGraphicContour::MoveBy(ALayerView* view, AObject* token, const AScreenPoint&, const APoint& world, int32_t)
{
    // Apply does not check the move again, so CanMoveBy has to have accepted it.
    if (auto* mover = dynamic_cast<AContourVertexMover*>(token))
        mover->Apply(view, world);
}

void AGraphicContour::EndDrag(ALayerView* view, AObject*, int32_t)
{
    if (ALayer* layer = dynamic_cast<ALayer*>(view))
        layer->RefreshView();
}
