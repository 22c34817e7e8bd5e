#pragma once
// Open-addressing hash map with linear probing, for the foundation's own
// tables keyed by addresses and numbers: the dependents, the tracked
// allocations, the stream's references and class tags. The capacity is a
// power of two at least twice the count, so a lookup touches one or two
// neighbouring slots and adding costs no allocation per entry. The zero key
// marks empty slots and is kept beside the array. Removal shifts later
// entries back, so there are no deleted markers and lookups stay short. The
// slots come zeroed from TableMemory; pointers to values stay valid only
// until the next insertion or removal.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "AddressHash.h"
#include "TableMemory.h"

template <class Key, class Value, class Hash = AddressHash>
class FlatHashMap {
    static_assert(std::is_integral_v<Key> || std::is_pointer_v<Key>);
    static_assert(std::is_trivially_copyable_v<Value> && std::is_default_constructible_v<Value>);

public:
    struct Slot {
        Key key{};
        Value value{};
    };

    FlatHashMap() = default;
    ~FlatHashMap() { TableMemory::Free(slots_, Capacity() * sizeof(Slot)); }
    FlatHashMap(const FlatHashMap&) = delete;
    FlatHashMap& operator=(const FlatHashMap&) = delete;

    int32_t Count() const { return count_ + (hasZero_ ? 1 : 0); }

    Value* Find(const Key& key)
    {
        if (key == Key{})
            return hasZero_ ? &zeroValue_ : nullptr;
        if (count_ == 0)
            return nullptr;
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            if (slots_[i].key == key)
                return &slots_[i].value;
            if (slots_[i].key == Key{})
                return nullptr;
        }
    }
    const Value* Find(const Key& key) const { return const_cast<FlatHashMap*>(this)->Find(key); }

    // Starts loading the key's first slot, for a lookup soon after.
    void Prefetch(const Key& key) const
    {
        if (slots_)
            __builtin_prefetch(&slots_[Home(key)]);
    }

    // The value under key, a new default one when the key was absent; `added`
    // tells which. Null only when the table could not grow.
    Value* Insert(const Key& key, bool* added = nullptr)
    {
        if (added)
            *added = false;
        if (key == Key{}) {
            if (!hasZero_ && added)
                *added = true;
            if (!hasZero_)
                zeroValue_ = Value{};
            hasZero_ = true;
            return &zeroValue_;
        }
        if (2 * (static_cast<std::size_t>(count_) + 1) > Capacity() && !Grow())
            return nullptr;
        std::size_t i = Home(key);
        for (; slots_[i].key != Key{}; i = (i + 1) & mask_)
            if (slots_[i].key == key)
                return &slots_[i].value;
        slots_[i].key = key;
        slots_[i].value = Value{};
        ++count_;
        if (added)
            *added = true;
        return &slots_[i].value;
    }

    // Adds the key with the value unless the key is there already; answers
    // the value stored under the key and whether it was added. Throws
    // std::bad_alloc when the table cannot grow.
    std::pair<Value*, bool> Add(const Key& key, const Value& value)
    {
        bool added = false;
        Value* stored = Insert(key, &added);
        if (!stored)
            throw std::bad_alloc();
        if (added)
            *stored = value;
        return {stored, added};
    }

    bool Erase(const Key& key)
    {
        if (key == Key{}) {
            bool had = hasZero_;
            hasZero_ = false;
            return had;
        }
        if (count_ == 0)
            return false;
        std::size_t i = Home(key);
        for (; slots_[i].key != key; i = (i + 1) & mask_)
            if (slots_[i].key == Key{})
                return false;
        ShiftBackInto(i);
        --count_;
        return true;
    }

    // Makes room for n entries at once, so filling costs no rehash.
    bool Reserve(int32_t n)
    {
        std::size_t wanted = kFirstCapacity;
        while (wanted < 2 * static_cast<std::size_t>(n))
            wanted *= 2;
        return wanted <= Capacity() || Rehash(wanted);
    }

    template <class F>
    void ForEach(F&& f)
    {
        if (hasZero_)
            f(Key{}, zeroValue_);
        for (std::size_t i = 0; i < Capacity(); ++i)
            if (slots_[i].key != Key{})
                f(slots_[i].key, slots_[i].value);
    }

    void Clear()
    {
        TableMemory::Free(slots_, Capacity() * sizeof(Slot));
        slots_ = nullptr;
        mask_ = 0;
        shift_ = 64;
        count_ = 0;
        hasZero_ = false;
    }

private:
    static constexpr std::size_t kFirstCapacity = 16;
    static constexpr int kRunBits = 9;

    std::size_t Capacity() const { return slots_ ? mask_ + 1 : 0; }
    // Hashes within one run of 512 neighbouring values go to neighbouring
    // slots; the runs are spread by Fibonacci hashing (the top bits of the run
    // number times 2^64 / golden ratio), which places consecutive runs evenly
    // apart, so objects made one after another do not pile up in clusters.
    std::size_t Home(const Key& key) const
    {
        uint64_t bits = Hash{}(key);
        uint64_t run = ((bits >> kRunBits) * 0x9E3779B97F4A7C15ull) >> shift_;
        return static_cast<std::size_t>(run + (bits & ((uint64_t{1} << kRunBits) - 1))) & mask_;
    }

    bool Grow() { return Rehash(slots_ ? 2 * Capacity() : kFirstCapacity); }

    // Without memory the table stays as it was.
    bool Rehash(std::size_t capacity)
    {
        Slot* fresh = nullptr;
        try {
            fresh = static_cast<Slot*>(TableMemory::Allocate(capacity * sizeof(Slot)));
        } catch (const std::bad_alloc&) {
            return false;
        }
        Slot* old = slots_;
        std::size_t oldCapacity = Capacity();
        slots_ = fresh;
        mask_ = capacity - 1;
        shift_ = 64 - std::countr_zero(capacity);
        for (std::size_t k = 0; k < oldCapacity; ++k)
            if (old[k].key != Key{}) {
                std::size_t i = Home(old[k].key);
                while (slots_[i].key != Key{})
                    i = (i + 1) & mask_;
                slots_[i] = old[k];
            }
        TableMemory::Free(old, oldCapacity * sizeof(Slot));
        return true;
    }

    // Empties slot `hole` and moves back every later entry of its run that
    // may stand there, so no probe sequence is broken.
    void ShiftBackInto(std::size_t hole)
    {
        for (std::size_t i = (hole + 1) & mask_; slots_[i].key != Key{}; i = (i + 1) & mask_) {
            std::size_t home = Home(slots_[i].key);
            if (((i - home) & mask_) >= ((i - hole) & mask_)) {
                slots_[hole] = slots_[i];
                hole = i;
            }
        }
        slots_[hole] = Slot{};
    }

    Slot* slots_ = nullptr;
    std::size_t mask_ = 0;
    int shift_ = 64;
    int32_t count_ = 0; // entries in the array
    bool hasZero_ = false;
    Value zeroValue_{};
};
