#include "AGraphicMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "AEvalContext.h"
#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "ALayer.h"
#include "AObjectRecord.h"
#include "AOwningMeshItemSet.h"
#include "AProgressDialog.h"
#include "AScaleManager.h"
#include "AScreenBoxGrid.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "AValueType.h"
#include "FlatHashMap.h"
#include "AMeshCanvas.h"
#include "AMeshLayer.h"
#include "AMeshResources.h"
#include "AMeshSelectionMover.h"
#include "APenHandle.h"
#include "MeshDrawing.h"
#include "PRINT.h"
#include "ERR.h"

namespace {
AStreamClassRegistrar gRegistrar(AGraphicMesh::CreateForStream, MakeClassTag("gmsh"));

// Every cache line of the object, for a walk that will soon read it.
template <class T>
void PrefetchObject(const T* object)
{
    const char* bytes = reinterpret_cast<const char*>(object);
    for (size_t at = 0; at < sizeof(T); at += 64)
        __builtin_prefetch(bytes + at);
    __builtin_prefetch(bytes + sizeof(T) - 1);
}

// Node k's GetScreenPosition of an element of the plain class; the layer is the view's.
AScreenPoint PlainScreenPosition(const AGraphicElement* element, uint16_t k, ALayerView* view, ALayer* layer)
{
    auto* node = static_cast<AGraphicNode*>(element->ATriangle::GetNode(k));
    return typeid(*node) == typeid(AGraphicNode) ? node->ScreenPositionOn(layer) : node->GetScreenPosition(view);
}

// The neighbour across edge k of an element of the plain class, as NeighbourAcross finds it: the
// first other element of the edge's first node that has the edge's second node. Plain nodes and
// elements are asked without their virtual calls.
AElement* PlainNeighbourAcross(const AGraphicElement* element, uint16_t k)
{
    AMeshNode* from = element->ATriangle::GetNode(k);
    const AMeshNode* to = element->ATriangle::GetNode(uint16_t((k + 1) % 3));
    if (typeid(*from) != typeid(AGraphicNode))
        return element->NeighbourAcross(k);
    const YBlock<AElement*>& around = from->Elements();
    for (int32_t i = 0; i < around.Count(); ++i) {
        AElement* other = around.Item(i);
        if (other == element)
            continue;
        if (typeid(*other) == typeid(AGraphicElement)) {
            const auto* triangle = static_cast<const AGraphicElement*>(other);
            if (triangle->ATriangle::GetNode(0) == to || triangle->ATriangle::GetNode(1) == to ||
                triangle->ATriangle::GetNode(2) == to)
                return other;
        } else if (other->HasNode(to)) {
            return other;
        }
    }
    return nullptr;
}

constexpr int16_t kFirstVersionWithContentsFlag = 23;
constexpr int16_t kFirstVersionWithModifiedFlag = 25;
constexpr int16_t kFirstVersionWithRealIcons = 29;
constexpr int32_t kRealTypeCode = 2;

AGraphicMesh::InfoDialogRunner gInfoDialogRunner = nullptr;

// An icon number from a stored value; what no 32-bit number can hold is no icon.
int32_t IconOf(const GeneralValue& value)
{
    double number = std::trunc(value.GetReal());
    if (!value.IsValid() || !std::isfinite(number) || number < INT32_MIN || number > INT32_MAX)
        return 0;
    return int32_t(number);
}

} // namespace

AGraphicMesh::AGraphicMesh() : AGraphicItem(false, false, false)
{
    RegisterIconKey();
}

AGraphicMesh::AGraphicMesh(ALayer* owner) : AGraphicItem(false, false, false), nodeValues_(owner), elementValues_(owner)
{
    RegisterIconKey();
}

AGraphicMesh::AGraphicMesh(const AGraphicMesh& other)
    : AMesh(other), AGraphicItem(other), AInteractionHandler(), AStreamable(other)
{
    RegisterIconKey();
}

AGraphicMesh& AGraphicMesh::operator=(const AGraphicMesh& other)
{
    AMesh::operator=(other);
    return *this;
}

AGraphicMesh::~AGraphicMesh() = default;

void AGraphicMesh::RegisterIconKey()
{
    SetOwner(nullptr);
    AValueType* real = AValueType::TypeForCode(kRealTypeCode);
    nodeValues_.AddKey(kIconKey, real);
    elementValues_.AddKey(kIconKey, real);
}

AGraphicNode* AGraphicMesh::FindNodeAt(ALayerView* view, const AScreenPoint& point)
{
    ALayer* layer = dynamic_cast<ALayer*>(view);
    if (layer == nullptr)
        return nullptr;
    APoint p = layer->ScreenToWorld(AScreenPoint{point.x - 1, point.y - 1});
    double radius = layer->GetScaleManager() ? layer->GetScaleManager()->GetTickPixels() : 0;
    return static_cast<AGraphicNode*>(FindNodeNear(p, radius));
}

AGraphicElement* AGraphicMesh::FindElementAt(ALayerView* view, const AScreenPoint& point)
{
    ALayer* layer = dynamic_cast<ALayer*>(view);
    if (layer == nullptr)
        return nullptr;
    return static_cast<AGraphicElement*>(AMesh::FindElementAt(layer->ScreenToWorld(point)));
}

AGraphicNode* AGraphicMesh::GraphicNodeAt(int32_t index) const
{
    return static_cast<AGraphicNode*>(NodeAt(index));
}

AGraphicElement* AGraphicMesh::GraphicElementAt(int32_t index) const
{
    return static_cast<AGraphicElement*>(ElementAt(index));
}

