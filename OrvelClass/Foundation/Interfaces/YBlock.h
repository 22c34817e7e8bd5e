#pragma once
// Growable array: items lie contiguously in one plain-heap block that grows by
// half its capacity plus one. A negative index counts from the end.

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "GMemory.h"

// Order of two items for the sorted members: negative when a orders before b.
template <class T>
using YBlockCompare = int (*)(const T* a, const T* b);

// Pivot numbers for YBlock::Sort: 0 to 32767 from a fixed, never seeded
// sequence, so equal items end in the same order on every platform.
int YBlockRandom();
// Restarts the pivot sequence (tests compare runs).
void YBlockResetRandom();
// Fills the pending-error record with an out-of-memory error and fails.
[[noreturn]] void YBlockRaiseMemoryFailure();

// Order of objects by number (GetNumber), equal numbers by address; for
// arrays such as mesh nodes and elements. Compares by sign, so numbers of
// any size and sign order correctly.
template <class P>
int YBlockNumberOrder(const P* a, const P* b)
{
    auto na = (*a)->GetNumber();
    auto nb = (*b)->GetNumber();
    if (na == nb) {
        auto aa = reinterpret_cast<uintptr_t>(*a);
        auto ab = reinterpret_cast<uintptr_t>(*b);
        return aa < ab ? -1 : (aa > ab ? 1 : 0);
    }
    return na < nb ? -1 : 1;
}

template <class T>
class YBlock {
public:
    YBlock() : data(nullptr), capacity(0), count(0) {}
    explicit YBlock(uint32_t n) : data(nullptr), capacity(0), count(0) { SetCapacity(n); }
    YBlock(const YBlock& other) : data(nullptr), capacity(0), count(0)
    {
        CopyStorage(other);
        count = other.count;
    }
    YBlock& operator=(const YBlock& other)
    {
        if (&other != this)
            AssignStorage(other);
        count = other.count;
        return *this;
    }
    ~YBlock() { FreeStorage(); }

    int32_t Count() const { return count; }
    uint32_t Capacity() const { return capacity; }
    T& At(int32_t i) { return data[i]; }
    const T& At(int32_t i) const { return data[i]; }
    T Item(int32_t i) const { return data[i]; }
    T& Last() { return data[count - 1]; }
    const T& Last() const { return data[count - 1]; }
    T* Data() { return data; }
    const T* Data() const { return data; }

    static const T& DefaultItem()
    {
        static const T item{};
        return item;
    }

    YBlock& InsertAt(const T& value, int32_t index)
    {
        if (index < 0)
            index += count + 1;
        T copy = value; // value may live in the storage that is about to move
        if (!Reserve(count))
            YBlockRaiseMemoryFailure();
        for (int32_t i = count; i > index; --i)
            data[i] = data[i - 1];
        data[index] = copy;
        ++count;
        return *this;
    }

    YBlock& RemoveAt(int32_t index)
    {
        if (index < 0)
            index = count - 1;
        for (int32_t i = index + 1; i < count; ++i)
            data[i - 1] = data[i];
        --count;
        return *this;
    }

    int32_t Find(const T& value) const
    {
        for (int32_t i = 0; i < count; ++i)
            if (data[i] == value)
                return i;
        return -1;
    }

    int32_t AddUnique(const T& value)
    {
        int32_t found = Find(value);
        if (found == -1)
            InsertAt(value, -1);
        return found;
    }

    void SetCount(int32_t n)
    {
        if (!Reserve(n))
            YBlockRaiseMemoryFailure();
        count = n;
    }

    void Clear()
    {
        count = 0;
        SetCapacity(0);
    }

    // Deletes every non-null item (they are objects with a virtual destructor),
    // then clears the array.
    void DeleteAll()
    {
        static_assert(std::is_pointer_v<T>, "DeleteAll needs an array of object pointers");
        for (int32_t i = 0; i < count; ++i) {
            if (data[i]) {
                GMemory::SetDeleteSite(__FILE__, 152);
                delete data[i];
            }
        }
        Clear();
    }

