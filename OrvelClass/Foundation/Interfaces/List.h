#pragma once

#include <cstdint>
#include <type_traits>

#include "ListIterator.h"
#include "ListLink.h"

// Circular doubly linked list of words. Its iterators (its own cursor first)
// are registered in it and fixed up on every insertion and removal.
template <>
class List<void*> {
public:
    using Link = ListLink<void*>;
    // Non-zero when the value at a is to stand before the value at b.
    using Before = int (*)(void* const* a, void* const* b);

    List();
    explicit List(void* a);
    List(void* a, void* b);
    List(void* a, void* b, void* c);
    List(void* a, void* b, void* c, void* d);
    List(const List& other);
    List(const List& other, void* value);
    List(const List& first, const List& second);
    ~List();

    List& operator=(const List& other);
    bool operator==(const List& other) const;
    bool operator!=(const List& other) const { return !(*this == other); }

    void MakeEmpty();
    void Append(void* value) { AppendLink(new Link(value)); }
    void AppendLink(Link* link);
    void Prepend(Link* link);
    void AppendAll(const List& other);
    Link* UnlinkFirst();
    Link* UnlinkLast();
    // The caller checks for an empty list first (null is answered then).
    void* TakeFirst();
    void* TakeLast();

    int32_t Length() const { return count_; }
    Link* Head() const { return last_ ? last_->next : nullptr; }
    void* First() const { return last_ ? last_->next->value : nullptr; }
    void* Last() const { return last_ ? last_->value : nullptr; }
    // Address of the value of element i, or null when i is out of range.
    void** At(int32_t i) const;

    void ResetIterators();
    void Sort(Before before);

    // The list's own cursor.
    void Reset(int32_t i = 0) { cursor_.ResetTo(i); }
    int PeekNext(void*& value) const { return cursor_.PeekNext(value); }
    void* Next() { return cursor_.Next(); }
    void InsertNext(void* value) { cursor_.InsertNext(value); }
    const List* NotEmpty() const { return count_ ? this : nullptr; }
    ListIterator<void*>& Cursor() { return cursor_; }

    static void EnsureLinkPool() { Link::EnsurePool(); }

private:
    friend class ListIterator<void*>;
    using Iterator = ListIterator<void*>;

    Link* LinkAt(int32_t i) const;
    // Splices link in as element k, behind `prev` (element k-1, or the last
    // link for k = 0); iterators standing at k move past it when `othersMove`,
    // the acting one (if any) when `actingMoves`.
    void InsertAt(int32_t k, Link* prev, Link* link, Iterator* acting, bool actingMoves, bool othersMove);
    // Unlinks element k (whose link is given).
    Link* UnlinkAt(int32_t k, Link* link);
    void DeleteLinks();
    void CloneLinksOf(const List& other);
    void MergeSort(Before before);

    Link* last_ = nullptr;
    int32_t count_ = 0;
    Iterator cursor_;
};

// Typed list: a thin wrapper that keeps pointer or integer values in words.
template <class T>
class List : public List<void*> {
    using Base = List<void*>;
    static_assert(std::is_pointer_v<T> || (std::is_integral_v<T> && sizeof(T) <= sizeof(void*)));

public:
    List() = default;
    explicit List(T a) : Base(ToWord(a)) {}
    List(T a, T b) : Base(ToWord(a), ToWord(b)) {}
    List(T a, T b, T c) : Base(ToWord(a), ToWord(b), ToWord(c)) {}
    List(T a, T b, T c, T d) : Base(ToWord(a), ToWord(b), ToWord(c), ToWord(d)) {}
    List(const List& other) = default;
    List(const List& other, T value) : Base(other, ToWord(value)) {}
    List(const List& first, const List& second) : Base(first, second) {}
    List& operator=(const List& other) = default;

    void Append(T value) { Base::Append(ToWord(value)); }
    void Prepend(T value) { Base::Prepend(new ListLink<void*>(ToWord(value))); }
    T TakeFirst() { return FromWord(Base::TakeFirst()); }
    T TakeLast() { return FromWord(Base::TakeLast()); }
    T First() const { return FromWord(Base::First()); }
    T Last() const { return FromWord(Base::Last()); }
    T* At(int32_t i) const { return reinterpret_cast<T*>(Base::At(i)); }

    int PeekNext(T& value) const
    {
        void* word;
        if (!Base::PeekNext(word))
            return 0;
        value = FromWord(word);
        return 1;
    }
    T Next() { return FromWord(Base::Next()); }
    void InsertNext(T value) { Base::InsertNext(ToWord(value)); }

    static void* ToWord(T value)
    {
        if constexpr (std::is_pointer_v<T>)
            return const_cast<void*>(static_cast<const volatile void*>(value));
        else
            return reinterpret_cast<void*>(static_cast<intptr_t>(value));
    }
    static T FromWord(void* word)
    {
        if constexpr (std::is_pointer_v<T>)
            return static_cast<T>(word);
        else
            return static_cast<T>(reinterpret_cast<intptr_t>(word));
    }
};
