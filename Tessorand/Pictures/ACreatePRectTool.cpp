/*
 * Registers a picture tool with the tool manager during static initialisation, and starts a
 * rectangle tracker for each drag.
 */
#include "ACreatePRectTool.h"

#include "ACreateRect.h"
#include "AToolManager.h"
#include "AToolRecord.h"

namespace {

const char* const kKinds[] = {"Maps", ""};
AToolRecord gRecord{
    String("CreatePRectTool"), ACreatePRectTool::Make, String("CreatePRectButton"), 0, 0, 0, kKinds, nullptr};

struct Registration {
    Registration() { AToolManager::RegisterTool(&gRecord); }
} gRegistration;

} // namespace

ATool* ACreatePRectTool::Make(AToolManager* manager, AToolRecord* record)
{
    return A_NEW ACreatePRectTool(manager, record);
}

ACommandMessage* ACreatePRectTool::MakeTracker(APictLayer* layer, const AScreenPoint& point, bool drag)
{
    // A click that is not a drag gets a null tracker, so no rectangle starts from it.
    return drag ? A_NEW ACreateRect(layer, point) : nullptr;
}
