#pragma once
// Hashes of addresses for the foundation's open-addressing tables, which take
// the low bits of a hash as the table index.

#include <cstdint>

inline uint64_t MixBits(uint64_t x)
{
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    return x ^ (x >> 33);
}

// Addresses within one 512-byte stretch land on neighbouring slots, in
// address order, and stretches are spread over the table: objects made one
// after the other are then looked up in few cache lines, and a run of a
// million of them costs few cache misses beyond its own slots.
struct AddressHash {
    uint64_t operator()(const void* p) const
    {
        auto x = reinterpret_cast<uintptr_t>(p);
        return (MixBits(x >> 9) << 6) | ((x >> 3) & 63);
    }
};