bool AGraphicMesh::AnyElementOverlapsPolygon(const APointList& polygon) const
{
    for (int32_t i = 0; i < ElementCount(); ++i)
        if (ElementAt(i)->OverlapsPolygon(polygon))
            return true;
    return false;
}

YBlock<AGraphicElement*> AGraphicMesh::CollectElementsInPolygon(const APointList& polygon) const
{
    YBlock<AGraphicElement*> found;
    for (int32_t i = 0; i < ElementCount(); ++i)
        if (ElementAt(i)->OverlapsPolygon(polygon))
            found.InsertAt(GraphicElementAt(i), -1);
    return found;
}

void AGraphicMesh::SetInfoDialogRunner(InfoDialogRunner runner)
{
    gInfoDialogRunner = runner;
}

void AGraphicMesh::ShowNodeInfo(ALayerView* view, AGraphicNode* node)
{
    for (int32_t i = 0; node == nullptr && i < NodeCount(); ++i)
        if (GraphicNodeAt(i)->IsSelected())
            node = GraphicNodeAt(i);
    if (node != nullptr && gInfoDialogRunner != nullptr)
        gInfoDialogRunner(view, *this, node, kNodePart, node->GetPosition());
}

void AGraphicMesh::ShowElementInfo(ALayerView* view, AGraphicElement* element)
{
    for (int32_t i = 0; element == nullptr && i < ElementCount(); ++i)
        if (GraphicElementAt(i)->IsSelected())
            element = GraphicElementAt(i);
    if (element != nullptr && gInfoDialogRunner != nullptr)
        gInfoDialogRunner(view, *this, element, kElementPart, element->Centroid());
}

void AGraphicMesh::ShowPartInfo(ALayerView* view, AGraphicItem* part, int32_t kind, const AScreenPoint&)
{
    if (kind == kNodePart)
        ShowNodeInfo(view, static_cast<AGraphicNode*>(part));
    else if (kind == kElementPart)
        ShowElementInfo(view, static_cast<AGraphicElement*>(part));
}

void AGraphicMesh::CountSelected() const
{
    const uint64_t selection = AGraphicItem::SelectionStamp(), membership = MembershipStamp();
    if (selected_.selectionStamp == selection && selected_.membershipStamp == membership)
        return;
    // The items lie anywhere in memory: those some items ahead are fetched early. An item of
    // the plain class answers from its flag word without the virtual call.
    constexpr int32_t kAhead = 16;
    const uint64_t positionsKept = AGraphicNode::PositionsKept();
    int32_t nodes = 0;
    bool plainNodes = true, noPositions = true;
    const int32_t nodeCount = NodeCount();
    for (int32_t i = 0; i < nodeCount; ++i) {
        if (i + kAhead < nodeCount)
            PrefetchObject(GraphicNodeAt(i + kAhead));
        AGraphicNode* node = GraphicNodeAt(i);
        const bool plain = typeid(*node) == typeid(AGraphicNode);
        plainNodes = plainNodes && plain;
        noPositions = noPositions && (node->GetCacheBits() & AGraphicNode::kScreenPositionValid) == 0;
        nodes += (plain ? node->TestFlags(kSelected) : node->IsSelected()) ? 1 : 0;
    }
    int32_t elements = 0;
    const int32_t elementCount = ElementCount();
    for (int32_t i = 0; i < elementCount; ++i) {
        if (i + kAhead < elementCount)
            PrefetchObject(GraphicElementAt(i + kAhead));
        AGraphicElement* element = GraphicElementAt(i);
        const bool selected =
            typeid(*element) == typeid(AGraphicElement) ? element->TestFlags(kSelected) : element->IsSelected();
        elements += selected ? 1 : 0;
    }
    selected_ = SelectedCounts{selection, membership, nodes, elements, plainNodes, noPositions, positionsKept};
}

int32_t AGraphicMesh::SelectedNodeCount() const
{
    CountSelected();
    return selected_.nodes;
}

int32_t AGraphicMesh::SelectedElementCount() const
{
    CountSelected();
    return selected_.elements;
}

void AGraphicMesh::SmoothAllNodes(AProgressDialog& progress)
{
    const int32_t count = NodeCount();
    for (int32_t i = 0; i < count; ++i) {
        progress.SetValue(double(i));
        NodeAt(i)->Smooth();
    }
}

void AGraphicMesh::SmoothSelectedNodes(AProgressDialog* progress)
{
    const int32_t count = NodeCount();
    for (int32_t i = 0; i < count; ++i) {
        if (!GraphicNodeAt(i)->IsSelected())
            continue;
        if (progress != nullptr)
            progress->Advance(1.0);
        NodeAt(i)->Smooth();
    }
}

void AGraphicMesh::InvalidateNodePositions(ALayerView*)
{
    // A mesh just read keeps no position yet: the count taken for the menus saw none, and no
    // node has worked one out since.
    if (selected_.membershipStamp == MembershipStamp() && selected_.plainNodes && selected_.noPositions &&
        selected_.positionsKept == AGraphicNode::PositionsKept())
        return;
    constexpr int32_t kAhead = 16;
    const int32_t count = NodeCount();
    for (int32_t i = 0; i < count; ++i) {
        if (i + kAhead < count)
            PrefetchObject(GraphicNodeAt(i + kAhead));
        AGraphicNode* node = GraphicNodeAt(i);
        if (typeid(*node) == typeid(AGraphicNode))
            node->ClearCache(AGraphicNode::kScreenPositionValid);
        else
            node->InvalidateScreenPosition();
    }
}

