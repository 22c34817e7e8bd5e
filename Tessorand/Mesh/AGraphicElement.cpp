/*
 * Gives a mesh triangle its screen box, fill style, label, icon, hit test, refinement and stream
 * record. The screen box is worked out from the node positions on demand and cached behind
 * kScreenBoxValid, and changing the nodes drops it. GetBounds widens that box for the decorations,
 * and the drawing methods measure against the result. On screen the mesh fills elements in batches
 * by GetFillClass, so Draw adds only label and icon there, while in printing it also fills.
 * Selection has two forms, one for the element alone and one that takes its nodes along.
 */
#include "AGraphicElement.h"

#include <algorithm>
#include <typeinfo>

#include "AScreenPoint16.h"

#include "AColorHandle.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AGraphicNode.h"
#include "ALayer.h"
#include "AIconHandle.h"
#include "AMeshCanvas.h"
#include "AMeshLayer.h"
#include "AMeshResources.h"
#include "APatternHandle.h"
#include "APenHandle.h"
#include "ARefineCommand.h"
#include "MeshDrawing.h"
#include "MeshItemLabel.h"
#include "PRINT.h"
#include "AObjectRecord.h"
#include "AOverrideValues.h"
#include "ERR.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"

namespace {
// Ties the tag to the factory for reading. GetTag must return the same tag, or written elements
// could not be created again.
AStreamClassRegistrar gRegistrar(AGraphicElement::CreateForStream, MakeClassTag("gelt"));

constexpr int16_t kFirstVersionWithNames = 4;
// Keeps selected coloured elements apart from unselected ones: colour index 3 gives class 3, or 14
// when selected. Colour indices must stay below 11, or two different looks would share a class.
constexpr int32_t kSelectedClassOffset = 11;
constexpr int16_t kLabelTextFlags = 68;
constexpr int32_t kBoundsMargin = 4;

using R = AMeshResources;

// A decoration fits when it is smaller than half the bounds, less 2, both ways.
bool FitsInHalf(const AScreenRect& box, const AScreenRect& bounds)
{
    // Integer division and a strict comparison: bounds 41 wide give 20 - 2 = 18, so a box 17 wide
    // fits and one 18 wide does not.
    return box.width < bounds.width / 2 - 2 && box.height < bounds.height / 2 - 2;
}

// Icon 1 sets the box size for whatever icon is drawn. A zero size means that the view is no mesh
// layer or has no such icon, and callers then treat the icon box as empty.
AScreenPoint16 IconOneSize(ALayerView* view)
{
    AMeshLayer* layer = dynamic_cast<AMeshLayer*>(view);
    RES_Obj icon = layer != nullptr ? layer->GetIcon(1) : nullptr;
    return icon != nullptr ? AIconHandle(icon).GetSize() : AScreenPoint16{0, 0};
}
} // namespace

AGraphicElement::AGraphicElement() : AGraphicItem(true, true, false) {}

AGraphicElement::AGraphicElement(AGraphicNode* a, AGraphicNode* b, AGraphicNode* c) : AGraphicItem(true, true, false)
{
    SetNodes(a, b, c);
}

AGraphicElement::AGraphicElement(const ATriangle& triangle) : ATriangle(triangle), AGraphicItem(true, true, false) {}

AGraphicElement& AGraphicElement::operator=(const AGraphicElement& other)
{
    ATriangle::operator=(other);
    return *this;
}

AGraphicElement::~AGraphicElement()
{
    Changed(AOverrideValues::kObjectDeleted, 0);
    // While still a drawn element: the nodes mark the screen boxes of their elements stale.
    DetachFromNodes();
}

// Returns false and leaves the value untouched when the view has no colour scale shown, no
// expression or no evaluation context. On success the layer's context stays pointed at this
// element and its centroid.
bool AGraphicElement::ComputeColorValue(ALayerView* view, GeneralValue* value)
{
    ALayer* layer = dynamic_cast<ALayer*>(view);
    if (layer == nullptr || !layer->IsColorScaleShown())
        return false;
    AExpression* expression = layer->GetColorExpression();
    AEvalContext* context = layer->GetEvalContext();
    if (expression == nullptr || context == nullptr)
        return false;
    // The cast to AObject comes before the cast to an integer because a base class subobject can
    // have another address than the element. The icon tables of the mesh are keyed by the AObject
    // address as well.
    context->SetObjectIndex(intptr_t(static_cast<AObject*>(this)), AEvalContext::kElementObject);
    context->SetPoint(Centroid());
    *value = expression->Eval(*context);
    return true;
}

