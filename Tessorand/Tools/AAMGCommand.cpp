/*
 * Fills one clicked domain outline with mesh elements, or each outline without a parent when none
 * was clicked. For each one, Gather collects the boundary contours, inner points and density
 * contours, the settle steps deal with unusable densities and elements already there, and the
 * generator receives the lists. The lists are members that Gather only appends to, so they must be
 * emptied between outlines. A single outline asks its questions as they arise; a run over all uses
 * answers given once at the start. The mesh layer is hidden meanwhile and shown again after
 * success or failure.
 */
#include "AAMGCommand.h"

#include <set>

#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "ALayer.h"
#include "AMG_MeshGlue.h"
#include "AMagicWandTool.h"
#include "AMeshAllDialog.h"
#include "AMeshLayer.h"
#include "AMeshNode.h"
#include "APendingError.h"
#include "AToolCommandFactories.h"
#include "Alerts.h"
#include "ERR.h"
#include "EVENT.h"
#include "FormatRealRoundTrip.h"

namespace {

constexpr uint16_t kZeroOutlineDensityMessage = 2008;
constexpr int32_t kInside = 1;
constexpr int32_t kApart = 3;

AAMGCommand::Generator gGenerator = AMG_GenerateMesh;

} // namespace

// Null brings back the standard generator, so the pointer can be called without a test. The choice
// holds for all commands, not for one.
void AAMGCommand::SetGenerator(Generator generator)
{
    gGenerator = generator ? generator : AMG_GenerateMesh;
}

AAMGCommand::AAMGCommand(int16_t number, ACommandHandler* document, AMeshLayer* meshLayer, AGraphicContour* clicked)
    : layer(meshLayer), outline(clicked)
{
    Setup(number, document, false, true, document);
}

// The lists only refer to contours and vertices of the layers, so emptying them deletes none.
// Lists that run in step are emptied together.
void AAMGCommand::ClearLists()
{
    boundary.SetCount(0);
    density.SetCount(0);
    densities.SetCount(0);
    wells.SetCount(0);
    wellDensities.SetCount(0);
}

void AAMGCommand::Do()
{
    ALayer* domain = layer ? layer->GetLayerInfo()->GetDomainLink() : nullptr;
    // Leaves before the layer is hidden, so there is nothing to restore.
    if (!AMagicWandTool::FamilyOf(domain))
        return;
    layer->SetVisible(0);
    ClearLists();
    ERR_FRAME(frame, "AAMGCommand") {
        if (outline) {
            meshAll = 0;
            MeshOutline(String("in progress"));
        } else {
            MeshAll();
        }
    }
    // A cancel or an error must not leave the layer hidden or the lists filled.
    ERR_ON_FAILURE(frame) {
        layer->SetVisible(1);
        ClearLists();
    }
    layer->SetVisible(1);
    ClearLists();
}

void AAMGCommand::MeshAll()
{
    bool ignore = true;
    bool remove = true;
    if (!AMeshAllDialog::Ask(&ignore, &remove))
        return;
    meshAll = 1;
    ignoreZeroDensities = ignore ? 1 : 0;
    removeElements = remove ? 1 : 0;
    AGraphicContourFamily* family = AMagicWandTool::FamilyOf(layer->GetLayerInfo()->GetDomainLink());
    skippedOutlines = String();
    int32_t unnamed = 0;
    for (int32_t i = 0; i < family->ContourCount(); ++i) {
        auto* contour = dynamic_cast<AGraphicContour*>(family->ContourAt(i));
        // Contours with a parent are not meshed on their own; Gather takes them in with the
        // outline that holds them.
        if (!contour || contour->GetParent())
            continue;
        // The steps below read the outline from this member, so it is set before each call.
        outline = contour;
        const String name = contour->GetName();
        // Only outlines without a name advance the number: for "A", none, "B", none the unnamed
        // ones become Domain Outline 1 and 2.
        MeshOutline(name.Length() > 0 ? String("\"") + name + "\""
                                      : String("Domain Outline ") + String(std::to_string(++unnamed).c_str()));
        // Without this the next outline would be meshed with this one's contours and densities as
        // well.
        ClearLists();
    }
    // An outline left out for its density is not passed over unseen.
    if (skippedOutlines.Length() > 0) {
        InfoAlert(skippedOutlines);
    }
}

double AAMGCommand::DensityOf(AGraphicContour* contour, ALayer* owner)
{
    return contour->EvaluateFirstParameter(owner).GetReal();
}