bool AGraphicMesh::ValidateMove(ALayerView* view, const YBlock<AElement*>& unchanged,
                                const YBlock<AElement*>& movedWhole, const YBlock<AElement*>& deformed,
                                const AScreenRect&, int32_t)
{
    // Only pairs whose boxes meet can fail, and the answer is only yes or no:
    // the grid finds those pairs without testing all the others.
    auto boxOf = [view](AElement* element) {
        AScreenRect box;
        static_cast<AGraphicElement*>(element)->GetHitBounds(view, &box);
        return box;
    };
    std::vector<AScreenRect> boxes;
    std::vector<AElement*> targets;
    boxes.reserve(size_t(unchanged.Count() + deformed.Count()));
    for (const YBlock<AElement*>* list : {&unchanged, &deformed})
        for (int32_t i = 0; i < list->Count(); ++i) {
            targets.push_back(list->Item(i));
            boxes.push_back(boxOf(list->Item(i)));
        }
    AScreenBoxGrid grid(boxes);
    const int32_t firstDeformed = unchanged.Count();
    auto fails = [&](AElement* q, int32_t self) {
        return grid.AnyMeeting(boxOf(q),
                               [&](int32_t r) { return r != self && q->OverlapsElement(targets[size_t(r)]); });
    };
    for (int32_t i = 0; i < deformed.Count(); ++i)
        if (fails(deformed.Item(i), firstDeformed + i))
            return false;
    for (int32_t i = 0; i < movedWhole.Count(); ++i)
        if (fails(movedWhole.Item(i), -1))
            return false;
    return true;
}

bool AGraphicMesh::ValidateMoveByPairs(ALayerView* view, const YBlock<AElement*>& unchanged,
                                       const YBlock<AElement*>& movedWhole, const YBlock<AElement*>& deformed)
{
    auto pairFails = [view](AElement* q, AElement* r) {
        AScreenRect a;
        AScreenRect b;
        static_cast<AGraphicElement*>(q)->GetHitBounds(view, &a);
        static_cast<AGraphicElement*>(r)->GetHitBounds(view, &b);
        return AScreenBoxGrid::Meet(a, b) && q->OverlapsElement(r);
    };
    for (int32_t i = 0; i < deformed.Count(); ++i) {
        for (int32_t j = 0; j < unchanged.Count(); ++j)
            if (pairFails(deformed.Item(i), unchanged.Item(j)))
                return false;
        for (int32_t j = 0; j < deformed.Count(); ++j)
            if (j != i && pairFails(deformed.Item(i), deformed.Item(j)))
                return false;
    }
    for (int32_t i = 0; i < movedWhole.Count(); ++i) {
        for (int32_t j = 0; j < unchanged.Count(); ++j)
            if (pairFails(movedWhole.Item(i), unchanged.Item(j)))
                return false;
        for (int32_t j = 0; j < deformed.Count(); ++j)
            if (pairFails(movedWhole.Item(i), deformed.Item(j)))
                return false;
    }
    return true;
}

void AGraphicMesh::SetSelectedNodesIcon(ALayerView* view, int32_t icon)
{
    for (int32_t i = 0; i < NodeCount(); ++i) {
        AGraphicNode* node = GraphicNodeAt(i);
        if (!node->IsSelected())
            continue;
        node->Invalidate(view);
        SetNodeIcon(node, icon);
        node->Invalidate(view);
    }
}

void AGraphicMesh::SetSelectedElementsIcon(ALayerView* view, int32_t icon)
{
    for (int32_t i = 0; i < ElementCount(); ++i) {
        AGraphicElement* element = GraphicElementAt(i);
        if (!element->IsSelected())
            continue;
        SetElementIcon(element, icon);
        element->Invalidate(view);
    }
}

void AGraphicMesh::SetNodeIcon(AGraphicNode* node, int32_t icon)
{
    if (icon != 0)
        nodeValues_.SetNodeValue(kIconKey, node, GeneralValue(double(icon)));
    else
        nodeValues_.RemoveNodeValue(kIconKey, node);
}

void AGraphicMesh::SetElementIcon(AGraphicElement* element, int32_t icon)
{
    if (icon != 0)
        elementValues_.SetElementValue(kIconKey, element, GeneralValue(double(icon)));
    else
        elementValues_.RemoveElementValue(kIconKey, element);
}

int32_t AGraphicMesh::GetNodeIcon(AGraphicNode* node)
{
    if (nodeValues_.IsNodeNotOverridden(kIconKey, node))
        return 0;
    return IconOf(nodeValues_.GetNodeValue(kIconKey, node, 0));
}

int32_t AGraphicMesh::GetElementIcon(AGraphicElement* element)
{
    if (elementValues_.IsElementNotOverridden(kIconKey, element))
        return 0;
    return IconOf(elementValues_.GetElementValue(kIconKey, element, 0));
}

bool AGraphicMesh::NodeHasIcon(AGraphicNode* node)
{
    return !nodeValues_.IsNodeNotOverridden(kIconKey, node);
}

bool AGraphicMesh::ElementHasIcon(AGraphicElement* element)
{
    return !elementValues_.IsElementNotOverridden(kIconKey, element);
}

bool AGraphicMesh::AnyNodeHasIcon()
{
    return typeid(*this) != typeid(AGraphicMesh) || !nodeValues_.IsKeyEmpty(kIconKey);
}

bool AGraphicMesh::AnyElementHasIcon()
{
    return typeid(*this) != typeid(AGraphicMesh) || !elementValues_.IsKeyEmpty(kIconKey);
}

void AGraphicMesh::SyncOverrideKeys(ALayer& layer, const ParametersInfoBlock& parameters,
                                    const YBlock<AExpression*>* removedKeys)
{
    layer.SyncOverrideKeys(parameters, &nodeValues_, removedKeys);
    layer.SyncOverrideKeys(parameters, &elementValues_, removedKeys);
}

