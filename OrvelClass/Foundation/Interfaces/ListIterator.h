#pragma once

#include <cstdint>

#include "ListLink.h"

template <class T>
class List;
template <class T>
class ListIterator;

// Position between two elements of a List (0 = before the first element,
// the length = after the last one). Iterators are registered in their list,
// which fixes them up on every insertion and removal, so they stay valid
// whichever iterator or list operation changes the list.
template <>
class ListIterator<void*> {
public:
    using Link = ListLink<void*>;

    explicit ListIterator(List<void*>& list);
    ListIterator(const ListIterator& other);
    ListIterator& operator=(const ListIterator& other);
    ~ListIterator();

    void Reset();
    void ResetTo(int32_t i);
    void ResetFromEnd(int32_t i);
    bool AtStart() const { return position_ == 0; }
    bool AtEnd() const;
    int32_t Position() const { return position_; }
    List<void*>* GetList() const { return list_; }

    // The link after (before) the position, stepping over it; null at the end
    // (start).
    Link* NextLink();
    Link* PrevLink();
    // The values; the caller checks the ends first.
    void* Next();
    void* Prev();

    int PeekNext(void*& value) const;
    int PeekPrev(void*& value) const;
    // Address of the value after (before) the position, or null at the end
    // (start).
    void** PeekNextAddress() const;
    void** PeekPrevAddress() const;
    void* PeekNextUnchecked() const { return before_->next->value; }
    void* PeekPrevUnchecked() const { return before_->value; }

    // Looks towards the end (start) for an equal value; when found, stops just
    // before (after) it and answers 1, otherwise answers 0 and stays.
    int FindNext(void* value);
    int FindPrev(void* value);

    // Inserts before the position and moves past the new element.
    void InsertPrevLink(Link* link);
    // Inserts after the position and stays in front of the new element.
    void InsertNextLink(Link* link);
    void InsertPrev(void* value) { InsertPrevLink(new Link(value)); }
    void InsertNext(void* value) { InsertNextLink(new Link(value)); }

    Link* UnlinkPrev();
    Link* UnlinkNext();
    int RemovePrev();
    int RemoveNext();
    int RemovePrev(void*& value);
    int RemoveNext(void*& value);

private:
    friend class List<void*>;
    struct OwnCursor {};
    ListIterator(List<void*>& list, OwnCursor);
    void Register(List<void*>* list);
    void Unregister();
    void Detach();

    List<void*>* list_;
    ListIterator* nextIterator_ = nullptr;
    int32_t position_ = 0;
    // At position p > 0 the link of element p-1; at position 0 the last link.
    Link* before_ = nullptr;
};

template <class T>
class ListIterator : public ListIterator<void*> {
    using Base = ListIterator<void*>;

public:
    explicit ListIterator(List<T>& list) : Base(list) {}

    T Next() { return List<T>::FromWord(Base::Next()); }
    T Prev() { return List<T>::FromWord(Base::Prev()); }
    int PeekNext(T& value) const { return Peek(&Base::PeekNextAddress, value); }
    int PeekPrev(T& value) const { return Peek(&Base::PeekPrevAddress, value); }
    int FindNext(T value) { return Base::FindNext(List<T>::ToWord(value)); }
    int FindPrev(T value) { return Base::FindPrev(List<T>::ToWord(value)); }
    void InsertPrev(T value) { Base::InsertPrev(List<T>::ToWord(value)); }
    void InsertNext(T value) { Base::InsertNext(List<T>::ToWord(value)); }
    int RemovePrev() { return Base::RemovePrev(); }
    int RemoveNext() { return Base::RemoveNext(); }
    int RemovePrev(T& value) { return Remove(&Base::UnlinkPrev, value); }
    int RemoveNext(T& value) { return Remove(&Base::UnlinkNext, value); }

private:
    int Peek(void** (Base::*peek)() const, T& value) const
    {
        void** word = (this->*peek)();
        if (!word)
            return 0;
        value = List<T>::FromWord(*word);
        return 1;
    }
    int Remove(ListLink<void*>* (Base::*unlink)(), T& value)
    {
        ListLink<void*>* link = (this->*unlink)();
        if (!link)
            return 0;
        value = List<T>::FromWord(link->value);
        delete link;
        return 1;
    }
};