// Groups elements that can be filled in one go: -2 is plain, -1 is selected without a colour, and
// from 0 up come the colour indices. The mesh adds 2 to get a list index, so nothing below -2 may
// be returned.
int32_t AGraphicElement::GetFillClass(ALayerView* view, int32_t dimmed)
{
    // In a dimmed view a selected element counts as unselected.
    const bool selected = IsSelected() && !dimmed;
    GeneralValue value;
    int32_t k = -1;
    // A true answer proves that the view is an ALayer, which is what makes the static_cast valid.
    if (ComputeColorValue(view, &value))
        k = static_cast<ALayer*>(view)->GetColorIndex(value);
    if (k < 0)
        return selected ? -1 : -2;
    return selected ? k + kSelectedClassOffset : k;
}

// Must depend on the same things as GetFillClass: the mesh calls this for the first element of a
// fill list and paints the whole list with the result.
void AGraphicElement::ApplyFillStyle(ALayerView* view, RES_Obj widget, int32_t dimmed)
{
    const bool selected = IsSelected() && !dimmed;
    AMeshLayer* meshLayer = dynamic_cast<AMeshLayer*>(view);
    const bool opaque = meshLayer != nullptr && meshLayer->ElementsOpaque();
    GeneralValue value;
    AColorHandle* handle = nullptr;
    if (ComputeColorValue(view, &value))
        handle = static_cast<ALayer*>(view)->GetColorForValue(value);
    RES_Obj color = handle != nullptr ? handle->GetColor() : nullptr;
    RES_Obj fg = R::GetColor(opaque ? R::kOpaqueForeground : R::kForeground);
    RES_Obj bg = R::GetColor(opaque ? R::kOpaqueBackground : R::kBackground);
    RES_Obj first = fg;
    RES_Obj second = bg;
    R::Pattern pattern = opaque ? R::kOpaqueNonSelectedPattern : R::kNonSelectedPattern;
    // Without opacity the value's colour replaces the first colour. The opaque branches keep it as
    // the second one and choose patterns to match.
    if (!opaque) {
        first = color != nullptr ? color : fg;
        pattern = selected ? R::kSelectedPattern : R::kNonSelectedPattern;
    } else if (color != nullptr) {
        second = color;
        pattern = selected ? R::kOpaqueSelectedColoredPattern : R::kOpaqueNonSelectedPattern;
    } else if (selected) {
        // The opaque selected look without a colour swaps the two colours.
        first = bg;
        second = fg;
        pattern = R::kOpaqueSelectedPattern;
    }
    AMeshCanvas canvas(view, widget);
    canvas.SetColors(first, second);
    canvas.SetPattern(R::GetPattern(pattern));
}

AGraphicNode* AGraphicElement::GetGraphicNode(uint16_t index) const
{
    return static_cast<AGraphicNode*>(GetNode(index));
}

// Changes the element alone, unlike Select, which also takes its nodes. SelectAllParts of the mesh
// visits the nodes in a loop of its own and so needs only this form.
void AGraphicElement::SelectItem(ALayerView* view)
{
    AGraphicItem::Select(view);
}

void AGraphicElement::DeselectItem(ALayerView* view)
{
    AGraphicItem::Deselect(view);
}

void AGraphicElement::SetName(const String& name)
{
    name_ = name;
}

String AGraphicElement::GetName() const
{
    return name_;
}

AScreenRect AGraphicElement::ComputeScreenBounds(ALayerView* view)
{
    // Node 0 seeds both corners of the box, so the nodes must be set before any bounds are asked
    // for.
    AScreenPoint lo = GetGraphicNode(0)->GetScreenPosition(view);
    AScreenPoint hi = lo;
    for (uint16_t i = 1; i < NodeCount(); ++i) {
        AScreenPoint p = GetGraphicNode(i)->GetScreenPosition(view);
        lo.x = std::min(lo.x, p.x);
        lo.y = std::min(lo.y, p.y);
        hi.x = std::max(hi.x, p.x);
        hi.y = std::max(hi.y, p.y);
    }
    // Sizes are differences of coordinates: corners from x 10 to x 30 give a width of 20. The box
    // is stored even when the test below does not mark it valid, and then the next call works it
    // out again.
    screenBox_ = AScreenRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    // Kept only when every node position was cached for a real view.
    bool cached = true;
    for (uint16_t i = 0; i < NodeCount(); ++i)
        cached = cached && (GetGraphicNode(i)->GetCacheBits() & AGraphicNode::kScreenPositionValid) != 0;
    if (cached)
        cacheBits_ |= kScreenBoxValid;
    return screenBox_;
}

