#pragma once
// A grid block as its stored values are indexed: column * 65536 + row. It
// converts to and from an id only through ABlockIndex.

#include <cstdint>

#include "ABlockIndex.h"

class ABlockKey {
public:
    ABlockKey() = default;
    explicit ABlockKey(const ABlockIndex& index) : fValue(index.ToKey()) {}
    static ABlockKey FromWord(int32_t word)
    {
        ABlockKey key;
        key.fValue = word;
        return key;
    }

    int32_t Word() const { return fValue; }
    ABlockIndex Index() const { return ABlockIndex(fValue); }
    bool operator==(const ABlockKey&) const = default;

private:
    int32_t fValue = 0;
};
