#pragma once
// Open-addressing hash map with linear probing, for the foundation's own
// bookkeeping keyed by addresses. The key Key{} marks an empty slot and is
// never stored. Removal shifts later entries back, so there are no deleted
// markers and lookups stay short. Storage is plain heap; pointers to values
// stay valid only until the next insertion or removal.

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "AddressHash.h"

template <class Key, class Value, class Hash = AddressHash>
class FlatHashMap {
public:
    struct Slot {
        Key key{};
        Value value{};
    };

    int32_t Count() const { return count_; }

    Value* Find(const Key& key)
    {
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
        if (!slots_.empty())
            __builtin_prefetch(&slots_[Home(key)]);
    }

    // The value under key, a new default one when the key was absent; `added`
    // tells which. Null only when the table could not grow.
    Value* Insert(const Key& key, bool* added = nullptr)
    {
        if (2 * (count_ + 1) > static_cast<int64_t>(slots_.size()) && !Grow())
            return nullptr;
        std::size_t i = Home(key);
        for (; slots_[i].key != Key{}; i = (i + 1) & mask_)
            if (slots_[i].key == key) {
                if (added)
                    *added = false;
                return &slots_[i].value;
            }
        slots_[i].key = key;
        slots_[i].value = Value{};
        ++count_;
        if (added)
            *added = true;
        return &slots_[i].value;
    }

    bool Erase(const Key& key)
    {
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
        std::size_t wanted = 16;
        while (wanted < 2 * static_cast<std::size_t>(n))
            wanted *= 2;
        return wanted <= slots_.size() || Rehash(wanted);
    }

    template <class F>
    void ForEach(F&& f)
    {
        for (Slot& slot : slots_)
            if (slot.key != Key{})
                f(slot.key, slot.value);
    }

    void Clear()
    {
        std::vector<Slot>().swap(slots_);
        mask_ = 0;
        count_ = 0;
    }

private:
    std::size_t Home(const Key& key) const { return static_cast<std::size_t>(Hash{}(key)) & mask_; }

    bool Grow() { return Rehash(slots_.empty() ? 16 : 2 * slots_.size()); }

    bool Rehash(std::size_t size)
    {
        std::vector<Slot> old;
        try {
            old.swap(slots_);
            slots_.resize(size);
        } catch (const std::bad_alloc&) {
            slots_.swap(old);
            return false;
        }
        mask_ = size - 1;
        for (Slot& slot : old)
            if (slot.key != Key{}) {
                std::size_t i = Home(slot.key);
                while (slots_[i].key != Key{})
                    i = (i + 1) & mask_;
                slots_[i] = std::move(slot);
            }
        return true;
    }

    // Empties slot `hole` and moves back every later entry of its run that
    // may stand there, so no probe sequence is broken.
    void ShiftBackInto(std::size_t hole)
    {
        for (std::size_t i = (hole + 1) & mask_; slots_[i].key != Key{}; i = (i + 1) & mask_) {
            std::size_t home = Home(slots_[i].key);
            if (((i - home) & mask_) >= ((i - hole) & mask_)) {
                slots_[hole] = std::move(slots_[i]);
                hole = i;
            }
        }
        slots_[hole] = Slot{};
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    int32_t count_ = 0;
};
