#pragma once
// The arrow tool's rubber rectangle: at the release it selects the parts of
// one kind inside the rectangle in place of the selection, or toggles them
// when extending, and posts the selection command that records the change.

#include "ARectTracker.h"

class AInteractionHandler;

class ASelectRectTracker : public ARectTracker {
public:
    ASelectRectTracker(ALayer* layer, const AScreenPoint& press, bool extend, AInteractionHandler* handler,
                       int32_t partCode);

    void Do() override;

private:
    bool extend = false;
    AInteractionHandler* interaction = nullptr;
    int32_t partCode = 0;
};