void AGraphicMesh::AddParameterKey(int32_t kind, AOverrideValues::Key key)
{
    if (kind == kNodeItems)
        nodeValues_.AddKey(key, nullptr);
    else if (kind == kElementItems)
        elementValues_.AddKey(key, nullptr);
}

void AGraphicMesh::RemoveParameterKey(int32_t kind, AOverrideValues::Key key)
{
    if (kind == kNodeItems)
        nodeValues_.RemoveKey(key);
    else if (kind == kElementItems)
        elementValues_.RemoveKey(key);
}

bool AGraphicMesh::HasParameterKey(int32_t kind, AOverrideValues::Key key)
{
    if (kind == kNodeItems)
        return nodeValues_.HasKey(key);
    if (kind == kElementItems)
        return elementValues_.HasKey(key);
    return false;
}

void AGraphicMesh::AddParameterKeys(const ParametersInfoBlock& parameters)
{
    nodeValues_.AddKeys(parameters);
    elementValues_.AddKeys(parameters);
}

GeneralValue AGraphicMesh::GetNodeValue(int32_t, AOverrideValues::Key key, int32_t index, int32_t errorTolerant)
{
    return nodeValues_.GetNodeValue(key, GraphicNodeAt(index), errorTolerant);
}

GeneralValue AGraphicMesh::GetElementValue(int32_t, AOverrideValues::Key key, int32_t index, int32_t errorTolerant)
{
    return elementValues_.GetElementValue(key, GraphicElementAt(index), errorTolerant);
}

void AGraphicMesh::UseElementOverrides(AEvalContext& context)
{
    context.SetOverrideValues(&elementValues_);
}

void AGraphicMesh::GetBounds(ALayerView* view, AScreenRect* out)
{
    if (ElementCount() == 0) {
        *out = AScreenRect{0, 0, 1, 1};
        return;
    }
    GraphicElementAt(0)->GetBounds(view, out);
    AScreenRect next;
    for (int32_t i = 1; i < ElementCount(); ++i) {
        GraphicElementAt(i)->GetBounds(view, &next);
        UniteMeshBox(*out, next);
    }
    for (int32_t i = 0; i < NodeCount(); ++i) {
        GraphicNodeAt(i)->GetBounds(view, &next);
        UniteMeshBox(*out, next);
    }
}

void AGraphicMesh::DrawIfInRect(ALayerView* view, intptr_t context, const AScreenRect& update)
{
    ALayer* layer = dynamic_cast<ALayer*>(view);
    if (layer != nullptr)
        layer->SetEvalContext(nullptr);
    if (PRINT_IsPrinting()) {
        DrawForPrinting(view, context, update);
        return;
    }
    const bool dimmed = IsMeshViewDimmed(view);
    AMeshCanvas canvas(view, reinterpret_cast<RES_Obj>(context));
    if (!canvas.IsUsable())
        return;
    // Past the fill and the edges an element draws only its label and its icon: without
    // either on the layer the pass would draw nothing.
    auto* meshLayer = dynamic_cast<AMeshLayer*>(view);
    const bool marked = meshLayer != nullptr && (meshLayer->ElementNamesShown() || meshLayer->ElementNumbersShown() ||
                                                 meshLayer->ElementIconsShown());
    DrawList lists[kFillLists];
    APenHandle fillPen(1);
    canvas.SetPen(fillPen.GetPen());
    if (ElementCount() > 0) {
        SortForDrawing(view, canvas, update, dimmed, marked, lists);
        FillLists(view, canvas, dimmed, lists);
        canvas.SetPen(APenHandle::Solid().GetPen());
        DrawEdges(view, canvas, dimmed, lists, update);
    }
    DrawNodes(view, context, update);
    for (int32_t s = 0; s < kFillLists && marked; ++s)
        for (AGraphicElement* element : lists[s].decorated)
            element->DrawIfInRect(view, intptr_t(canvas.GetWidget()), update);
    // The elements outside the update area lost the mark while they were sorted.
    constexpr uint32_t kDrawnBit = uint32_t(kFirstUserFlag) << kDrawnFlag;
    constexpr int32_t kAhead = 16;
    for (const DrawList& list : lists)
        for (size_t e = 0; e < list.elements.size(); ++e) {
            if (e + kAhead < list.elements.size())
                __builtin_prefetch(static_cast<const AGraphicItem*>(list.elements[e + kAhead]), 1);
            AGraphicElement* element = list.elements[e];
            if (typeid(*element) == typeid(AGraphicElement))
                element->ClearFlags(kDrawnBit);
            else
                element->ClearUserFlag(kDrawnFlag);
        }
}

void AGraphicMesh::DrawForPrinting(ALayerView* view, intptr_t context, const AScreenRect& update)
{
    for (int32_t i = 0; i < ElementCount(); ++i)
        GraphicElementAt(i)->DrawIfInRect(view, context, update);
    DrawNodes(view, context, update);
}

void AGraphicMesh::DrawNodes(ALayerView* view, intptr_t context, const AScreenRect& update)
{
    AMeshLayer* layer = dynamic_cast<AMeshLayer*>(view);
    if (layer == nullptr || !layer->AnyNodeFlagSet())
        return;
    const AGraphicNode::Shown shown = AGraphicNode::ShownOn(*layer);
    // With no labels and no icons shown, a plain node draws only the marker of a selected one:
    // the counts tell when no node can draw.
    if (!shown.names && !shown.numbers && shown.icons == nullptr) {
        CountSelected();
        if (selected_.plainNodes && (!shown.markers || selected_.nodes == 0))
            return;
    }
    // The nodes lie anywhere in memory: those some nodes ahead are fetched early.
    constexpr int32_t kAhead = 8;
    const int32_t count = NodeCount();
    for (int32_t i = 0; i < count; ++i) {
        if (i + kAhead < count)
            PrefetchObject(GraphicNodeAt(i + kAhead));
        AGraphicNode* node = GraphicNodeAt(i);
        // Most nodes show nothing: their bounds are not worked out.
        if (typeid(*node) == typeid(AGraphicNode) && !node->MayDraw(shown))
            continue;
        node->DrawIfInRect(view, context, update);
    }
}

