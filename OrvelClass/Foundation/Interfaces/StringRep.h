#pragma once

#include <cstdint>

#include "Pool.h"

// Shared character storage of String: length, capacity, an 8-bit share count
// (0 = not counted) and the characters right behind the 9-byte header.
// Representations of up to 63 characters come from two fixed-block pools.
class StringRep {
public:
    static constexpr int32_t kHeaderSize = 9;

    int32_t length;
    uint32_t capacity;
    uint8_t shares;

    char* Text() { return reinterpret_cast<char*>(this) + kHeaderSize; }
    const char* Text() const { return reinterpret_cast<const char*>(this) + kHeaderSize; }

    static constexpr uint32_t kShortCapacity = 8;
    static constexpr uint32_t kMediumCapacity = 64;

    // A representation for n characters: length n, share count 1.
    static StringRep* Allocate(int32_t n)
    {
        if (n == 0)
            return Empty();
        if (uint32_t(n) >= kMediumCapacity || !shortPool_)
            return AllocateSlow(n);
        StringRep* rep;
        if (uint32_t(n) < kShortCapacity) {
            rep = static_cast<StringRep*>(shortPool_->Alloc());
            rep->capacity = kShortCapacity;
        } else {
            rep = static_cast<StringRep*>(mediumPool_->Alloc());
            rep->capacity = kMediumCapacity;
        }
        rep->length = n;
        rep->shares = 1;
        return rep;
    }
    static StringRep* Empty() { return reinterpret_cast<StringRep*>(emptyRecord_); }
    static void EnsurePools();

    void AddShare()
    {
        if (shares != 0)
            ++shares;
    }
    void Release()
    {
        if (shares != 0 && --shares == 0)
            Free();
    }
    void Free()
    {
        if (capacity == 0)
            return;
        if (capacity <= kMediumCapacity)
            (capacity <= kShortCapacity ? shortPool_ : mediumPool_)->Free(this);
        else
            FreeSlow();
    }

    // The pools of short representations, for inspection.
    static Pool* ShortPool() { return shortPool_; }
    static Pool* MediumPool() { return mediumPool_; }

private:
    static StringRep* AllocateSlow(int32_t n);
    void FreeSlow();

    // 20-byte record: length 0, capacity 0, share count 1.
    alignas(4) static unsigned char emptyRecord_[20];
    static Pool* shortPool_;
    static Pool* mediumPool_;
};
