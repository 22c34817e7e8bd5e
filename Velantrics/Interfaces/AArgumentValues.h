#pragma once

#include <cstdint>

#include "GeneralValue.h"

// The computed argument values of one function call, in argument order. A view:
// the values live in the caller's frame for the duration of the call.
class AArgumentValues {
public:
    AArgumentValues(const GeneralValue* values, int32_t count) : values_(values), count_(count) {}

    int32_t Count() const { return count_; }
    const GeneralValue& operator[](int32_t index) const { return values_[index]; }

private:
    const GeneralValue* values_;
    int32_t count_;
};