void AGraphicMesh::SortForDrawing(ALayerView* view, const AMeshCanvas& canvas, const AScreenRect& update, bool dimmed,
                                  bool marked, DrawList* lists)
{
    // Without a colour scale, or with one that has no expression to compute, an element's fill
    // class is its selection alone, as GetFillClass answers: the layer is not asked again for
    // every element.
    ALayer* layer = dynamic_cast<ALayer*>(view);
    const bool uncoloured = layer == nullptr || !layer->IsColorScaleShown() || layer->GetColorExpression() == nullptr ||
                            layer->GetEvalContext() == nullptr;
    // An element that is sure to draw nothing past its fill and edges is not asked to: its
    // bounds cost an icon look-up.
    const AGraphicElement::Decorations shown =
        AGraphicElement::DecorationsOf(view, marked ? AGraphicElement::IconBoxSize(view) : AScreenPoint16{0, 0});
    // Elements and their nodes lie anywhere in memory: an element some elements ahead is
    // fetched early, and the nodes of one half as far ahead.
    constexpr int32_t kAhead = 8;
    const int32_t count = ElementCount();
    for (int32_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count)
            PrefetchObject(GraphicElementAt(i + 2 * kAhead));
        if (i + kAhead < count) {
            const AGraphicElement* ahead = GraphicElementAt(i + kAhead);
            for (uint16_t k = 0; k < 3; ++k)
                PrefetchObject(static_cast<const AGraphicNode*>(ahead->ATriangle::GetNode(k)));
        }
        AGraphicElement* element = GraphicElementAt(i);
        // Of an element of this class the corners are asked once, for its box, its fill and its edges.
        const bool plain = typeid(*element) == typeid(AGraphicElement);
        AScreenRect box;
        AScreenPoint corners[3];
        bool cornersKnown = false;
        if (plain)
            cornersKnown = element->HitBoundsAndCorners(view, layer, &box, corners);
        else
            element->GetHitBounds(view, &box);
        if (!AScreenBoxGrid::Meet(box, update)) {
            if (plain)
                element->AGraphicItem::ClearUserFlag(kDrawnFlag);
            else
                element->ClearUserFlag(kDrawnFlag);
            continue;
        }
        const int32_t fillClass =
            uncoloured && plain ? (element->IsSelected() && !dimmed ? -1 : -2) : element->GetFillClass(view, dimmed);
        DrawList& list = lists[fillClass + 2];
        // A list takes room at its first element for all the elements still to come: room not
        // written to costs no memory, and growing by doubling would copy and fault in twice over.
        if (list.elements.empty()) {
            list.elements.reserve(size_t(count - i));
            list.corners.reserve(size_t(count - i) * 3);
            list.counts.reserve(size_t(count - i));
        }
        list.elements.push_back(element);
        if (plain) {
            element->AGraphicItem::SetUserFlag(kDrawnFlag);
            for (uint16_t k = 0; k < 3; ++k)
                list.corners.push_back(
                    canvas.ToToolkit(cornersKnown ? corners[k] : PlainScreenPosition(element, k, view, layer)));
            list.counts.push_back(3);
            if (marked && element->MayDrawDecorations(view, shown))
                list.decorated.push_back(element);
        } else {
            element->SetUserFlag(kDrawnFlag);
            const uint16_t n = element->NodeCount();
            for (uint16_t k = 0; k < n; ++k)
                list.corners.push_back(canvas.ToToolkit(element->GetGraphicNode(k)->GetScreenPosition(view)));
            list.counts.push_back(n);
            if (marked)
                list.decorated.push_back(element);
        }
        if (i % kBreakCheckInterval == 0)
            TakeMeshDrawingBreak(view);
    }
}

void AGraphicMesh::FillLists(ALayerView* view, AMeshCanvas& canvas, bool dimmed, const DrawList* lists)
{
    std::vector<DrawPoint> points;
    for (int32_t s = 0; s < kFillLists; ++s) {
        const DrawList& list = lists[s];
        if (list.elements.empty())
            continue;
        AGraphicElement* style = list.elements.front();
        int32_t counter = 0;
        DrawPoint start;
        points.clear();
        auto flush = [&] {
            style->ApplyFillStyle(view, canvas.GetWidget(), dimmed);
            canvas.Polygon(points);
            points.clear();
            counter = 0;
        };
        const DrawPoint* corner = list.corners.data();
        for (uint16_t n : list.counts) {
            const DrawPoint first = corner[0];
            if (counter == 0)
                start = first;
            points.insert(points.end(), corner, corner + n);
            corner += n;
            counter += n;
            points.push_back(first);
            // Runs of triangles join through zero-area returns to the start point.
            if (counter > 5) {
                ++counter;
                points.push_back(start);
            }
            if (counter > kFlushPoints)
                flush();
        }
        if (counter > 0)
            flush();
    }
}

