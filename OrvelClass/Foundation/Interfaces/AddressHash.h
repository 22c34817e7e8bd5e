#pragma once
// The keys of the foundation's flat hash tables as the numbers the table
// spreads over its slots.

#include <cstdint>
#include <type_traits>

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
