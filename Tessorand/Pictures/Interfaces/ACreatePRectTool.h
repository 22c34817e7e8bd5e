#pragma once

#include "APictCreateTool.h"

// The "CreatePRectTool" of the "Maps" palette: a drag makes a rectangle.
class ACreatePRectTool : public APictCreateTool {
public:
    using APictCreateTool::APictCreateTool;

    static ATool* Make(AToolManager* manager, AToolRecord* record);

protected:
    ACommandMessage* MakeTracker(APictLayer* layer, const AScreenPoint& point, bool drag) override;
};
