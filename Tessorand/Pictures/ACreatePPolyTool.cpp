/*
 * Registers the polygon tool at static initialisation and answers each press with a new polygon
 * command.
 */
#include "ACreatePPolyTool.h"

#include "ACreatePolygon.h"
#include "AToolManager.h"
#include "AToolRecord.h"

namespace {

const char* const kKinds[] = {"Maps", ""};
AToolRecord gRecord{
    String("CreatePPolyTool"), ACreatePPolyTool::Make, String("CreatePPolyButton"), 0, 0, 0, kKinds, nullptr};

// Relies on gRecord being defined above it.
struct Registration {
    Registration() { AToolManager::RegisterTool(&gRecord); }
} gRegistration;

} // namespace

ATool* ACreatePPolyTool::Make(AToolManager* manager, AToolRecord* record)
{
    return A_NEW ACreatePPolyTool(manager, record);
}

ACommandMessage* ACreatePPolyTool::MakeTracker(APictLayer* layer, const AScreenPoint& point, bool drag)
{
    (void)drag;
    // Made with or without a drag, so a plain click is enough to begin a polygon.
    return A_NEW ACreatePolygon(layer, point);
}
