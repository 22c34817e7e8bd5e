#pragma once
// Numbers for objects, 1, 2, 3 ... in the order they are first added, as a stream numbers the
// objects it writes. The objects stand in an array by number; a hash index of 8-byte slots
// holds in each a number and 32 bits of its object's address, so that a probe looks into the
// array only where those bits match, and growing the index walks the array in order. That
// is half the memory of a table of address and number pairs, and no rehash of one. The index
// keeps neighbouring addresses in neighbouring slots, as FlatHashMap does.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

#include "TableMemory.h"

class ObjectNumbers {
public:
    ObjectNumbers() = default;
    ~ObjectNumbers()
    {
        TableMemory::Free(slots_, Capacity() * sizeof(uint64_t));
        TableMemory::Free(objects_, objectCapacity_ * sizeof(const void*));
    }
    ObjectNumbers(const ObjectNumbers&) = delete;
    ObjectNumbers& operator=(const ObjectNumbers&) = delete;

    int32_t Count() const { return count_; }

    // The object's number, 0 when it has none.
    int32_t Find(const void* object) const
    {
        if (count_ == 0) {
            return 0;
        }
        const uint64_t bits = Bits(object);
        for (std::size_t i = Home(bits);; i = (i + 1) & mask_) {
            const uint64_t slot = slots_[i];
            if (slot == 0) {
                return 0;
            }
            if (Holds(slot, bits, object)) {
                return NumberOf(slot);
            }
        }
    }

    // The object's number, a new one when it had none (`added` tells which). The object is
    // not null. Throws std::bad_alloc when the tables cannot grow.
    int32_t Add(const void* object, bool& added)
    {
        const uint64_t bits = Bits(object);
        std::size_t i = 0;
        if (count_ > 0) {
            for (i = Home(bits); slots_[i] != 0; i = (i + 1) & mask_) {
                if (Holds(slots_[i], bits, object)) {
                    added = false;
                    return NumberOf(slots_[i]);
                }
            }
        }
        if (count_ == std::numeric_limits<int32_t>::max()) {
            throw std::bad_alloc();
        }
        if (2 * (std::size_t(count_) + 1) > Capacity()) {
            Grow();
            for (i = Home(bits); slots_[i] != 0; i = (i + 1) & mask_) {
            }
        }
        if (std::size_t(count_) == objectCapacity_) {
            const std::size_t capacity = objectCapacity_ == 0 ? kFirstCapacity : 2 * objectCapacity_;
            objects_ = static_cast<const void**>(TableMemory::Reallocate(
                objects_, objectCapacity_ * sizeof(const void*), capacity * sizeof(const void*)));
            objectCapacity_ = capacity;
        }
        objects_[count_++] = object;
        slots_[i] = Slot(bits, count_);
        added = true;
        return count_;
    }

    // Starts loading the object's first slot, for a lookup soon after.
    void Prefetch(const void* object) const
    {
        if (slots_ != nullptr) {
            __builtin_prefetch(&slots_[Home(Bits(object))]);
        }
    }

private:
    static constexpr std::size_t kFirstCapacity = 16;
    static constexpr int kRunBits = 9;

    // Addresses in units of the 8-byte alignment of objects.
    static uint64_t Bits(const void* object) { return reinterpret_cast<uintptr_t>(object) >> 3; }
    static uint64_t Slot(uint64_t bits, int32_t number) { return (bits << 32) | uint32_t(number); }
    static int32_t NumberOf(uint64_t slot) { return int32_t(uint32_t(slot)); }
    bool Holds(uint64_t slot, uint64_t bits, const void* object) const
    {
        return (slot >> 32) == uint32_t(bits) && objects_[NumberOf(slot) - 1] == object;
    }

    std::size_t Capacity() const { return slots_ != nullptr ? mask_ + 1 : 0; }
    // Runs of 512 neighbouring values go to neighbouring slots, the runs spread by Fibonacci
    // hashing (see FlatHashMap).
    std::size_t Home(uint64_t bits) const
    {
        const uint64_t run = ((bits >> kRunBits) * 0x9E3779B97F4A7C15ull) >> shift_;
        return std::size_t(run + (bits & ((uint64_t{1} << kRunBits) - 1))) & mask_;
    }

    // The index twice as large, filled again from the array; unchanged when memory is short.
    void Grow()
    {
        const std::size_t capacity = slots_ != nullptr ? 2 * Capacity() : kFirstCapacity;
        uint64_t* fresh = static_cast<uint64_t*>(TableMemory::Allocate(capacity * sizeof(uint64_t)));
        TableMemory::Free(slots_, Capacity() * sizeof(uint64_t));
        slots_ = fresh;
        mask_ = capacity - 1;
        shift_ = 64 - std::countr_zero(capacity);
        for (int32_t n = 0; n < count_; ++n) {
            const uint64_t bits = Bits(objects_[n]);
            std::size_t i = Home(bits);
            while (slots_[i] != 0) {
                i = (i + 1) & mask_;
            }
            slots_[i] = Slot(bits, n + 1);
        }
    }

    uint64_t* slots_ = nullptr;
    std::size_t mask_ = 0;
    int shift_ = 64;
    int32_t count_ = 0;
    const void** objects_ = nullptr; // by number, from 1
    std::size_t objectCapacity_ = 0;
};
