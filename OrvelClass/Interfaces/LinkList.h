#pragma once
// Pointers in the order they were linked. A removal only empties the item's
// slot, so every other item keeps its slot and removal costs constant time;
// the slots are compacted, in order, once the empty ones outnumber the rest.

#include <cstdint>
#include <vector>

template <class T>
class LinkList {
public:
    // The number of linked items.
    int32_t Count() const { return count_; }
    int32_t Slots() const { return static_cast<int32_t>(slots_.size()); }
    // The item in a slot, null for an emptied one.
    T* At(int32_t slot) const { return slots_[slot]; }

    // The slot of the new last item.
    int32_t Append(T* item)
    {
        slots_.push_back(item);
        ++count_;
        return Slots() - 1;
    }

    // Empties a slot; trailing empty slots go at once.
    void Clear(int32_t slot)
    {
        slots_[slot] = nullptr;
        --count_;
        while (!slots_.empty() && !slots_.back())
            slots_.pop_back();
        if (count_ == 0)
            std::vector<T*>().swap(slots_);
    }

    bool WantsCompacting() const { return Slots() - count_ > count_ + 8; }

    // Closes the gaps; moved (item, slot) is told each item's new slot.
    template <class F>
    void Compact(F&& moved)
    {
        int32_t to = 0;
        for (int32_t from = 0; from < Slots(); ++from)
            if (T* item = slots_[from]) {
                if (from != to) {
                    slots_[to] = item;
                    moved(item, to);
                }
                ++to;
            }
        slots_.resize(to);
        slots_.shrink_to_fit();
    }

    // The item's index among the linked items.
    int32_t IndexOf(int32_t slot) const
    {
        if (Slots() == count_)
            return slot;
        int32_t index = 0;
        for (int32_t i = 0; i < slot; ++i)
            index += slots_[i] != nullptr;
        return index;
    }

    template <class F>
    void ForEach(F&& f) const
    {
        for (T* item : slots_)
            if (item)
                f(item);
    }

private:
    std::vector<T*> slots_;
    int32_t count_ = 0;
};