// Empty slots are skipped, since an element being built or read has no nodes yet.
void AGraphicElement::ForgetBoundaryOfNodes() const
{
    const uint16_t n = NodeCount();
    for (uint16_t i = 0; i < n; ++i)
        if (AGraphicNode* node = GetGraphicNode(i))
            node->ClearCache(AGraphicNode::kBoundaryValid);
}

void AGraphicElement::SetNode(uint16_t index, AMeshNode* node)
{
    // The boundary answer of a node reads the slots of all its elements, so
    // every node this element names before or after the change must recompute.
    ForgetBoundaryOfNodes();
    ATriangle::SetNode(index, node);
    ForgetBoundaryOfNodes();
    InvalidateScreenBox();
}

void AGraphicElement::SetNodes(AMeshNode* a, AMeshNode* b, AMeshNode* c)
{
    // Forgetting is idempotent and no node's list of elements changes before the nodes are
    // attached: the nodes named before the change and those named after are all the three
    // SetNode calls reach. The slots are the triangle's own, so the new nodes are a, b and c.
    AElement::WillChangeNodes();
    ForgetBoundaryOfNodes();
    AMeshNode* const corners[3] = {a, b, c};
    // Each node's list of elements lies apart from the node: the three are fetched at once
    // rather than one after another as each node takes this element.
    for (AMeshNode* node : corners)
        if (node)
            __builtin_prefetch(node->Elements().Data() + node->Elements().Count(), 1);
    // The slots are filled before any node takes this element into its list, so a node that looks
    // at its elements finds the new corners.
    for (uint16_t i = 0; i < 3; ++i)
        ATriangle::SetNode(i, corners[i]);
    for (AMeshNode* node : corners)
        if (node)
            static_cast<AGraphicNode*>(node)->ClearCache(AGraphicNode::kBoundaryValid);
    InvalidateScreenBox();
    // As AttachToNodes does, slot by slot.
    for (AMeshNode* node : corners)
        if (node)
            node->AddElement(this);
    // The shortcut below reads three positions, so a triangle with an empty corner is left to the
    // general method.
    if (a == nullptr || b == nullptr || c == nullptr) {
        MakeCounterClockwise();
        return;
    }
    // The sign of Area, as MakeCounterClockwise computes it, from the corners at hand: a saved
    // mesh's triangles turn counter-clockwise already, and only the others are looked at again.
    const APoint o = a->GetPosition(), p = b->GetPosition(), q = c->GetPosition();
    // Corners (0,0), (0,1), (1,0) give 0 * 0 - 1 * 1 = -1, a clockwise turn that gets reversed. A
    // triangle of zero area gives 0 and keeps its order.
    double twice = 0;
    twice += (p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y);
    if (twice / 2 < 0)
        MakeCounterClockwise();
}

// Decides between a split in two and a split in four. An unselected element gets only kSplitMark
// on its first visit, which means that one neighbour divides the shared edge. A second visit, or
// being selected, brings kFourMark: its three edges get midpoints and its neighbours are queued in
// turn. The early return for kFourMark stops the spreading from going round in circles.
void AGraphicElement::RegisterEdgeMidpoints(ARefineCommand& command)
{
    if (TestUserFlag(ARefineCommand::kFourMark))
        return;
    if (!IsSelected() && !TestUserFlag(ARefineCommand::kSplitMark)) {
        SetUserFlag(ARefineCommand::kSplitMark);
        return;
    }
    SetUserFlag(ARefineCommand::kSplitMark);
    SetUserFlag(ARefineCommand::kFourMark);
    for (uint16_t k = 0; k < 3; ++k)
        command.AddEdge(GetNode(k), GetNode(uint16_t((k + 1) % 3)));
    for (uint16_t k = 0; k < 3; ++k)
        if (AElement* across = NeighbourAcross(k))
            command.QueueForMarking(across);
}