void AGraphicMesh::DrawEdges(ALayerView* view, AMeshCanvas& canvas, bool dimmed, const DrawList* lists,
                             const AScreenRect& update)
{
    // Elements smaller than a pixel give the same toolkit line of at most a pixel's step many
    // times over; in one colour that does not invert, each is drawn once. Such a line paints the
    // same pixels from either end, so it is marked at its lower end (by row, then column): a bit
    // per pixel of the update area and step to the other end marks the ones drawn.
    const DrawPoint origin = canvas.ToToolkit(AScreenPoint{update.x, update.y});
    const int32_t width = std::clamp<int32_t>(update.width, 0, 2048) + 1,
                  height = std::clamp<int32_t>(update.height, 0, 2048) + 1;
    // The list's number above the nine step bits: older lists' marks count as none. The marks
    // come zeroed from calloc, which leaves the pages of a large block to the kernel's zero fill.
    static_assert(kFillLists < (1 << 7), "a list's number fits above the step bits");
    std::unique_ptr<uint16_t[], decltype(&std::free)> shortDrawn(nullptr, &std::free);
    uint16_t stamp = 0;
    // The mark of a short line within the update area; false for any other line.
    auto markOf = [&](DrawPoint a, DrawPoint b, uint16_t*& bits, uint16_t& bit) {
        if (b.y < a.y || (b.y == a.y && b.x < a.x))
            std::swap(a, b);
        const int32_t dx = b.x - a.x, dy = b.y - a.y, x = a.x - origin.x, y = a.y - origin.y;
        if (dx < -1 || dx > 1 || dy > 1 || x < 0 || y < 0 || x >= width || y >= height)
            return false;
        bits = &shortDrawn[size_t(y) * size_t(width) + size_t(x)];
        if ((*bits >> 9) != stamp)
            *bits = uint16_t(stamp << 9);
        bit = uint16_t(1u << ((dy + 1) * 3 + dx + 1));
        return true;
    };
    int32_t filled = 0;
    for (int32_t s = 0; s < kFillLists; ++s)
        filled += lists[s].elements.empty() ? 0 : 1;
    // The ends of the lines of a list, drawn together once it is walked.
    std::vector<DrawPoint> ends;
    for (int32_t s = 0; s < kFillLists; ++s) {
        const DrawList& list = lists[s];
        if (list.elements.empty())
            continue;
        list.elements.front()->ApplyFillStyle(view, canvas.GetWidget(), dimmed);
        const bool once = canvas.RedrawKeepsPixels();
        if (once && !shortDrawn) {
            shortDrawn.reset(static_cast<uint16_t*>(std::calloc(size_t(width) * size_t(height), sizeof(uint16_t))));
            if (!shortDrawn)
                throw std::bad_alloc();
        }
        ++stamp;
        ends.clear();
        // At most two ends an edge: the room is taken once, as the corners' room was.
        ends.reserve(list.corners.size() * 2);
        const DrawPoint* corner = list.corners.data();
        for (size_t e = 0; e < list.elements.size(); ++e) {
            const uint16_t n = list.counts[e];
            for (uint16_t k = 0; k < n; ++k) {
                const DrawPoint a = corner[k];
                const DrawPoint b = corner[k + 1 < n ? k + 1 : 0];
                uint16_t* bits = nullptr;
                uint16_t bit = 0;
                const bool marked = once && markOf(a, b, bits, bit);
                // A short line drawn already is not drawn again, whoever holds the edge.
                if (marked && (*bits & bit) != 0)
                    continue;
                // A shared edge inside the update area is drawn by the lower-numbered element. With
                // one list only, a short one is drawn by whichever of its two elements comes first,
                // in the same colour: the neighbour across it is not looked for.
                if (!marked || filled > 1) {
                    AGraphicElement* element = list.elements[e];
                    const bool plain = typeid(*element) == typeid(AGraphicElement);
                    auto* other = static_cast<AGraphicElement*>(plain ? PlainNeighbourAcross(element, k)
                                                                      : element->NeighbourAcross(k));
                    if (other != nullptr && element->GetNumber() > other->GetNumber() &&
                        (typeid(*other) == typeid(AGraphicElement) ? other->AGraphicItem::TestUserFlag(kDrawnFlag)
                                                                   : other->TestUserFlag(kDrawnFlag)))
                        continue;
                }
                if (marked)
                    *bits |= bit;
                ends.push_back(a);
                ends.push_back(b);
            }
            corner += n;
        }
        canvas.Lines(ends);
    }
}

ACursorHandle AGraphicMesh::GetCursor(ALayerView*, AGraphicItem*, int32_t kind)
{
    return ACursorHandle(AMeshResources::GetCursor(kind == kNodePart ? AMeshResources::kAboveNodeCursor
                                                                     : AMeshResources::kNormalCursor));
}

int32_t AGraphicMesh::OfferMeshTo(ALayerView* view, AObject* object)
{
    if (auto* mover = dynamic_cast<AMeshSelectionMover*>(object))
        return mover->IsSingleNode(0, this);
    // A drawn mesh has no hook of its own: it would offer itself back.
    AInteractionHandler* handler = dynamic_cast<AInteractionHandler*>(object);
    if (handler == nullptr || dynamic_cast<AGraphicMesh*>(object) != nullptr)
        return 0;
    return handler->OfferMeshTo(view, this);
}

AObject* AGraphicMesh::BeginDrag(ALayerView* view, AGraphicItem* part, int32_t kind, const AScreenPoint&)
{
    auto* mover = A_NEW AMeshSelectionMover(part, kind);
    mover->Collect(*this);
    mover->BuildEdges(view, *this);
    return mover;
}

void AGraphicMesh::GetDragBounds(AScreenRect* out, ALayerView* view, AObject* token)
{
    if (auto* mover = dynamic_cast<AMeshSelectionMover*>(token))
        mover->GetDragBounds(out, view, *this);
}

