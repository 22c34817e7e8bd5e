/*
 * Meshes or grids the outline under the pointer with one click. The tool works on the attached
 * layer but looks for outlines in the domain layer linked to it, and the cursor shows whether a
 * click would find one. The result is a command posted to the attached layer. Installed factories
 * take precedence over the built-in ways of finding contours and making meshes.
 */
#include "AMagicWandTool.h"

#include "AAMGCommand.h"
#include "ACommand.h"
#include "AGraphicContour.h"
#include "AMeshLayer.h"
#include "ACursorHandle.h"
#include "AGraphicContourFamily.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "ALayer.h"
#include "AStartupRegistrar.h"
#include "AStaticHandle.h"
#include "AToolCommandFactories.h"
#include "DSPLY.h"

namespace {

// Shared by all wand tools and filled by LoadCursors, which is handed to the startup registrar
// below.
AStaticHandle<ACursorHandle> gActiveWand;
AStaticHandle<ACursorHandle> gInactiveWand;
AStartupRegistrar gLoadWandCursors(AMagicWandTool::LoadCursors);

// The automatic mesh of a drawn outline in a mesh layer; none for anything else.
ACommand* MeshCommand(ALayer* layer, AContour* outline)
{
    auto* meshLayer = dynamic_cast<AMeshLayer*>(layer);
    auto* drawn = dynamic_cast<AGraphicContour*>(outline);
    return meshLayer && drawn ? A_NEW AAMGCommand(0, layer->GetOwner(), meshLayer, drawn) : nullptr;
}

} // namespace

void AMagicWandTool::LoadCursors()
{
    LoadStaticHandle(gActiveWand, "Mesh", "crActiveWand");
    LoadStaticHandle(gInactiveWand, "Mesh", "crInactiveWand");
}

AMagicWandTool::AMagicWandTool(AToolManager* manager, AToolRecord* record) : ATool(manager, record) {}

ATool* AMagicWandTool::Create(AToolManager* manager, AToolRecord* record)
{
    return A_NEW AMagicWandTool(manager, record);
}

// Accepts null, so callers can pass DomainLayer() unchecked. An installed lookup replaces the
// default completely: if it returns null, the top owner is not tried.
AGraphicContourFamily* AMagicWandTool::FamilyOf(ALayer* domainLayer)
{
    if (!domainLayer)
        return nullptr;
    if (auto lookup = AToolCommandFactories::Installed().contourFamily)
        return lookup(domainLayer);
    return dynamic_cast<AGraphicContourFamily*>(domainLayer->GetTopOwner());
}

ALayer* AMagicWandTool::AttachedLayer()
{
    return dynamic_cast<ALayer*>(GetLayer());
}

ALayer* AMagicWandTool::DomainLayer()
{
    ALayer* layer = AttachedLayer();
    return layer ? layer->GetLayerInfo()->GetDomainLink() : nullptr;
}

// False for a layer of another type and for a grid layer that has no grid yet, so neither disables
// the tool.
bool AMagicWandTool::IsLockedGrid(ALayer* layer)
{
    if (!layer->GetLayerInfo()->IsGridType(layer->GetLayerManager()))
        return false;
    auto* gridLayer = dynamic_cast<AGridLayer*>(layer);
    return gridLayer && gridLayer->GetGrid() && gridLayer->GetGrid()->IsLocked();
}

// Needs a closed contour in the domain and a target that is not a locked grid. The lock is tested
// last because IsLockedGrid dereferences the layer.
int32_t AMagicWandTool::IsEnabled()
{
    ALayer* layer = AttachedLayer();
    AGraphicContourFamily* family = FamilyOf(DomainLayer());
    return layer && family && family->HasClosedContour() && !IsLockedGrid(layer) ? 1 : 0;
}

AContour* AMagicWandTool::FindContour(const AScreenPoint& point)
{
    ALayer* domain = DomainLayer();
    AGraphicContourFamily* family = FamilyOf(domain);
    // A family is only found for a non-null domain layer, so this test also covers the use of
    // domain below.
    if (!family)
        return nullptr;
    AContour* contour = family->FindContourNear(domain->ScreenToWorld(point), 0.0);
    // A hit on a nested contour stands for the contour around it, one level up.
    if (contour && contour->GetParent())
        contour = contour->GetParent();
    return contour;
}

void AMagicWandTool::OnAdjustCursor(const AScreenPoint& point)
{
    if (ALayer* layer = AttachedLayer())
        layer->SetCursor(ACursorHandle(FindContour(point) ? gActiveWand.Object() : gInactiveWand.Object()));
}

// Beeps and returns 0 when no outline is hit; otherwise returns 1, even if no command could be
// made.
int32_t AMagicWandTool::OnClick(const AScreenPoint& point)
{
    ALayer* layer = AttachedLayer();
    AContour* outline = layer ? FindContour(point) : nullptr;
    if (!outline) {
        DSPLY_Beep();
        return 0;
    }
    const AToolCommandFactories& factories = AToolCommandFactories::Installed();
    ALayerManager* manager = layer->GetLayerManager();
    ACommand* command = nullptr;
    // A mesh layer falls back on MeshCommand when no factory is installed. A grid layer has no
    // fallback: without its factory the command stays null and nothing is posted.
    if (layer->GetLayerInfo()->IsMeshType(manager))
        command = factories.automaticMesh ? factories.automaticMesh(0, layer->GetOwner(), layer, outline)
                                          : MeshCommand(layer, outline);
    else if (layer->GetLayerInfo()->IsGridType(manager) && factories.automaticGrid)
        command = factories.automaticGrid(0, layer, outline, nullptr);
    if (command)
        layer->PostCommand(command);
    return 1;
}
