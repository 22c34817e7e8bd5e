/*
 * Draws a mesh node on a layer, measures and hit-tests it, handles its selection and streams it.
 * Two answers are cached behind bits in cacheBits_: the screen position and whether the node is on
 * the boundary. Both are worked out on first demand, and moves, assignments and element changes
 * drop the bit concerned through ClearCache, which also warns the adjacent elements. Draw finds a
 * widget and hands it to the label, icon and marker steps, which place themselves from the cached
 * screen position. GetBounds uses the same rectangle helpers as the drawing, so a change in one of
 * them shifts both.
 */
#include "AGraphicNode.h"

#include "AColorHandle.h"
#include "AGraphicElement.h"
#include "AIconHandle.h"
#include "AMeshCanvas.h"
#include "AMeshLayer.h"
#include "AMeshResources.h"
#include "APatternHandle.h"
#include "APenHandle.h"
#include "AScreenPoint16.h"
#include "MeshDrawing.h"
#include "MeshItemLabel.h"
#include "AObjectRecord.h"
#include "AOverrideValues.h"
#include "APointList.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"

namespace {
AStreamClassRegistrar gRegistrar(AGraphicNode::CreateForStream, MakeClassTag("gnod"));

// Names were added to the node record in format version 4.
constexpr int16_t kFirstVersionWithNames = 4;
constexpr int16_t kLabelTextFlags = 68;
} // namespace

// One count shared by all nodes. ComputeScreenPositionOn raises it for each position it stores; a
// call answered from the cache leaves it alone.
std::atomic<uint64_t> AGraphicNode::positionsKept_{0};

AGraphicNode::AGraphicNode() : AGraphicItem(true, true, false) {}

AGraphicNode::AGraphicNode(const APoint& position) : AMeshNode(position), AGraphicItem(true, true, false) {}

AGraphicNode::AGraphicNode(const AMeshNode& node) : AMeshNode(node), AGraphicItem(true, true, false) {}

AGraphicNode& AGraphicNode::operator=(const AGraphicNode& other)
{
    AMeshNode::operator=(other);
    AGraphicItem::operator=(other);
    // The cached answers belong to the old position and the old elements, so both are dropped here
    // rather than copied from the other node.
    ClearCache(kScreenPositionValid | kBoundaryValid);
    return *this;
}

AGraphicNode::~AGraphicNode()
{
    Changed(AOverrideValues::kObjectDeleted, 0);
}

void AGraphicNode::ClearCache(uint16_t bits) const
{
    // An element's box is computed from its nodes' cached positions, so while
    // this position is stale every adjacent box is stale too.
    const bool boxesMayBeValid = (cacheBits_ & kScreenPositionValid) != 0;
    // The position bit has to be read before this line. Read afterwards, it would already be 0
    // when the position itself is being cleared, and the elements would keep stale boxes. A second
    // clear in a row returns early, because the first one has already told the elements.
    cacheBits_ &= uint16_t(~bits);
    if (!boxesMayBeValid)
        return;
    for (int32_t i = 0; i < ElementCount(); ++i)
        static_cast<AGraphicElement*>(ElementAt(i))->InvalidateScreenBox();
}

void AGraphicNode::InvalidateScreenPosition()
{
    ClearCache(kScreenPositionValid);
}

AScreenPoint AGraphicNode::GetScreenPosition(ALayerView* view)
{
    // The cache does not record which view it was filled for, so this answer comes back whatever
    // view is passed. InvalidateScreenPosition must run first when the view or its world-to-screen
    // mapping changes.
    if (cacheBits_ & kScreenPositionValid)
        return screenPosition_;
    return ComputeScreenPosition(view);
}

AScreenPoint AGraphicNode::ComputeScreenPosition(ALayerView* view)
{
    return ComputeScreenPositionOn(dynamic_cast<ALayer*>(view));
}