// Reuses this element as one of the pieces, so a split in four creates three new elements and a
// split in two creates one. The edges must have been registered by RegisterEdgeMidpoints before.
void AGraphicElement::Split(ALayerView*, ARefineCommand& command)
{
    command.RecordSplit(this);
    AGraphicNode* corners[3] = {GetGraphicNode(0), GetGraphicNode(1), GetGraphicNode(2)};
    if (TestUserFlag(ARefineCommand::kFourMark)) {
        // Each pass cuts off the corner at a, using the midpoints of its two edges. The recorded
        // corners are the three midpoints, which leaves the middle triangle to this element.
        for (int i = 0; i < 3; ++i) {
            AGraphicNode* a = corners[i];
            AGraphicNode* ab = command.GetMidpoint(a, corners[(i + 1) % 3]);
            AGraphicNode* ac = command.GetMidpoint(a, corners[(i + 2) % 3]);
            command.RecordNewCorner(ab);
            command.RecordNewElement(A_NEW AGraphicElement(a, ab, ac));
        }
        return;
    }
    // Looks for the one edge that a neighbour divided. With m on edge a-b, this element is
    // recorded with a, c, m and the new one takes b, c, m. A second divided edge would have led to
    // kFourMark above.
    for (int i = 0; i < 3; ++i) {
        AGraphicNode* a = corners[i];
        AGraphicNode* b = corners[(i + 1) % 3];
        AGraphicNode* m = command.GetMidpoint(a, b);
        if (m == nullptr)
            continue;
        AGraphicNode* c = corners[(i + 2) % 3];
        command.RecordNewCorner(a);
        command.RecordNewCorner(c);
        command.RecordNewCorner(m);
        command.RecordNewElement(A_NEW AGraphicElement(b, c, m));
        return;
    }
}

// The qualified call on the nodes skips virtual dispatch, so no override of Select in a node class
// runs.
void AGraphicElement::Select(ALayerView* view)
{
    AGraphicItem::Select(view);
    for (uint16_t i = 0; i < NodeCount(); ++i)
        if (AGraphicNode* node = GetGraphicNode(i))
            node->AGraphicItem::Select(view);
}

void AGraphicElement::Deselect(ALayerView* view)
{
    AGraphicItem::Deselect(view);
    for (uint16_t i = 0; i < NodeCount(); ++i)
        if (AGraphicNode* node = GetGraphicNode(i))
            node->Deselect(view);
}

// Covers everything the element may paint: the corner box with its margin, the framed label and
// the icon. DrawLabel and DrawIcon receive this same box for their fit tests.
void AGraphicElement::GetBounds(ALayerView* view, AScreenRect* out)
{
    GetHitBounds(view, out);
    *out = GrowMeshBox(*out, kBoundsMargin);
    if (ShowsLabel(view)) {
        AScreenRect label = LabelRect(view);
        UniteMeshBox(*out, AScreenRect{label.x, label.y, label.width + 1, label.height + 1});
    }
    if (HasIcon(view))
        UniteMeshBox(*out, GrowMeshBox(IconRect(view), 2));
}

// Centres the text on the centroid, or puts it just below when there is an icon. For a centroid at
// (100,80) and text of 20 by 10 the box is 22 by 12 at (88,75). With an icon its top moves to 81.
AScreenRect AGraphicElement::LabelRect(ALayerView* view)
{
    ALayer* layer = dynamic_cast<ALayer*>(view);
    if (layer == nullptr)
        return AScreenRect{};
    int32_t w = 0;
    int32_t h = 0;
    AMeshCanvas::TextExtent(view, R::GetElementFont(), GetLabel(view).CStr(), &w, &h);
    AScreenPoint c = layer->WorldToScreen(Centroid());
    const int32_t top = HasIcon(view) ? c.y + 1 : c.y - h / 2;
    return AScreenRect{c.x - w / 2 - 2, top, w + 2, h + 2};
}

AScreenRect AGraphicElement::IconRect(ALayerView* view)
{
    ALayer* layer = dynamic_cast<ALayer*>(view);
    AScreenPoint16 size = IconOneSize(view);
    if (layer == nullptr || size.x <= 0 || size.y <= 0)
        return AScreenRect{};
    AScreenPoint c = layer->WorldToScreen(Centroid());
    // Alone the icon is centred. With a label it moves up: a centroid at y 80 and a height of 16
    // give a top of 62, so the icon ends above the label at 81.
    const int32_t top = ShowsLabel(view) ? c.y - size.y - 2 : c.y - size.y / 2;
    return AScreenRect{c.x - size.x / 2, top, size.x, size.y};
}