    // 1 when slot n exists afterwards. On 0 the array is unchanged.
    int Reserve(int32_t n)
    {
        if (n >= 0 && static_cast<uint32_t>(n) < capacity)
            return 1;
        return Grow(static_cast<uint32_t>(n)) != 0 ? 1 : 0;
    }

    uint32_t SetCapacity(uint32_t n)
    {
        if (n != capacity) {
            T* storage = NewStorage(n);
            if (storage) // without new storage the old one and its items stay
                ReplaceStorage(storage, n);
        }
        return capacity;
    }

    // Makes slot n exist; answers the new capacity, or 0 when no storage could
    // be had, in which case the old storage and its items stay as they were.
    uint32_t Grow(uint32_t n)
    {
        uint64_t c = capacity == 0 ? 1 : capacity;
        while (c <= n)
            c = c + c / 2 + 1;
        T* storage = c <= UINT32_MAX ? NewStorage(static_cast<uint32_t>(c)) : nullptr;
        if (!storage && static_cast<uint64_t>(n) + 1 <= UINT32_MAX) {
            c = static_cast<uint64_t>(n) + 1;
            storage = NewStorage(static_cast<uint32_t>(c));
        }
        if (!storage)
            return 0;
        ReplaceStorage(storage, static_cast<uint32_t>(c));
        return capacity;
    }

    // Sorted members; compare null means the item type's natural order.
    YBlock* InsertSorted(const T* value, YBlockCompare<T> compare = nullptr)
    {
        T copy = *value;
        if (!Reserve(count))
            YBlockRaiseMemoryFailure();
        Less less{compare};
        T* first = data;
        T* last = data + count;
        T* r = UpperBoundIn(first, last, copy, less);
        if (r > first && !less(r[-1], copy))
            return nullptr;
        for (T* p = last; p > r; --p)
            *p = p[-1];
        *r = copy;
        ++count;
        return this;
    }

    void RemoveSorted(const T* value, YBlockCompare<T> compare = nullptr)
    {
        if (!data)
            return;
        Less less{compare};
        T* first = data;
        T* last = data + count;
        T* r = UpperBoundIn(first, last, *value, less);
        if (r <= first || less(r[-1], *value))
            return;
        for (T* p = r; p < last; ++p)
            p[-1] = *p;
        count = static_cast<int32_t>((last - 1) - first);
    }

    int32_t FindSorted(const T* value, YBlockCompare<T> compare = nullptr) const
    {
        if (!data)
            return -1;
        Less less{compare};
        const T* first = data;
        const T* last = data + count;
        const T* r = UpperBoundIn(first, last, *value, less);
        if (r > first && !less(r[-1], *value))
            return static_cast<int32_t>(r - first) - 1;
        return -1;
    }

    int32_t UpperBound(const T* value, YBlockCompare<T> compare = nullptr) const
    {
        if (!data)
            return -1;
        return static_cast<int32_t>(UpperBoundIn<const T>(data, data + count, *value, Less{compare}) - data);
    }