AScreenPoint AGraphicNode::ComputeScreenPositionOn(ALayer* layer)
{
    // A view that is not an ALayer arrives here as null. The valid bit stays unset, so a later
    // call with a real layer still computes the position.
    if (layer == nullptr)
        return AScreenPoint();
    screenPosition_ = layer->WorldToScreen(GetPosition());
    // Drawing runs on one thread: a plain store keeps the count without a locked add a node.
    positionsKept_.store(positionsKept_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    cacheBits_ |= kScreenPositionValid;
    return screenPosition_;
}

AGraphicElement* AGraphicNode::GraphicElementAt(int32_t index) const
{
    return static_cast<AGraphicElement*>(ElementAt(index));
}

void AGraphicNode::DeselectItem(ALayerView* view)
{
    AGraphicItem::Deselect(view);
}

bool AGraphicNode::IsOnSelectionBorder(int32_t* selected)
{
    int32_t on = 0;
    int32_t off = 0;
    // The loop stops once both kinds have been met, so on a border the count is partial: elements
    // selected, selected, unselected, selected stop at the third and report 2. Off the border
    // every element has been looked at and the count is complete.
    for (int32_t i = 0; i < ElementCount() && !(on > 0 && off > 0); ++i)
        ++(GraphicElementAt(i)->IsSelected() ? on : off);
    if (selected != nullptr)
        *selected = on;
    return on > 0 && off > 0;
}

void AGraphicNode::SetName(const String& name)
{
    name_ = name;
}

String AGraphicNode::GetName() const
{
    return name_;
}

void AGraphicNode::SetPosition(const APoint& position)
{
    ClearCache(kScreenPositionValid);
    AMeshNode::SetPosition(position);
}

void AGraphicNode::TakeElementsFrom(AMeshNode* other)
{
    AMeshNode::TakeElementsFrom(other);
    if (AGraphicNode* node = dynamic_cast<AGraphicNode*>(other); node != nullptr && node != this)
        AGraphicItem::operator=(*node);
}

void AGraphicNode::AddElement(AElement* element)
{
    ClearCache(kBoundaryValid);
    AMeshNode::AddElement(element);
}

void AGraphicNode::RemoveElement(AElement* element)
{
    // Cleared while the element is still attached, so that when a screen position is cached,
    // ClearCache also reaches the element that is about to leave.
    ClearCache(kBoundaryValid);
    AMeshNode::RemoveElement(element);
}

bool AGraphicNode::IsOnBoundary() const
{
    if (!(cacheBits_ & kBoundaryValid)) {
        onBoundary_ = AMeshNode::IsOnBoundary() ? 1 : 0;
        cacheBits_ |= kBoundaryValid;
    }
    return onBoundary_ != 0;
}

// A node stays selected as long as one of its elements is, so elements must be deselected before
// their nodes. DeselectItem skips this test and deselects regardless.
void AGraphicNode::Deselect(ALayerView* view)
{
    if (!IsSelected())
        return;
    for (int32_t i = 0; i < ElementCount(); ++i)
        if (GraphicElementAt(i)->IsSelected())
            return;
    AGraphicItem::Deselect(view);
}

void AGraphicNode::GetBounds(ALayerView* view, AScreenRect* out)
{
    // The box around the point is there even without label or icon: for x = 100 it starts at 95
    // and is 12 wide.
    AScreenPoint p = GetScreenPosition(view);
    *out = AScreenRect{p.x - 5, p.y - 5, 12, 12};
    if (ShowsLabel(view)) {
        AScreenRect label = LabelRect(view);
        // Grown by one pixel each way to match the frame that DrawLabel draws.
        UniteMeshBox(*out, AScreenRect{label.x, label.y, label.width + 1, label.height + 1});
    }
    if (HasIcon(view))
        UniteMeshBox(*out, GrowMeshBox(IconRect(view), 2));
}

void AGraphicNode::DrawLineTo(ALayerView* view, AGraphicNode* other)
{
    AMeshCanvas canvas(view, nullptr);
    if (canvas.IsUsable())
        canvas.Line(GetScreenPosition(view), other->GetScreenPosition(view));
}

AScreenRect AGraphicNode::LabelRect(ALayerView* view)
{
    int32_t w = 0;
    int32_t h = 0;
    AMeshCanvas::TextExtent(view, AMeshResources::GetNodeFont(), GetLabel(view).CStr(), &w, &h);
    AScreenPoint s = GetScreenPosition(view);
    // An icon takes the room above the node, so the label then goes below. For a 40 by 12 text at
    // (100, 200) the box is 42 by 14 with its left edge at 79; its top is 183 without an icon and
    // 203 with one.
    const int32_t top = HasIcon(view) ? s.y + 3 : s.y - h - 5;
    return AScreenRect{s.x - w / 2 - 1, top, w + 2, h + 2};
}

AScreenRect AGraphicNode::IconRect(ALayerView* view)
{
    AMeshLayer* layer = dynamic_cast<AMeshLayer*>(view);
    // The size is taken from icon 1, whichever icon DrawIcon picks for this node. A 16 by 16 icon
    // at (100, 200) gets the box (92, 180, 16, 16), ending 4 above the node; a missing icon gives
    // an empty box.
    RES_Obj icon = layer != nullptr ? layer->GetIcon(1) : nullptr;
    AScreenPoint16 size = icon != nullptr ? AIconHandle(icon).GetSize() : AScreenPoint16{0, 0};
    if (size.x <= 0 || size.y <= 0)
        return AScreenRect{};
    AScreenPoint s = GetScreenPosition(view);
    return AScreenRect{s.x - size.x / 2, s.y - size.y - 4, size.x, size.y};
}

void AGraphicNode::Draw(ALayerView* view, intptr_t context)
{
    // The context carries a widget handle as an integer; zero means the view's own widget is used.
    RES_Obj widget = reinterpret_cast<RES_Obj>(context);
    if (widget == nullptr)
        widget = view != nullptr ? view->GetToolkitWidget() : nullptr;
    if (widget == nullptr)
        return;
    // Later steps paint over earlier ones, so the selection marker ends up on top where they
    // overlap.
    DrawLabel(view, widget);
    DrawIcon(view, widget);
    DrawMarker(view, widget);
}

void AGraphicNode::DrawLabel(ALayerView* view, RES_Obj widget)
{
    if (!ShowsLabel(view))
        return;
    AMeshCanvas canvas(view, widget);
    canvas.SetPen(APenHandle(0).GetPen());
    canvas.SetPattern(APatternHandle::Empty().GetPattern());
    canvas.SetColors(StandardForeColor().GetColor(), StandardBackColor().GetColor());
    canvas.SetFont(AMeshResources::GetNodeFont());
    AScreenRect label = LabelRect(view);
    // The layer's DrawRect: both corners' pixels count, so the frame clears the text.
    canvas.Rect(AScreenRect{label.x, label.y, label.width + 1, label.height + 1});
    canvas.SetColors(StandardForeColor().GetColor(), StandardColor0().GetColor());
    canvas.Text(GetLabel(view).CStr(), AScreenRect{label.x + 1, label.y + 1, label.width, label.height},
                kLabelTextFlags);
}

void AGraphicNode::DrawIcon(ALayerView* view, RES_Obj widget)
{
    if (!HasIcon(view))
        return;
    // The static cast relies on HasIcon, which has just found by dynamic_cast that the view is an
    // AMeshLayer.
    AMeshLayer* layer = static_cast<AMeshLayer*>(view);
    AMeshCanvas canvas(view, widget);
    canvas.SetPattern(APatternHandle::Empty().GetPattern());
    canvas.SetColors(StandardForeColor().GetColor(), StandardBackColor().GetColor());
    if (RES_Obj icon = layer->GetIcon(layer->GetItemsMesh()->GetNodeIcon(this)))
        canvas.Icon(icon, IconRect(view), true);
}

void AGraphicNode::DrawMarker(ALayerView* view, RES_Obj widget)
{
    AMeshLayer* layer = dynamic_cast<AMeshLayer*>(view);
    // The null test must stay ahead of NodeMarkersShown, which is called through the layer.
    if (!IsSelected() || IsMeshViewDimmed(view) || layer == nullptr || !layer->NodeMarkersShown())
        return;
    AMeshCanvas canvas(view, widget);
    canvas.SetPen(APenHandle::Solid().GetPen());
    canvas.SetPattern(APatternHandle::Empty().GetPattern());
    RES_Obj fore = StandardForeColor().GetColor();
    RES_Obj back = StandardBackColor().GetColor();
    // Boundary nodes get the two colours swapped, which sets them apart from inner nodes.
    if (IsOnBoundary())
        canvas.SetColors(back, fore);
    else
        canvas.SetColors(fore, back);
    canvas.Marker(GetScreenPosition(view), kMarkerSize);
}

bool AGraphicNode::IsInsideRect(ALayerView* view, const AScreenRect& rect)
{
    AScreenPoint p = GetScreenPosition(view);
    // The left and top edges are inside, the right and bottom ones are not: x = 10 with width 5
    // takes 10 to 14. The sums use 64 bits so that a rectangle near the 32-bit limit does not
    // overflow.
    return p.x >= rect.x && p.y >= rect.y && int64_t(p.x) < int64_t(rect.x) + rect.width &&
           int64_t(p.y) < int64_t(rect.y) + rect.height;
}

bool AGraphicNode::IsInPolygon(ALayerView*, const APointList& polygon)
{
    // Tested in world coordinates, so no view is needed and the screen cache is neither read nor
    // filled.
    return polygon.LocatePoint(GetPosition()) != APointList::kOutside;
}

void AGraphicNode::Write(AStreamBase& stream)
{
    // The order of the fields is the stream format; Read must take them back in the same order.
    APoint p = GetPosition();
    stream.WriteDouble(p.x);
    stream.WriteDouble(p.y);
    stream.WriteLong(GetNumber());
    stream.WriteBool(IsFixed() != 0);
    stream.WriteString(name_);
    WriteFlags(stream);
}

void AGraphicNode::Read(AStreamBase& stream)
{
    APoint p;
    p.x = stream.ReadDouble();
    p.y = stream.ReadDouble();
    SetPosition(p);
    SetNumber(stream.ReadLong());
    SetFixed(stream.ReadBool() ? 1 : 0);
    String name;
    // Reading a name from an older record would consume the bytes of the flags that follow. Such a
    // node gets an empty name instead.
    if (stream.GetVersionRecord().GetFormatVersion() >= kFirstVersionWithNames)
        stream.ReadString(name);
    SetName(name);
    ReadFlags(stream);
}

AClassTag AGraphicNode::GetTag() const
{
    // Must equal the tag given to gRegistrar, which ties it to CreateForStream.
    return MakeClassTag("gnod");
}

AStreamable* AGraphicNode::CreateForStream()
{
    return A_NEW AGraphicNode;
}

String AGraphicNode::GetLabel(ALayerView* view)
{
    AMeshLayer* layer = dynamic_cast<AMeshLayer*>(view);
    if (layer == nullptr)
        return String();
    return MeshItemLabel(name_, GetNumber(), layer->NodeNamesShown(), layer->NodeNumbersShown());
}

bool AGraphicNode::ShowsLabel(ALayerView* view)
{
    AMeshLayer* layer = dynamic_cast<AMeshLayer*>(view);
    return layer != nullptr && MeshItemShowsLabel(name_, layer->NodeNamesShown(), layer->NodeNumbersShown());
}

bool AGraphicNode::MayDraw(AMeshLayer& layer)
{
    return MayDraw(ShownOn(layer));
}

AGraphicNode::Shown AGraphicNode::ShownOn(AMeshLayer& layer)
{
    // ShowsLabel, HasIcon and DrawMarker's tests on the layer itself (a marker needs no dimming).
    Shown shown;
    shown.names = layer.NodeNamesShown();
    shown.numbers = layer.NodeNumbersShown();
    shown.markers = layer.NodeMarkersShown();
    // The mesh is handed over only if icons are shown and at least one node has one, which spares
    // a lookup per node otherwise.
    if (layer.NodeIconsShown() && layer.GetItemsMesh()->AnyNodeHasIcon())
        shown.icons = layer.GetItemsMesh();
    return shown;
}

bool AGraphicNode::ShowsLabelAs(bool names, bool numbers) const
{
    return MeshItemShowsLabel(name_, names, numbers);
}

bool AGraphicNode::HasIconIn(AGraphicMesh& mesh)
{
    return mesh.NodeHasIcon(this);
}

bool AGraphicNode::HasIcon(ALayerView* view)
{
    // A null view or another kind of layer gives null here, and the node then counts as having no
    // icon.
    AMeshLayer* layer = dynamic_cast<AMeshLayer*>(view);
    return layer != nullptr && layer->NodeIconsShown() && layer->GetItemsMesh()->NodeHasIcon(this);
}
