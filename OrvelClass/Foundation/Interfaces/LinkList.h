#pragma once
// One side of a set of links between nodes, in the order they were linked.
// Each link names the node at its other end and its slot in that node's
// list, so either side is reached from the other without a search. A removal
// only empties the link's slot, so every other link keeps its slot; the
// slots are compacted, in order, once the empty ones outnumber the rest.
// Empty slots at the front are dropped from memory without renumbering, so a
// list emptied in the order it was filled moves no link.
// Long lists get an index from node to slot on their first search. A list
// of one link keeps it in place, without a heap block.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include "FlatHashMap.h"

template <class T>
class LinkList {
public:
    struct Link {
        T* node = nullptr; // null in an emptied slot
        int32_t peer = 0;  // the slot of the link in the other node's list
    };

    // The number of links.
    int32_t Count() const { return count_; }
    int32_t Slots() const { return size_; }
    Link& At(int32_t slot) { return capacity_ > 1 ? heap_[slot - base_] : single_; }
    const Link& At(int32_t slot) const { return capacity_ > 1 ? heap_[slot - base_] : single_; }

    // The slot of the new last link.
    int32_t Append(T* node, int32_t peer)
    {
        int32_t slot = size_;
        if (size_ - base_ == capacity_)
            Grow();
        ++size_;
        At(slot) = {node, peer};
        ++count_;
        if (index_)
            Index(node, slot);
        return slot;
    }

    // Empties a slot; trailing empty slots go at once.
    void Clear(int32_t slot)
    {
        if (index_)
            index_->Erase(At(slot).node);
        At(slot).node = nullptr;
        if (--count_ == 0) {
            *this = LinkList();
            return;
        }
        while (!At(size_ - 1).node)
            --size_;
        while (!At(head_).node)
            ++head_;
        if (capacity_ > 1 && head_ - base_ > 8 && head_ - base_ > size_ - head_)
            Reallocate(std::max<int32_t>(4, 2 * (size_ - head_)));
    }

    bool WantsCompacting() const { return size_ - head_ - count_ > count_ + 8; }

    // Closes the gaps; moved (link, slot) is told each moved link's new slot.
    template <class F>
    void Compact(F&& moved)
    {
        // Slots are renumbered from 0: each link lands at or before its place.
        Link* physical = capacity_ > 1 ? heap_.get() : &single_;
        int32_t to = 0;
        for (int32_t from = head_; from < size_; ++from) {
            Link link = At(from);
            if (!link.node)
                continue;
            if (from != to) {
                physical[to] = link;
                if (index_)
                    *index_->Find(link.node) = to;
                moved(link, to);
            }
            ++to;
        }
        size_ = to;
        head_ = 0;
        base_ = 0;
        if (capacity_ > 4 && capacity_ > 2 * size_)
            Reallocate(size_ < 4 ? 4 : size_);
    }

    // A short list is scanned; a long one is indexed on its first search.
    bool CheapToSearch() const { return index_ || Slots() <= kScanned; }

    // The slot of the link to node, or -1.
    int32_t Find(T* node)
    {
        if (!CheapToSearch())
            BuildIndex();
        if (index_) {
            const int32_t* slot = index_->Find(node);
            return slot ? *slot : -1;
        }
        for (int32_t slot = head_; slot < size_; ++slot)
            if (At(slot).node == node)
                return slot;
        return -1;
    }

    // The link's place among the links.
    int32_t IndexOf(int32_t slot) const
    {
        if (size_ == count_)
            return slot;
        int32_t index = 0;
        for (int32_t i = head_; i < slot; ++i)
            index += At(i).node != nullptr;
        return index;
    }

    template <class F>
    void ForEach(F&& f) const
    {
        for (int32_t slot = head_; slot < size_; ++slot)
            if (const Link& link = At(slot); link.node)
                f(link);
    }

private:
    static constexpr int32_t kScanned = 16;

    // Without memory for the index the list is scanned.
    void BuildIndex()
    {
        index_.reset(new (std::nothrow) FlatHashMap<T*, int32_t>);
        if (index_ && !index_->Reserve(count_))
            index_.reset();
        for (int32_t slot = head_; index_ && slot < size_; ++slot)
            if (At(slot).node)
                Index(At(slot).node, slot);
    }

    void Index(T* node, int32_t slot)
    {
        if (int32_t* entry = index_->Insert(node))
            *entry = slot;
        else
            index_.reset();
    }

    void Grow() { Reallocate(capacity_ < 4 ? 4 : 2 * capacity_); }

    // Keeps the slots from the first that may hold a link; capacity holds them.
    void Reallocate(int32_t capacity)
    {
        std::unique_ptr<Link[]> heap(new Link[capacity]);
        for (int32_t slot = head_; slot < size_; ++slot)
            heap[slot - head_] = At(slot);
        heap_ = std::move(heap);
        base_ = head_;
        capacity_ = capacity;
    }

    Link single_;
    std::unique_ptr<Link[]> heap_;
    int32_t size_ = 0;
    int32_t capacity_ = 1;
    int32_t count_ = 0;
    // Every slot before head_ is empty; heap_ begins at slot base_ (base_ <= head_).
    int32_t head_ = 0;
    int32_t base_ = 0;
    std::unique_ptr<FlatHashMap<T*, int32_t>> index_;
};