// Depends on the view alone, so a drawing pass asks once and hands the size to each element.
AScreenPoint16 AGraphicElement::IconBoxSize(ALayerView* view)
{
    // As IconRect gives it.
    AScreenPoint16 size = IconOneSize(view);
    if (dynamic_cast<ALayer*>(view) == nullptr || size.x <= 0 || size.y <= 0)
        return AScreenPoint16{0, 0};
    return size;
}

bool AGraphicElement::MayDrawDecorations(ALayerView* view, const AScreenPoint16& iconBox)
{
    return MayDrawDecorations(view, DecorationsOf(view, iconBox));
}

// Gathers the layer's settings once per drawing pass, which spares each element the dynamic_cast
// and the layer calls.
AGraphicElement::Decorations AGraphicElement::DecorationsOf(ALayerView* view, const AScreenPoint16& iconBox)
{
    Decorations shown;
    shown.iconBox = iconBox;
    if (AMeshLayer* layer = dynamic_cast<AMeshLayer*>(view)) {
        shown.meshLayer = true;
        shown.names = layer->ElementNamesShown();
        shown.numbers = layer->ElementNumbersShown();
        shown.icons = layer->ElementIconsShown();
        shown.items = shown.icons ? layer->GetItemsMesh() : nullptr;
        // True only if items is set, which is why MayDrawDecorations may follow items after
        // testing anyIcon. When no element has an icon, the look-up per element is skipped.
        shown.anyIcon = shown.items != nullptr && shown.items->AnyElementHasIcon();
    }
    return shown;
}

// May answer true for an element that ends up drawing nothing, but false must mean that Draw has
// neither label nor icon to paint, because the mesh then leaves it out.
bool AGraphicElement::MayDrawDecorations(ALayerView* view, const Decorations& shown)
{
    if (!shown.meshLayer)
        return false;
    // ShowsLabel and HasIcon on the layer.
    if (MeshItemShowsLabel(name_, shown.names, shown.numbers) || (shown.anyIcon && shown.items->ElementHasIcon(this)))
        return true;
    // An element without an icon of its own still asks the layer for icon 0 in DrawIcon, so with
    // icons shown only its size can rule it out.
    if (!shown.icons)
        return false;
    // Then the bounds are the hit bounds with their margin, and only DrawIcon may draw.
    AScreenRect bounds;
    GetHitBounds(view, &bounds);
    bounds = GrowMeshBox(bounds, kBoundsMargin);
    if (bounds.width / 2 - 2 <= 0 || bounds.height / 2 - 2 <= 0)
        return false;
    return FitsInHalf(AScreenRect{0, 0, shown.iconBox.x, shown.iconBox.y}, bounds);
}

// The context carries the widget to draw on. Without one the view's own widget is used, and with
// neither nothing is drawn.
void AGraphicElement::Draw(ALayerView* view, intptr_t context)
{
    RES_Obj widget = reinterpret_cast<RES_Obj>(context);
    if (widget == nullptr)
        widget = view != nullptr ? view->GetToolkitWidget() : nullptr;
    if (widget == nullptr)
        return;
    // The printing path of the mesh builds no fill lists, so the triangle has to be painted here,
    // before its label and icon go on top.
    if (PRINT_IsPrinting())
        DrawFilled(view, widget);
    AScreenRect bounds;
    GetBounds(view, &bounds);
    DrawLabel(view, widget, bounds);
    DrawIcon(view, widget, bounds);
}

void AGraphicElement::DrawFilled(ALayerView* view, RES_Obj widget)
{
    AScreenPoint p[3];
    for (uint16_t k = 0; k < 3; ++k)
        p[k] = GetGraphicNode(k)->GetScreenPosition(view);
    AMeshCanvas canvas(view, widget);
    canvas.SetPen(APenHandle::Solid().GetPen());
    TakeMeshDrawingBreak(view);
    // Colours and pattern are set through a canvas of its own on the same widget, and the triangle
    // below relies on them.
    ApplyFillStyle(view, widget, IsMeshViewDimmed(view));
    canvas.Triangle(p[0], p[1], p[2]);
}

