#pragma once

#include <cstdint>

class Pool;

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

    // A representation for n characters: length n, share count 1.
    static StringRep* Allocate(int32_t n);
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
    void Free();

    // The pools of short representations, for inspection.
    static Pool* ShortPool() { return shortPool_; }
    static Pool* MediumPool() { return mediumPool_; }

private:
    static StringRep* AllocateSlow(int32_t n);

    // 20-byte record: length 0, capacity 0, share count 1.
    alignas(4) static unsigned char emptyRecord_[20];
    static Pool* shortPool_;
    static Pool* mediumPool_;
};