void AAMGCommand::Gather(AGraphicContourFamily* family)
{
    ALayer* domain = layer->GetLayerInfo()->GetDomainLink();
    for (int32_t i = 0; i < family->ContourCount(); ++i) {
        auto* contour = dynamic_cast<AGraphicContour*>(family->ContourAt(i));
        // Only the outline and its direct children bound the mesh; contours nested deeper are left
        // to the density search below.
        if (!contour || (contour != outline && contour->GetParent() != outline))
            continue;
        if (!contour->IsOnePoint()) {
            boundary.InsertAt(contour, -1);
        } else if (contour->GetParent() == outline) {
            // One-point children become wells, each with its own density at the same index of the
            // second list.
            wells.InsertAt(contour->GetVertex(0), -1);
            wellDensities.InsertAt(DensityOf(contour, domain), -1);
        }
    }
    // The outline goes in first: MeshOutline relies on index 0 being its density.
    density.InsertAt(outline, -1);
    densities.InsertAt(DensityOf(outline, domain), -1);
    for (int32_t i = 0; i < family->ContourCount(); ++i) {
        auto* island = dynamic_cast<AGraphicContour*>(family->ContourAt(i));
        // Only areas carry a density: one-point contours and lines are no density contours.
        if (!island || !island->GetParent() || !island->IsClosed() || island->IsOnePoint() ||
            island->RelationToContour(*outline) != kInside)
            continue;
        const double value = DensityOf(island, domain);
        // An island with density 0 is left out without a question; a negative one goes in and is
        // settled later.
        if (value != 0) {
            density.InsertAt(island, -1);
            densities.InsertAt(value, -1);
        }
    }
    ALayer* densityLayer = layer->GetLayerInfo()->GetContourLink();
    // When both links name the same layer its contours are not gathered a second time.
    AGraphicContourFamily* densityFamily =
        densityLayer && densityLayer != domain ? AMagicWandTool::FamilyOf(densityLayer) : nullptr;
    for (int32_t i = 0; densityFamily && i < densityFamily->ContourCount(); ++i) {
        auto* contour = dynamic_cast<AGraphicContour*>(densityFamily->ContourAt(i));
        // A closed contour counts unless it lies wholly apart from the outline. Zero densities are
        // kept here, so they do lead to the question.
        if (contour && contour->IsClosed() && outline->RelationToContour(*contour) != kApart) {
            density.InsertAt(contour, -1);
            densities.InsertAt(DensityOf(contour, densityLayer), -1);
        }
    }
}

// The two lists share their indexes; removing from one alone would give every later contour its
// neighbour's density.
void AAMGCommand::RemoveDensityAt(int32_t index)
{
    density.RemoveAt(index);
    densities.RemoveAt(index);
}

bool AAMGCommand::SettleZeroDensities()
{
    bool ignore = meshAll && ignoreZeroDensities;
    // Runs backwards so that a removal does not shift entries still to be checked. The outline at
    // index 0 stays, since MeshOutline has already refused one whose density is not positive.
    for (int32_t i = densities.Count() - 1; i >= 0; --i) {
        if (densities.Item(i) > 0)
            continue;
        if (!ignore && meshAll)
            return false;
        if (!ignore) {
            const bool confirmed = WarningAlertFromResource(String("Mesh"), String("sAMGZeroDensity"));
            EVENT_Update();
            if (!confirmed)
                APendingError::RaiseCancel();
            // One confirmation covers all the remaining entries of this outline.
            ignore = true;
        }
        RemoveDensityAt(i);
    }
    return true;
}

bool AAMGCommand::SettleExistingElements()
{
    AGraphicMesh& mesh = layer->GetMesh();
    const APointList points = outline->GetPoints();
    if (!mesh.AnyElementOverlapsPolygon(points))
        return true;
    const bool remove =
        meshAll ? removeElements != 0 : WarningAlertFromResource(String("Mesh"), String("sAMGOverElems"));
    if (!remove) {
        // In a run over all outlines a refusal skips just this one; for a single outline it
        // cancels the command.
        if (meshAll)
            return false;
        APendingError::RaiseCancel();
    }
    YBlock<AGraphicElement*> inside = mesh.CollectElementsInPolygon(points);
    YBlock<AElement*> elements;
    // Neighbouring elements share nodes, and the set keeps each node once.
    std::set<AMeshNode*> nodes;
    for (int32_t i = 0; i < inside.Count(); ++i) {
        AGraphicElement* element = inside.Item(i);
        element->Invalidate(layer);
        // The nodes are still read from the element after this; its own node list is cleared only
        // before it is deleted.
        element->DetachFromNodes();
        for (uint16_t k = 0; k < element->NodeCount(); ++k)
            nodes.insert(element->GetNode(k));
        elements.InsertAt(element, -1);
    }
    // In one pass: the mesh lets go of the elements and of the nodes they alone held, which are
    // then deleted once each.
    mesh.RemoveDetachedElements(elements);
    for (int32_t i = 0; i < inside.Count(); ++i) {
        inside.Item(i)->ClearNodes();
        A_DELETE(inside.Item(i));
    }
    for (AMeshNode* node : nodes)
        if (node && node->ElementCount() == 0)
            A_DELETE(node);
    return true;
}

void AAMGCommand::MeshOutline(const String& name)
{
    AGraphicContourFamily* family = AMagicWandTool::FamilyOf(layer->GetLayerInfo()->GetDomainLink());
    Gather(family);
    // Checked before the zero densities are settled, which would otherwise remove the outline's
    // own entry.
    if (!(densities.Item(0) > 0)) {
        if (meshAll) {
            if (skippedOutlines.Length() > 0)
                skippedOutlines += "\n";
            skippedOutlines += String("The outline ") + name + " was not meshed: its density is " +
                               FormatRealRoundTrip(densities.Item(0)) + ", it must be greater than 0.";
            return;
        }
        APendingError::Raise(APendingError::kError, kAMG_MeshingError, kZeroOutlineDensityMessage);
    }
    // The order matters: existing elements are removed only once the densities are accepted, so an
    // outline turned away for its densities keeps its old mesh.
    if (!SettleZeroDensities() || !SettleExistingElements())
        return;
    AMG_Preferences preferences;
    int32_t passes = 0;
    // With no settings function installed, the generator gets default preferences and 0 passes.
    if (auto settings = AToolCommandFactories::Installed().meshSettings)
        settings(GetCommandHandler(), &preferences, &passes);
    gGenerator(layer, preferences, passes, boundary, density, densities, wells, wellDensities, name);
}
