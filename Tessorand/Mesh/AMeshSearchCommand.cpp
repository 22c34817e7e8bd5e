/*
 * Finds the nodes or elements of a mesh layer that meet a search request, then selects or
 * deselects them. RunSearch picks the domain, and SearchNodes or SearchElements hands ScanInFrame
 * three callbacks: one clears the present selection, one gathers matches in a local list, one
 * applies that list. An item goes through the plain criteria first and the parameter criteria
 * last. The scan itself only collects pointers and leaves the selection alone.
 */
#include "AMeshSearchCommand.h"

#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "AMeshLayer.h"
#include "AProgressDialog.h"
#include "ASearchDialog.h"
#include "ASearchMatcher.h"
#include "ASearchParameters.h"
#include "BreakState.h"

#include <vector>

namespace {

// The criteria every mesh item has, in the order the scan tests them; the boundary test and the
// icon are asked for only when their criterion is on.
template <class Item, class Boundary, class Icon>
bool MeetsItemCriteria(const ASearchRequest& r, Item* item, Boundary onBoundary, Icon icon)
{
    using M = ASearchMatcher;
    if (r.GetBoundaryOn() && !M::Passes(r.GetBoundaryIs(), onBoundary()))
        return false;
    if (r.GetNameOn() &&
        !M::Passes(r.GetNameDoes(), M::NameMatches(r.GetNameMatch(), item->GetName(), r.GetNameText())))
        return false;
    if (r.GetIconOn() && !M::Passes(r.GetIconIs(), icon() == r.GetIcon()))
        return false;
    if (r.GetNumberOn() &&
        !M::Passes(r.GetNumberIs(), M::InRange(r.GetNumberRangeType(), int64_t(item->GetNumber()),
                                               int64_t(r.GetNumberFrom()), int64_t(r.GetNumberTo()))))
        return false;
    // A criterion that is off rejects nothing, so a request with no criterion on accepts the item.
    return true;
}

// Selects or deselects every found item.
template <class Item>
bool ApplyFound(const std::vector<Item*>& found, ALayerView* view, bool select)
{
    for (Item* item : found)
        select ? item->Select(view) : item->Deselect(view);
    // Tells whether anything was found, not whether a selection state changed: items already
    // selected still count.
    return !found.empty();
}

} // namespace

AMeshSearchCommand::AMeshSearchCommand(int16_t number, AMeshLayer* layer, AInteractionHandler* holder)
    : ASearchCommand(number, layer, holder, kMeshSearch), meshLayer_(layer)
{}

ASearchDialog* AMeshSearchCommand::ShowDialog(ALayer* layer)
{
    // A domain other than nodes is shown as elements, the same fallback RunSearch uses, so dialog
    // and search agree.
    const int32_t domain =
        GetRequest().GetDomain() == ASearchRequest::kNodes ? ASearchRequest::kNodes : ASearchRequest::kElements;
    return A_NEW ASearchDialog(layer, &GetRequest(), domain);
}

bool AMeshSearchCommand::RunSearch()
{
    // Without a layer there is no mesh to search, and the answer is the same as for finding
    // nothing.
    if (meshLayer_ == nullptr)
        return false;
    AGraphicMesh& mesh = meshLayer_->GetMesh();
    return GetRequest().GetDomain() == ASearchRequest::kNodes ? SearchNodes(mesh) : SearchElements(mesh);
}

bool AMeshSearchCommand::SearchNodes(AGraphicMesh& mesh)
{
    std::vector<AGraphicNode*> found;
    const ASearchRequest& r = GetRequest();
    auto scan = [&](AProgressDialog& progress) {
        ASearchParameters parameters(meshLayer_, r, &mesh.NodeValues());
        // A break ends the loop but keeps the matches gathered so far in the list.
        for (int32_t i = 0; i < mesh.NodeCount() && !IsBreakRequested(); ++i) {
            if (i % kProgressStride == 0)
                progress.SetValue(i);
            AGraphicNode* node = mesh.GraphicNodeAt(i);
            if (!MeetsItemCriteria(
                    r, node, [node] { return node->IsOnBoundary(); }, [&] { return mesh.GetNodeIcon(node); }))
                continue;
            // Parameters are matched at the node's position, and only for nodes that passed the
            // plain criteria. With no parameter criterion, Any() spares the call.
            if (parameters.Any() &&
                !parameters.Matches(node->GetPosition(), ANodeOverrideValues::ItemOf(node), AEvalContext::kNodeObject))
                continue;
            found.push_back(node);
        }
    };
    // The callbacks use the locals of this method by reference, so they are good only while it
    // runs.
    return ScanInFrame(
        0, mesh.NodeCount(), [&] { mesh.DeselectAllParts(meshLayer_, 0); }, scan,
        [&](bool select) { return ApplyFound(found, meshLayer_, select); });
}

bool AMeshSearchCommand::SearchElements(AGraphicMesh& mesh)
{
    std::vector<AGraphicElement*> found;
    const ASearchRequest& r = GetRequest();
    auto scan = [&](AProgressDialog& progress) {
        ASearchParameters parameters(meshLayer_, r, &mesh.ElementValues());
        for (int32_t i = 0; i < mesh.ElementCount() && !IsBreakRequested(); ++i) {
            if (i % kProgressStride == 0)
                progress.SetValue(i);
            AGraphicElement* element = mesh.GraphicElementAt(i);
            if (!MeetsItemCriteria(
                    r, element, [element] { return element->IsOnBoundary(); },
                    [&] { return mesh.GetElementIcon(element); }))
                continue;
            // An element has no single position, so its parameters are matched at its centroid.
            if (parameters.Any() && !parameters.Matches(element->Centroid(), AElemOverrideValues::ItemOf(element),
                                                        AEvalContext::kElementObject))
                continue;
            found.push_back(element);
        }
    };
    return ScanInFrame(
        0, mesh.ElementCount(), [&] { mesh.DeselectAllParts(meshLayer_, 0); }, scan,
        [&](bool select) { return ApplyFound(found, meshLayer_, select); });
}
