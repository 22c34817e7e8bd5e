/*
 * Registers the circle tool through a static object's constructor; the manager builds the tool
 * through Make.
 */
#include "ACreatePCircleTool.h"

#include "ACreateCircle.h"
#include "AToolManager.h"
#include "AToolRecord.h"

namespace {

const char* const kKinds[] = {"Maps", ""};
AToolRecord gRecord{
    String("CreatePCircleTool"), ACreatePCircleTool::Make, String("CreatePCircleButton"), 0, 0, 0, kKinds, nullptr};

// Defined after gRecord, so the record is complete when its address is handed over.
struct Registration {
    Registration() { AToolManager::RegisterTool(&gRecord); }
} gRegistration;

} // namespace

ATool* ACreatePCircleTool::Make(AToolManager* manager, AToolRecord* record)
{
    return A_NEW ACreatePCircleTool(manager, record);
}

// Without a drag the answer is null, and no circle command exists.
ACommandMessage* ACreatePCircleTool::MakeTracker(APictLayer* layer, const AScreenPoint& point, bool drag)
{
    return drag ? A_NEW ACreateCircle(layer, point) : nullptr;
}
