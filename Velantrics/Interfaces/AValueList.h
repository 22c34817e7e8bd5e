#pragma once

#include "AObject.h"
#include "GeneralValue.h"
#include "YBlock.h"

// A list of values that a document keeps; a copy starts empty.
class AValueList : public AObject {
public:
    AValueList() = default;
    AValueList(const AValueList&) : AObject() {}
    AValueList& operator=(const AValueList&) { return *this; }
    ~AValueList() override;

    YBlock<GeneralValue>& Values() { return values_; }

private:
    YBlock<GeneralValue> values_;
};