void AGraphicMesh::DrawDragFeedback(ALayerView* view, AObject* token, const AScreenPoint& displacement, int32_t)
{
    if (auto* mover = dynamic_cast<AMeshSelectionMover*>(token))
        mover->DrawFeedback(view, *this, displacement);
}

bool AGraphicMesh::CanMoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement)
{
    auto* mover = dynamic_cast<AMeshSelectionMover*>(token);
    return mover != nullptr && mover->CanMoveBy(view, *this, displacement);
}

void AGraphicMesh::MoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement, const APoint& world,
                          int32_t undo)
{
    if (auto* mover = dynamic_cast<AMeshSelectionMover*>(token))
        mover->MoveBy(view, *this, displacement, world, undo);
}

void AGraphicMesh::EndDrag(ALayerView* view, AObject* token, int32_t undo)
{
    if (auto* mover = dynamic_cast<AMeshSelectionMover*>(token))
        mover->EndDrag(view, *this, undo);
}

int32_t AGraphicMesh::FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode, AInteractionHandler** handler,
                               AGraphicItem** part, int32_t* kind)
{
    *handler = this;
    *part = nullptr;
    *kind = kNoPart;
    if (AGraphicNode* node = FindNodeAt(view, point)) {
        *part = node;
        *kind = kNodePart;
    } else if (mode != kCursorQueryMode) {
        if (AGraphicElement* element = FindElementAt(view, point)) {
            *part = element;
            *kind = kElementPart;
        }
    }
    return *part != nullptr ? 1 : 0;
}

// Only selected items are visited further: a search clears the selection of a million elements.
void AGraphicMesh::DeselectAllParts(ALayerView* view, int32_t)
{
    for (int32_t i = 0, count = ElementCount(); i < count; ++i)
        if (AGraphicElement* element = GraphicElementAt(i); element->IsSelected())
            element->DeselectItem(view);
    for (int32_t i = 0, count = NodeCount(); i < count; ++i)
        if (AGraphicNode* node = GraphicNodeAt(i); node->IsSelected())
            node->DeselectItem(view);
}

void AGraphicMesh::SelectAllParts(ALayerView* view)
{
    for (int32_t i = 0; i < ElementCount(); ++i)
        GraphicElementAt(i)->SelectItem(view);
    for (int32_t i = 0; i < NodeCount(); ++i)
        GraphicNodeAt(i)->Select(view);
}

void AGraphicMesh::SelectPartsInRect(ALayerView* view, const AScreenRect& rect, int32_t)
{
    for (int32_t i = 0; i < ElementCount(); ++i)
        if (AGraphicElement* element = GraphicElementAt(i); element->IsInsideRect(view, rect))
            element->Select(view);
    for (int32_t i = 0; i < NodeCount(); ++i)
        if (AGraphicNode* node = GraphicNodeAt(i); node->IsInsideRect(view, rect))
            node->Select(view);
}

void AGraphicMesh::TogglePartsInRect(ALayerView* view, const AScreenRect& rect, int32_t)
{
    for (int32_t i = 0; i < NodeCount(); ++i)
        if (AGraphicNode* node = GraphicNodeAt(i); node->IsInsideRect(view, rect))
            node->ToggleSelection(view);
    for (int32_t i = 0; i < ElementCount(); ++i)
        if (AGraphicElement* element = GraphicElementAt(i); element->IsInsideRect(view, rect))
            element->ToggleSelection(view);
}

void AGraphicMesh::SelectPartsInPolygon(ALayerView* view, const YBlock<AScreenPoint>&, const APointList& polygon,
                                        const AScreenRect& rect, const ARect&, int32_t toggle, int32_t)
{
    auto pick = [&](AGraphicItem* item) {
        if (!item->IsInsideRect(view, rect) || !item->IsInPolygon(view, polygon))
            return;
        if (toggle)
            item->ToggleSelection(view);
        else
            item->Select(view);
    };
    for (int32_t i = 0; i < NodeCount(); ++i)
        pick(GraphicNodeAt(i));
    for (int32_t i = 0; i < ElementCount(); ++i)
        pick(GraphicElementAt(i));
}

int32_t AGraphicMesh::GetPartCount()
{
    return ElementCount() + NodeCount();
}

int32_t AGraphicMesh::GetSelectedCount()
{
    return SelectedElementCount() + SelectedNodeCount();
}

AObject* AGraphicMesh::CreateTransferContainer(ALayerView*)
{
    AMeshItemSet* set = A_NEW AMeshItemSet;
    set->AddSelectionOf(*this);
    return set;
}

void AGraphicMesh::RemoveTransferred(ALayerView* view, AObject* container)
{
    if (AMeshItemSet* set = dynamic_cast<AMeshItemSet*>(container))
        set->SelectIn(view, *this);
}

AObject* AGraphicMesh::TakeSelection(ALayerView* view, AObject* container)
{
    AOwningMeshItemSet* set = dynamic_cast<AOwningMeshItemSet*>(container);
    if (set == nullptr) {
        set = A_NEW AOwningMeshItemSet;
        set->AddSelectionOf(*this);
    }
    set->TakeOutOf(view, *this);
    return set;
}

void AGraphicMesh::RestoreTaken(ALayerView* view, AObject*& container)
{
    if (AOwningMeshItemSet* set = dynamic_cast<AOwningMeshItemSet*>(container))
        set->PutInto(view, *this);
}

int32_t AGraphicMesh::GetKind()
{
    for (int32_t i = 0; i < ElementCount(); ++i)
        if (GraphicElementAt(i)->IsSelected())
            return 1;
    return 0;
}

