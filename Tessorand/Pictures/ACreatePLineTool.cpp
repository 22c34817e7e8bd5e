/*
 * Enters the line tool in the tool manager during static initialisation; the tool then supplies
 * the command that tracks a drag.
 */
#include "ACreatePLineTool.h"

#include "ACreateLine.h"
#include "AToolManager.h"
#include "AToolRecord.h"

namespace {

const char* const kKinds[] = {"Maps", ""};
AToolRecord gRecord{
    String("CreatePLineTool"), ACreatePLineTool::Make, String("CreatePLineButton"), 0, 0, 0, kKinds, nullptr};

// The record has to be constructed first, hence the order of the two definitions.
struct Registration {
    Registration() { AToolManager::RegisterTool(&gRecord); }
} gRegistration;

} // namespace

ATool* ACreatePLineTool::Make(AToolManager* manager, AToolRecord* record)
{
    return A_NEW ACreatePLineTool(manager, record);
}

// A press without a drag yields null, not an empty line.
ACommandMessage* ACreatePLineTool::MakeTracker(APictLayer* layer, const AScreenPoint& point, bool drag)
{
    return drag ? A_NEW ACreateLine(layer, point) : nullptr;
}