    void Sort(YBlockCompare<T> compare = nullptr)
    {
        if (!data || count < 2)
            return;
        Less less{compare};
        PartitionLoop(data, data + count, less);
        if (compare)
            InsertionSortCompare(data, data + count, less);
        else
            InsertionSortNatural(data, data + count, less);
    }

private:
    struct Less {
        YBlockCompare<T> compare;
        bool operator()(const T& a, const T& b) const
        {
            if (compare)
                return compare(&a, &b) < 0;
            if constexpr (std::is_pointer_v<T>)
                return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b);
            else if constexpr (requires { a < b; })
                return a < b;
            else
                return false; // items without a natural order are sorted with a comparison only
        }
    };

    // Binary search that finishes linearly: the first item greater than v.
    template <class U>
    static U* UpperBoundIn(U* first, U* last, const T& v, const Less& less)
    {
        while (last - first > 5) {
            U* mid = first + (last - first) / 2;
            if (less(v, *mid))
                last = mid;
            else
                first = mid + 1;
        }
        while (last > first && less(v, last[-1]))
            --last;
        return last;
    }

    // Quicksort with a random pivot; runs of at most ten items are left for
    // the final insertion sort.
    static void PartitionLoop(T* first, T* last, const Less& less)
    {
        while (last - first > 10) {
            ptrdiff_t n = last - first;
            int q = YBlockRandom();
            auto k = static_cast<ptrdiff_t>(static_cast<double>(q) / 32767.0 * static_cast<double>(n));
            if (k >= n)
                k = n - 1;
            T pivot = first[k];
            ptrdiff_t i = -1;
            ptrdiff_t j = n;
            for (;;) {
                do
                    ++i;
                while (less(first[i], pivot));
                do
                    --j;
                while (less(pivot, first[j]));
                if (i >= j)
                    break;
                T swap = first[i];
                first[i] = first[j];
                first[j] = swap;
            }
            T* split = first + (i == 0 ? 1 : i);
            if (split - first <= last - split) {
                PartitionLoop(first, split, less);
                first = split;
            } else {
                PartitionLoop(split, last, less);
                last = split;
            }
        }
    }

    static void InsertionSortNatural(T* first, T* last, const Less& less)
    {
        if (last - first < 2)
            return;
        T* smallest = first;
        for (T* p = first + 1; p < last; ++p)
            if (less(*p, *smallest))
                smallest = p;
        T swap = *first;
        *first = *smallest;
        *smallest = swap;
        for (T* p = first + 2; p < last; ++p) {
            T item = *p;
            T* gap = p;
            while (less(item, gap[-1])) { // the smallest item at first stops the walk
                *gap = gap[-1];
                --gap;
            }
            *gap = item;
        }
    }

    static void InsertionSortCompare(T* first, T* last, const Less& less)
    {
        for (T* p = first + 1; p < last; ++p) {
            T item = *p;
            T* gap = p;
            while (gap > first && less(item, gap[-1])) {
                *gap = gap[-1];
                --gap;
            }
            *gap = item;
        }
    }

    static T* NewStorage(uint32_t n) noexcept
    {
        try {
            return new T[n]();
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }

    void FreeStorage()
    {
        delete[] data;
        data = nullptr;
        capacity = 0;
    }

    void CopySlots(const T* old, uint32_t oldCapacity)
    {
        uint32_t n = oldCapacity < capacity ? oldCapacity : capacity;
        for (uint32_t i = 0; i < n; ++i)
            data[i] = old[i];
        if (oldCapacity < capacity)
            FillDefault(oldCapacity);
    }

    void FillDefault(uint32_t from)
    {
        for (uint32_t i = from; i < capacity; ++i)
            data[i] = DefaultItem();
    }

    void ReplaceStorage(T* storage, uint32_t c)
    {
        T* old = data;
        uint32_t oldCapacity = capacity;
        data = storage;
        if (!storage) {
            capacity = 0;
        } else {
            capacity = c;
            CopySlots(old, oldCapacity);
        }
        delete[] old;
    }

    // A copy that cannot get its storage fails rather than keep a count
    // without items.
    void CopyStorage(const YBlock& other)
    {
        T* storage = NewStorage(other.capacity);
        if (!storage)
            YBlockRaiseMemoryFailure();
        for (uint32_t i = 0; i < other.capacity; ++i)
            storage[i] = other.data[i];
        data = storage;
        capacity = other.capacity;
    }

    void AssignStorage(const YBlock& other)
    {
        T* storage = NewStorage(other.capacity);
        if (!storage)
            YBlockRaiseMemoryFailure();
        for (uint32_t i = 0; i < other.capacity; ++i)
            storage[i] = other.data[i];
        delete[] data;
        data = storage;
        capacity = other.capacity;
    }

    T* data;
    uint32_t capacity;
    int32_t count;
};
