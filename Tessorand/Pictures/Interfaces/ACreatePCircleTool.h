#pragma once

#include "APictCreateTool.h"

// The "CreatePCircleTool" of the "Maps" palette: a drag makes a circle.
class ACreatePCircleTool : public APictCreateTool {
public:
    using APictCreateTool::APictCreateTool;

    static ATool* Make(AToolManager* manager, AToolRecord* record);

protected:
    ACommandMessage* MakeTracker(APictLayer* layer, const AScreenPoint& point, bool drag) override;
};
