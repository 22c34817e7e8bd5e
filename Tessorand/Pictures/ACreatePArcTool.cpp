/*
 * Makes the arc tool known to the tool manager before main runs, and starts an arc command for
 * each drag.
 */
#include "ACreatePArcTool.h"

#include "ACreateArc.h"
#include "AToolManager.h"
#include "AToolRecord.h"

namespace {

const char* const kKinds[] = {"Maps", ""};
AToolRecord gRecord{
    String("CreatePArcTool"), ACreatePArcTool::Make, String("CreatePArcButton"), 0, 0, 0, kKinds, nullptr};

// Must stay below gRecord: objects of one file are constructed in order of definition.
struct Registration {
    Registration() { AToolManager::RegisterTool(&gRecord); }
} gRegistration;

} // namespace

ATool* ACreatePArcTool::Make(AToolManager* manager, AToolRecord* record)
{
    return A_NEW ACreatePArcTool(manager, record);
}

ACommandMessage* ACreatePArcTool::MakeTracker(APictLayer* layer, const AScreenPoint& point, bool drag)
{
    return drag ? A_NEW ACreateArc(layer, point) : nullptr;
}
