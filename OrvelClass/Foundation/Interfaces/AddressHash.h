#pragma once
// Hashes of addresses and numbers for the foundation's open-addressing
// tables, which take the low bits of a hash as the table index.

#include <cstdint>
#include <type_traits>

inline uint64_t MixBits(uint64_t x)
{
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    return x ^ (x >> 33);
}

// Addresses in units of the 8-byte alignment of objects, and numbers as they
// stand: the table keeps neighbouring values in neighbouring slots.
struct AddressHash {
    uint64_t operator()(const void* p) const { return reinterpret_cast<uintptr_t>(p) >> 3; }

    template <class Number, std::enable_if_t<std::is_integral_v<Number>, int> = 0>
    uint64_t operator()(Number n) const
    {
        return static_cast<std::make_unsigned_t<Number>>(n);
    }
};
