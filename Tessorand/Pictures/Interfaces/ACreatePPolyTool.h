#pragma once

#include "APictCreateTool.h"

// The "CreatePPolyTool" of the "Maps" palette: a click or a drag starts a polygon.
class ACreatePPolyTool : public APictCreateTool {
public:
    using APictCreateTool::APictCreateTool;

    static ATool* Make(AToolManager* manager, AToolRecord* record);

protected:
    ACommandMessage* MakeTracker(APictLayer* layer, const AScreenPoint& point, bool drag) override;
};
