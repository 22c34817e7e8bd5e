#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "FlatHashMap.h"
#include "TableMemory.h"

// A map from 32-bit numbers to small values for numbers that mostly come as 1, 2, 3 ...
// in order, as the stream's reference numbers do: that run lives in an array indexed by
// the number, every other number in a FlatHashMap (files of older writers carry addresses).
// A number is in one of the two, never both.
template <class Value>
class NumberMap {
    static_assert(std::is_trivially_copyable_v<Value>);

public:
    NumberMap() = default;
    ~NumberMap() { TableMemory::Free(fRun, fRunCapacity * sizeof(Value)); }
    NumberMap(const NumberMap&) = delete;
    NumberMap& operator=(const NumberMap&) = delete;

    int32_t Count() const { return int32_t(fRunLength) + fOthers.Count(); }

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
        if (int64_t(number) == int64_t(fRunLength) + 1 && fOthers.Find(number) == nullptr) {
            if (fRunLength == fRunCapacity) {
                GrowRun();
            }
            fRun[fRunLength] = value;
            return {&fRun[fRunLength++], true};
        }
        return fOthers.Add(number, value);
    }

    // Calls f(number, value) for every number stored.
    template <class F>
    void ForEach(F&& f)
    {
        for (size_t i = 0; i < fRunLength; ++i) {
            f(int32_t(i + 1), fRun[i]);
        }
        fOthers.ForEach(f);
    }

private:
    static constexpr size_t kFirstRunCapacity = 64;

    bool InRun(int32_t number) const { return number >= 1 && size_t(number) <= fRunLength; }

    void GrowRun()
    {
        size_t capacity = fRunCapacity == 0 ? kFirstRunCapacity : fRunCapacity * 2;
        fRun =
            static_cast<Value*>(TableMemory::Reallocate(fRun, fRunCapacity * sizeof(Value), capacity * sizeof(Value)));
        fRunCapacity = capacity;
    }

    Value* fRun = nullptr; // the values of the numbers 1 up to the run's length
    size_t fRunLength = 0;
    size_t fRunCapacity = 0;
    FlatHashMap<int32_t, Value> fOthers;
};
