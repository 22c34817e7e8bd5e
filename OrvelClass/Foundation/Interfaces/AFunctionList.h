#pragma once

#include <cstdint>

#include "YBlock.h"

// A list of pointer-sized entries (function addresses or class tags). The storage is
// made on first use, so a list that lives in static storage can be appended to by
// other static initialisers whatever their order.
class AFunctionList {
public:
    AFunctionList() = default;
    ~AFunctionList();
    AFunctionList(const AFunctionList& other);
    AFunctionList& operator=(const AFunctionList& other);

    void Append(intptr_t entry);
    int32_t Count() const;
    intptr_t At(int32_t index) const; // callers pass a valid index

    // A new list with this list's entries, then the other's.
    AFunctionList operator+(const AFunctionList& other) const;

private:
    static constexpr int32_t kFirstCapacity = 10;

    YBlock<intptr_t>* entries_ = nullptr;
};
