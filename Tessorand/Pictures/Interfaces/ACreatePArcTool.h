#pragma once

#include "APictCreateTool.h"

// The "CreatePArcTool" of the "Maps" palette: a drag makes a quarter arc.
class ACreatePArcTool : public APictCreateTool {
public:
    using APictCreateTool::APictCreateTool;

    static ATool* Make(AToolManager* manager, AToolRecord* record);

protected:
    ACommandMessage* MakeTracker(APictLayer* layer, const AScreenPoint& point, bool drag) override;
};
