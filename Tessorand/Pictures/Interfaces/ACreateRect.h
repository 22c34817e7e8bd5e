#pragma once

#include "APictRectTracker.h"

// "Create Rectangle": a closed five-point polygon on the dragged corners.
class ACreateRect : public APictRectTracker {
public:
    using APictRectTracker::APictRectTracker;

    APictObject* MakeObject(const APoint& p, const APoint& q) override;
    String GetName() override;
};
