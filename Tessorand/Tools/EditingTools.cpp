/*
 * Registers the editing tools with the tool manager and installs the functions through which other
 * code makes contour trackers, import lookups and automatic grids. Each tool record joins a name,
 * a factory, a button, the layer kinds and a shortcut list. Shortcuts refer to tools by name, so
 * renaming a tool means changing the lists too.
 */
#include "EditingTools.h"

#include "AAGGCommand.h"
#include "AArrowTool.h"
#include "AContourCreateTool.h"
#include "AContourLayer.h"
#include "ACreateContour.h"
#include "ADetachTool.h"
#include "AElementCreateTool.h"
#include "AImmediateToolRecord.h"
#include "AImportDataLocator.h"
#include "AKeyShortcut.h"
#include "ALassoTool.h"
#include "AMagicWandTool.h"
#include "ARefineTool.h"
#include "ASmoothTool.h"
#include "AToolCommandFactories.h"
#include "AToolManager.h"
#include "AToolRecord.h"
#include "AZoomRectTool.h"

namespace {

// Modifier sets: 4 Shift, 2 Ctrl, 1 the third modifier key; actions: 1 click,
// 2 drag, 4 double click, 255 every action.
constexpr AKeyShortcut kArrowShortcuts[] = {{1, 255, "ZoomTool"}, {5, 255, "ZoomTool"}, {0, 255, ""}};
// 5 is 4 + 1, so the third modifier leads to the zoom tool with or without Shift, which that tool
// reads as zooming out. Drags without the third modifier have no row naming another tool, which
// leaves them to the lasso.
constexpr AKeyShortcut kLassoShortcuts[] = {{1, 255, "ZoomTool"}, {5, 255, "ZoomTool"}, {0, 1, "ArrowTool"},
                                            {4, 1, "ArrowTool"},  {0, 4, "ArrowTool"},  {0, 255, ""}};
// Clicks are passed to the arrow tool, but no row names another tool for a drag, the action that
// draws the triangle.
constexpr AKeyShortcut kElementCreateShortcuts[] = {
    {0, 1, "ArrowTool"}, {4, 1, "ArrowTool"}, {0, 4, "ArrowTool"}, {0, 255, ""}};
constexpr AKeyShortcut kNoShortcuts[] = {{0, 255, ""}};

// A record takes a pointer to such a list with no count beside it, so a new list needs the same
// closing entry.
const char* const kEveryKind[] = {"*", ""};
const char* const kMeshAndGrid[] = {"Mesh", "Grid", ""};
const char* const kMesh[] = {"Mesh", ""};
const char* const kInformation[] = {"Information", "Orientation", ""};
const char* const kDomain[] = {"Domain", ""};

// Only contour layers draw contours; other layers get no tracker.
ACommand* CreateContourTracker(ALayer* layer, const AScreenPoint& press, bool closed, bool onePoint)
{
    auto* contourLayer = dynamic_cast<AContourLayer*>(layer);
    return contourLayer ? A_NEW ACreateContour(contourLayer, press, closed, onePoint) : nullptr;
}

} // namespace

void RegisterEditingTools()
{
    // Made on first call, so no other source's static initialisation runs before them.
    static AToolRecord tools[] = {
        {"ArrowTool", AArrowTool::Create, "ArrowButton", 0, 1, 1, kEveryKind, kArrowShortcuts},
        {"LassoTool", ALassoTool::Create, "LassoButton", 0, 1, 0, kEveryKind, kLassoShortcuts},
        {"MagicWandTool", AMagicWandTool::Create, "MagicWandButton", 0, 0, 0, kMeshAndGrid, kNoShortcuts},
        {"DetachTool", ADetachTool::Create, "DetachButton", 0, 0, 0, kMesh, kNoShortcuts},
        {"ElementCreateTool", AElementCreateTool::Create, "ElementCreateButton", 0, 1, 0, kMesh,
         kElementCreateShortcuts},
        {"ContourCreateTool", AContourCreateTool::Create, "ContourCreateButton", 0, 1, 0, kInformation, kNoShortcuts},
        {"GeoContourCreateTool", AContourCreateTool::Create, "GeoContourCreateButton", 0, 1, 0, kDomain, kNoShortcuts},
        {"ZoomTool", AZoomRectTool::Create, "ZoomButton", 0, 0, 0, kEveryKind, kNoShortcuts},
    };
    static AImmediateToolRecord immediateTools[] = {
        {"SmoothTool", ASmoothTool::Create, "SmoothButton", kMesh},
        {"RefineTool", ARefineTool::Create, "RefineButton", kMesh},
    };
    // The manager receives the address of each record, so the arrays are static: locals would be
    // gone once this function returns.
    for (AToolRecord& record : tools)
        AToolManager::RegisterTool(&record);
    for (AImmediateToolRecord& record : immediateTools)
        AToolManager::RegisterImmediateTool(&record);
    // CreateContourTracker and AImportDataLocator::Make answer null for a layer of the wrong kind,
    // so code calling through these hooks must allow for that.
    AToolCommandFactories::Installed().createContour = CreateContourTracker;
    AImportDataTarget::SetMaker(AImportDataLocator::Make);
    AToolCommandFactories::Installed().automaticGrid = AAGGCommand::Create;
}