void AGraphicElement::DrawLabel(ALayerView* view, RES_Obj widget, const AScreenRect& bounds)
{
    if (!ShowsLabel(view))
        return;
    AMeshCanvas canvas(view, widget);
    canvas.SetPen(APenHandle(0).GetPen());
    canvas.SetPattern(APatternHandle::Empty().GetPattern());
    canvas.SetColors(StandardForeColor().GetColor(), StandardBackColor().GetColor());
    canvas.SetFont(R::GetElementFont());
    AScreenRect label = LabelRect(view);
    // A label that does not fit is left out whole instead of being clipped.
    if (!FitsInHalf(label, bounds))
        return;
    // The layer's DrawRect: both corners' pixels count, so the frame clears the text.
    canvas.Rect(AScreenRect{label.x, label.y, label.width + 1, label.height + 1});
    canvas.SetColors(StandardForeColor().GetColor(), StandardColor0().GetColor());
    canvas.Text(GetLabel(view).CStr(), AScreenRect{label.x + 1, label.y + 1, label.width, label.height},
                kLabelTextFlags);
}

void AGraphicElement::DrawIcon(ALayerView* view, RES_Obj widget, const AScreenRect& bounds)
{
    AMeshLayer* layer = dynamic_cast<AMeshLayer*>(view);
    if (layer == nullptr || !layer->ElementIconsShown())
        return;
    // The fit first: an element too small for any icon looks none up.
    if (bounds.width / 2 - 2 <= 0 || bounds.height / 2 - 2 <= 0)
        return;
    AScreenRect box = IconRect(view);
    if (!FitsInHalf(box, bounds))
        return;
    // GetElementIcon gives 0 for an element without an entry, so the layer decides what icon 0
    // shows. A null result draws nothing.
    RES_Obj icon = layer->GetIcon(layer->GetItemsMesh()->GetElementIcon(this));
    if (icon == nullptr)
        return;
    AMeshCanvas canvas(view, widget);
    canvas.SetColors(StandardForeColor().GetColor(), StandardBackColor().GetColor());
    canvas.SetPattern(APatternHandle::Empty().GetPattern());
    canvas.Icon(icon, box, true);
}

bool AGraphicElement::IsAtScreenPoint(ALayerView* view, const AScreenPoint& point)
{
    AScreenRect b;
    GetBounds(view, &b);
    // The right and bottom edges are excluded. The sums are made in 64 bits because x plus width
    // can pass the 32-bit range far from the origin.
    bool inBounds = point.x >= b.x && point.y >= b.y && int64_t(point.x) < int64_t(b.x) + b.width &&
                    int64_t(point.y) < int64_t(b.y) + b.height;
    ALayer* layer = dynamic_cast<ALayer*>(view);
    // The box can include label and margin, so the exact test in world coordinates decides: a
    // click on a label outside the triangle does not count.
    return inBounds && layer != nullptr && ContainsPoint(layer->ScreenToWorld(point));
}

void AGraphicElement::GetHitBounds(ALayerView* view, AScreenRect* out)
{
    *out = (cacheBits_ & kScreenBoxValid) ? screenBox_ : ComputeScreenBounds(view);
}

// Returns true only if it filled the corners. When the box comes from the cache they are left
// unset, and the caller must ask the nodes itself, as SortForDrawing does through cornersKnown.
bool AGraphicElement::HitBoundsAndCorners(ALayerView* view, ALayer* layer, AScreenRect* bounds,
                                          AScreenPoint (&corners)[3])
{
    if (cacheBits_ & kScreenBoxValid) {
        *bounds = screenBox_;
        return false;
    }
    // As ComputeScreenBounds makes and keeps them.
    AGraphicNode* nodes[3];
    for (uint16_t k = 0; k < 3; ++k) {
        nodes[k] = static_cast<AGraphicNode*>(ATriangle::GetNode(k));
        // Only a node of exactly AGraphicNode may skip the virtual call, since a derived class
        // could place itself differently. The layer must be the one belonging to the view.
        corners[k] = typeid(*nodes[k]) == typeid(AGraphicNode) ? nodes[k]->ScreenPositionOn(layer)
                                                               : nodes[k]->GetScreenPosition(view);
    }
    AScreenPoint lo = corners[0], hi = corners[0];
    for (uint16_t k = 1; k < 3; ++k) {
        lo.x = std::min(lo.x, corners[k].x);
        lo.y = std::min(lo.y, corners[k].y);
        hi.x = std::max(hi.x, corners[k].x);
        hi.y = std::max(hi.y, corners[k].y);
    }
    screenBox_ = AScreenRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    bool cached = true;
    for (AGraphicNode* node : nodes)
        cached = cached && (node->GetCacheBits() & AGraphicNode::kScreenPositionValid) != 0;
    if (cached)
        cacheBits_ |= kScreenBoxValid;
    *bounds = screenBox_;
    return true;
}

