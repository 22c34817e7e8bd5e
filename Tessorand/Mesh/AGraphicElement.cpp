#include "AGraphicElement.h"

#include <algorithm>

#include "AGraphicNode.h"
#include "AMeshLayer.h"
#include "MeshItemLabel.h"
#include "AObjectRecord.h"
#include "AOverrideValues.h"
#include "ERR.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"

namespace {
AStreamClassRegistrar gRegistrar(AGraphicElement::CreateForStream, MakeClassTag("gelt"));

constexpr int16_t kFirstVersionWithNames = 4;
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

int32_t AGraphicElement::GetFillClass(ALayerView*, int32_t dimmed)
{
    return IsSelected() && !dimmed ? -1 : -2;
}

AGraphicNode* AGraphicElement::GetGraphicNode(uint16_t index) const
{
    return static_cast<AGraphicNode*>(GetNode(index));
}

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
    AScreenPoint lo = GetGraphicNode(0)->GetScreenPosition(view);
    AScreenPoint hi = lo;
    for (uint16_t i = 1; i < NodeCount(); ++i) {
        AScreenPoint p = GetGraphicNode(i)->GetScreenPosition(view);
        lo.x = std::min(lo.x, p.x);
        lo.y = std::min(lo.y, p.y);
        hi.x = std::max(hi.x, p.x);
        hi.y = std::max(hi.y, p.y);
    }
    screenBox_ = AScreenRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    cacheBits_ |= kScreenBoxValid;
    return screenBox_;
}

void AGraphicElement::ForgetBoundaryOfNodes() const
{
    for (uint16_t i = 0; i < NodeCount(); ++i)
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

void AGraphicElement::GetBounds(ALayerView* view, AScreenRect* out)
{
    GetHitBounds(view, out);
    *out = AScreenRect{out->x - 4, out->y - 4, out->width + 8, out->height + 8};
}

bool AGraphicElement::IsAtScreenPoint(ALayerView* view, const AScreenPoint& point)
{
    AScreenRect b;
    GetBounds(view, &b);
    bool inBounds = point.x >= b.x && point.y >= b.y && int64_t(point.x) < int64_t(b.x) + b.width &&
                    int64_t(point.y) < int64_t(b.y) + b.height;
    ALayer* layer = dynamic_cast<ALayer*>(view);
    return inBounds && layer != nullptr && ContainsPoint(layer->ScreenToWorld(point));
}

void AGraphicElement::GetHitBounds(ALayerView* view, AScreenRect* out)
{
    *out = (cacheBits_ & kScreenBoxValid) ? screenBox_ : ComputeScreenBounds(view);
}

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
        ReadNodes(stream, nodes);
    }
    ERR_ON_FAILURE(frame) {
        DeleteUnusedNodes(nodes);
    }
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
