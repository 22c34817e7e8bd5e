#pragma once
// The lasso of the selection: selects the parts of one kind that the closed
// path encloses, adding to the selection (toggling) when extending, and posts
// the selection command that makes it undoable.

#include "ALassoTracker.h"

class AInteractionHandler;

class ALassoSelectTracker : public ALassoTracker {
public:
    ALassoSelectTracker(ALayer* layer, const AScreenPoint& press, bool extend, AInteractionHandler* handler,
                        int32_t partCode);

    // Nothing for a path of fewer than 3 points.
    void Do() override;

private:
    bool extend = false;
    AInteractionHandler* interaction = nullptr;
    int32_t partCode = 0;
};
