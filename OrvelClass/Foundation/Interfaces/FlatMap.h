#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "TableMemory.h"

// A map from pointer or integer keys to small values in one flat array: open addressing
// with linear probing, the capacity a power of two at least twice the count, so a lookup
// touches one or two neighbouring slots and adding costs no allocation per entry. Entries
// are added and changed but never removed, which is all the stream's tables need. The
// zero key (null) marks empty slots and is kept beside the array.
template <class Key, class Value>
class FlatMap {
    static_assert(std::is_integral_v<Key> || std::is_pointer_v<Key>);
    static_assert(std::is_trivially_copyable_v<Value> && std::is_default_constructible_v<Value>);

public:
    FlatMap() = default;
    ~FlatMap() { TableMemory::Free(fSlots, Capacity() * sizeof(Slot)); }
    FlatMap(const FlatMap&) = delete;
    FlatMap& operator=(const FlatMap&) = delete;

    int32_t Count() const { return fCount + (fHasZero ? 1 : 0); }

    // The value stored under the key, or null.
    Value* Find(Key key)
    {
        if (key == Key()) {
            return fHasZero ? &fZeroValue : nullptr;
        }
        if (fCount == 0) {
            return nullptr;
        }
        for (size_t i = SlotOf(key);; i = (i + 1) & fMask) {
            Slot& slot = fSlots[i];
            if (slot.key == key) {
                return &slot.value;
            }
            if (slot.key == Key()) {
                return nullptr;
            }
        }
    }

    const Value* Find(Key key) const { return const_cast<FlatMap*>(this)->Find(key); }

    // Adds the key with the value unless the key is there already; answers the value
    // stored under the key and whether it was added.
    std::pair<Value*, bool> Insert(Key key, const Value& value)
    {
        if (key == Key()) {
            bool added = !fHasZero;
            if (added) {
                fHasZero = true;
                fZeroValue = value;
            }
            return {&fZeroValue, added};
        }
        if (size_t(fCount + 1) * 2 > Capacity()) {
            Grow();
        }
        size_t i = SlotOf(key);
        for (; fSlots[i].key != Key(); i = (i + 1) & fMask) {
            if (fSlots[i].key == key) {
                return {&fSlots[i].value, false};
            }
        }
        fSlots[i] = Slot{key, value};
        ++fCount;
        return {&fSlots[i].value, true};
    }

private:
    struct Slot {
        Key key;
        Value value;
    };

    static constexpr int kFirstShift = 60; // 16 slots
    static constexpr int kRunBits = 9;

    // Bits that every key has clear: the alignment of the objects pointed to.
    static constexpr int AlignmentBits()
    {
        if constexpr (std::is_pointer_v<Key> && !std::is_void_v<std::remove_pointer_t<Key>>) {
            return std::countr_zero(alignof(std::remove_pointer_t<Key>));
        } else {
            return 0;
        }
    }

    size_t Capacity() const { return fSlots ? fMask + 1 : 0; }

    // Keys within one run of 512 neighbouring values go to neighbouring slots, so that
    // objects made one after another and the numbers 1, 2, 3 ... are looked up in
    // neighbouring memory; the runs are spread by Fibonacci hashing (the top bits of the
    // run number times 2^64 / golden ratio).
    size_t SlotOf(Key key) const
    {
        uint64_t bits;
        if constexpr (std::is_pointer_v<Key>) {
            bits = uint64_t(reinterpret_cast<uintptr_t>(key));
        } else {
            bits = uint64_t(std::make_unsigned_t<Key>(key));
        }
        bits >>= AlignmentBits();
        uint64_t run = ((bits >> kRunBits) * 0x9E3779B97F4A7C15ull) >> fShift;
        return size_t(run + (bits & ((uint64_t(1) << kRunBits) - 1))) & fMask;
    }

    // Zeroed slots are empty.
    static Slot* MakeSlots(size_t count) { return static_cast<Slot*>(TableMemory::Allocate(count * sizeof(Slot))); }

    void Grow()
    {
        int shift = fSlots ? fShift - 1 : kFirstShift;
        size_t capacity = size_t(1) << (64 - shift);
        Slot* slots = MakeSlots(capacity); // when it throws, the map stays as it was
        Slot* old = fSlots;
        size_t oldCapacity = Capacity();
        fSlots = slots;
        fShift = shift;
        fMask = capacity - 1;
        for (size_t k = 0; k < oldCapacity; ++k) {
            if (old[k].key != Key()) {
                size_t i = SlotOf(old[k].key);
                while (fSlots[i].key != Key()) {
                    i = (i + 1) & fMask;
                }
                fSlots[i] = old[k];
            }
        }
        TableMemory::Free(old, oldCapacity * sizeof(Slot));
    }

    Slot* fSlots = nullptr;
    size_t fMask = 0;
    int fShift = 64;
    int32_t fCount = 0; // entries in the array
    bool fHasZero = false;
    Value fZeroValue{};
};