void AGraphicMesh::TransferDone(ALayerView* view, AObject* container, int32_t undone)
{
    if (AOwningMeshItemSet* set = dynamic_cast<AOwningMeshItemSet*>(container))
        set->TransferHook(view, *this, undone);
}

void AGraphicMesh::Write(AStreamBase& stream)
{
    stream.WriteBool(true);
    stream.WriteLong(ElementCount());
    // Elements, their nodes and their entries in the stream's table of written objects lie
    // anywhere in memory. An element far ahead is fetched first; by the time the loop is
    // nearer to it, it holds the pointers to its nodes, and those and their entries are
    // fetched in turn.
    constexpr int32_t kNodesAhead = 8, kElementsAhead = 2 * kNodesAhead;
    const int32_t count = ElementCount();
    for (int32_t i = 0; i < count; ++i) {
        if (i + kElementsAhead < count) {
            const auto* far = static_cast<const AGraphicElement*>(ElementAt(i + kElementsAhead));
            __builtin_prefetch(far);
            __builtin_prefetch(reinterpret_cast<const char*>(far) + sizeof *far - 1);
            stream.PrefetchRef(far);
        }
        if (i + kNodesAhead < count) {
            const AElement* ahead = ElementAt(i + kNodesAhead);
            for (uint16_t k = 0; k < ahead->NodeCount(); ++k) {
                const auto* node = static_cast<const AGraphicNode*>(ahead->GetNode(k));
                __builtin_prefetch(node);
                __builtin_prefetch(reinterpret_cast<const char*>(node) + sizeof *node - 1);
                stream.PrefetchRef(node);
            }
        }
        WriteObjectRef(stream, GraphicElementAt(i));
    }
    WriteObjectRecord(stream, nodeValues_);
    WriteObjectRecord(stream, elementValues_);
    stream.WriteBool(!IsOptimized());
    WriteFlags(stream);
}

void AGraphicMesh::Read(AStreamBase& stream)
{
    const int16_t version = stream.GetVersionRecord().GetFormatVersion();
    bool contents = true;
    if (version >= kFirstVersionWithContentsFlag)
        contents = stream.ReadBool();
    if (contents) {
        ReadElements(stream);
        // The tables stay with the layer the mesh was built for, whatever the record names.
        ALayer* owner = nodeValues_.GetOwnerLayer();
        ReadObjectRecord(stream, nodeValues_);
        ReadObjectRecord(stream, elementValues_);
        nodeValues_.SetOwnerLayer(owner);
        elementValues_.SetOwnerLayer(owner);
        if (version < kFirstVersionWithRealIcons)
            ConvertOldIcons();
        if (version >= kFirstVersionWithModifiedFlag)
            SetModified(stream.ReadBool());
    }
    ReadFlags(stream);
}

void AGraphicMesh::ReadElements(AStreamBase& stream)
{
    // An element reference takes at least its reference field.
    const int32_t n = stream.ReadCount(AStreamBase::kLongSize);
    // A reference listed twice names the element read first: adding the elements keeps the
    // first listing of each, as it finds the repeats of any run.
    YBlock<AElement*> read(static_cast<uint32_t>(n) + 1);
    AGraphicElement* element = nullptr;
    ERR_FRAME(frame, "AGraphicMesh") {
        for (int32_t i = 0; i < n; ++i) {
            element = nullptr;
            ReadObjectRef(stream, element);
            if (element == nullptr)
                ERR_FailSilent();
            read.InsertAt(element, -1);
            element = nullptr;
        }
    }
    ERR_ON_FAILURE(frame) {
        // Elements read so far, and the nodes only they used, have no other owner.
        if (element != nullptr)
            read.InsertAt(element, -1);
        std::unordered_set<AElement*> listed;
        std::vector<AElement*> elements;
        for (int32_t i = 0; i < read.Count(); ++i)
            if (listed.insert(read.Item(i)).second)
                elements.push_back(read.Item(i));
        std::unordered_set<AMeshNode*> nodes;
        for (AElement* listedElement : elements)
            for (uint16_t k = 0; k < listedElement->NodeCount(); ++k)
                if (AMeshNode* node = listedElement->GetNode(k))
                    nodes.insert(node);
        for (AElement* listedElement : elements)
            delete listedElement;
        for (AMeshNode* node : nodes)
            if (node->ElementCount() == 0)
                delete node;
    }
    AddElements(read);
}

void AGraphicMesh::ConvertOldIcons()
{
    // Older files held icons as Integer values; they become Real ones.
    auto convert = [](AOverrideValues& values, int32_t count, auto itemAt) {
        YBlock<intptr_t> items;
        YBlock<int32_t> icons;
        for (int32_t i = 0; i < count; ++i) {
            intptr_t item = intptr_t(static_cast<AObject*>(itemAt(i)));
            if (values.IsNotOverridden(kIconKey, item))
                continue;
            items.InsertAt(item, -1);
            icons.InsertAt(values.GetValue(kIconKey, item, nullptr).GetLong(), -1);
        }
        values.RemoveKey(kIconKey);
        values.AddKey(kIconKey, AValueType::TypeForCode(kRealTypeCode));
        for (int32_t i = 0; i < items.Count(); ++i)
            values.SetValue(kIconKey, items.Item(i), GeneralValue(double(icons.Item(i))));
    };
    convert(nodeValues_, NodeCount(), [this](int32_t i) { return GraphicNodeAt(i); });
    convert(elementValues_, ElementCount(), [this](int32_t i) { return GraphicElementAt(i); });
}

AClassTag AGraphicMesh::GetTag() const
{
    return MakeClassTag("gmsh");
}

AStreamable* AGraphicMesh::CreateForStream()
{
    return A_NEW AGraphicMesh;
}