// Testing the corners is enough: a rectangle is convex, so it holds the whole triangle once it
// holds all three.
bool AGraphicElement::IsInsideRect(ALayerView* view, const AScreenRect& rect)
{
    for (uint16_t i = 0; i < NodeCount(); ++i)
        if (!GetGraphicNode(i)->IsInsideRect(view, rect))
            return false;
    return true;
}

bool AGraphicElement::IsInPolygon(ALayerView*, const APointList& polygon)
{
    return IsInsidePolygon(polygon);
}

// The order of nodes, number, name and flags has to match Read. The name is written even when
// empty, since Read expects it from format version 4 on.
void AGraphicElement::Write(AStreamBase& stream)
{
    for (uint16_t i = 0; i < NodeCount(); ++i)
        WriteObjectRef(stream, GetGraphicNode(i));
    stream.WriteLong(GetNumber());
    stream.WriteString(name_);
    WriteFlags(stream);
}

void AGraphicElement::Read(AStreamBase& stream)
{
    AGraphicNode* nodes[3] = {nullptr, nullptr, nullptr};
    ERR_FRAME(frame, "AGraphicElement") {
        // The nodes are read and checked before SetNodes attaches them, so a damaged record never
        // links this element to a node.
        ReadNodes(stream, nodes);
    }
    ERR_ON_FAILURE(frame) {
        DeleteUnusedNodes(nodes);
    }
    // From here the nodes list this element. If a later field fails, ReadElements of the mesh
    // deletes the element and then the nodes that no element holds.
    SetNodes(nodes[0], nodes[1], nodes[2]);
    SetNumber(stream.ReadLong());
    String name;
    if (stream.GetVersionRecord().GetFormatVersion() >= kFirstVersionWithNames)
        stream.ReadString(name);
    SetName(name);
    ReadFlags(stream);
}

void AGraphicElement::ReadNodes(AStreamBase& stream, AGraphicNode* (&nodes)[3])
{
    for (AGraphicNode*& node : nodes) {
        ReadObjectRef(stream, node);
        // A triangle without a node, or with one node twice, is a damaged file.
        if (node == nullptr)
            ERR_FailSilent();
    }
    if (nodes[0] == nodes[1] || nodes[1] == nodes[2] || nodes[0] == nodes[2])
        ERR_FailSilent();
}

void AGraphicElement::DeleteUnusedNodes(AGraphicNode* (&nodes)[3])
{
    // Nodes enter the mesh only through their elements: one that no element
    // holds yet was read by this record alone and has no other owner.
    for (int i = 0; i < 3; ++i) {
        // For nodes a, a, b the second a counts as repeated. That test comes before the
        // ElementCount call, so a node deleted in an earlier pass is not touched again.
        bool repeated = (i > 0 && nodes[i] == nodes[0]) || (i > 1 && nodes[i] == nodes[1]);
        if (nodes[i] != nullptr && !repeated && nodes[i]->ElementCount() == 0)
            delete nodes[i];
    }
}

AClassTag AGraphicElement::GetTag() const
{
    return MakeClassTag("gelt");
}

AStreamable* AGraphicElement::CreateForStream()
{
    return A_NEW AGraphicElement;
}

String AGraphicElement::GetLabel(ALayerView* view)
{
    AMeshLayer* layer = dynamic_cast<AMeshLayer*>(view);
    if (layer == nullptr)
        return String();
    return MeshItemLabel(name_, GetNumber(), layer->ElementNamesShown(), layer->ElementNumbersShown());
}

// Answers from the name and the layer's settings without building the text, which GetLabel does
// only once it is needed.
bool AGraphicElement::ShowsLabel(ALayerView* view)
{
    AMeshLayer* layer = dynamic_cast<AMeshLayer*>(view);
    return layer != nullptr && MeshItemShowsLabel(name_, layer->ElementNamesShown(), layer->ElementNumbersShown());
}

bool AGraphicElement::HasIcon(ALayerView* view)
{
    AMeshLayer* layer = dynamic_cast<AMeshLayer*>(view);
    return layer != nullptr && layer->ElementIconsShown() && layer->GetItemsMesh()->ElementHasIcon(this);
}
