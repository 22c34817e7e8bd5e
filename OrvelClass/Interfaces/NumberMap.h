#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "FlatMap.h"

// A map from 32-bit numbers to small values for numbers that mostly come as 1, 2, 3 ...
// in order, as the stream's reference numbers do: that run lives in an array indexed by
// the number, every other number in a FlatMap (files of older writers carry addresses).
// A number is in one of the two, never both.
template <class Value>
class NumberMap {
public:
    int32_t Count() const { return int32_t(fRun.size()) + fOthers.Count(); }

    // The value stored under the number, or null.
    Value* Find(int32_t number)
    {
        if (InRun(number)) {
            return &fRun[size_t(number) - 1];
        }
        return fOthers.Find(number);
    }

    // Adds the number with the value unless the number is there already; answers the
    // value stored under the number and whether it was added.
    std::pair<Value*, bool> Insert(int32_t number, const Value& value)
    {
        if (InRun(number)) {
            return {&fRun[size_t(number) - 1], false};
        }
        if (int64_t(number) == int64_t(fRun.size()) + 1 && fOthers.Find(number) == nullptr) {
            fRun.push_back(value);
            return {&fRun.back(), true};
        }
        return fOthers.Insert(number, value);
    }

private:
    bool InRun(int32_t number) const { return number >= 1 && size_t(number) <= fRun.size(); }

    std::vector<Value> fRun;  // the values of the numbers 1 up to its size
    FlatMap<int32_t, Value> fOthers;
};
