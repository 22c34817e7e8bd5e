/*
 * Walks a list by standing in a gap: position_ counts the elements behind it, and before_ is the
 * link just behind, or last_ at position 0. Because the list is circular, before_->next is the
 * next link from any gap but the end. Iterators register in a chain headed by the list's own
 * cursor, through which the list corrects or detaches them. A detached iterator has a null list_
 * and counts as at the end.
 */
#include "ListIterator.h"

#include "List.h"

ListIterator<void*>::ListIterator(List<void*>& list) : list_(nullptr)
{
    Register(&list);
}

// Does not register: the cursor is itself the head of the chain, and linking it behind itself
// would make a loop.
ListIterator<void*>::ListIterator(List<void*>& list, OwnCursor) : list_(&list) {}

ListIterator<void*>::ListIterator(const ListIterator& other) : list_(nullptr)
{
    if (other.list_) {
        // Register sets the position to 0, so the other's position has to be copied after it.
        Register(other.list_);
        position_ = other.position_;
        before_ = other.before_;
    }
}

ListIterator<void*>& ListIterator<void*>::operator=(const ListIterator& other)
{
    if (this == &other)
        return *this;
    if (list_ && this == &list_->cursor_) {
        // A list's own cursor stays with its list.
        if (other.list_ == list_) {
            position_ = other.position_;
            before_ = other.before_;
        }
        return *this;
    }
    Unregister();
    if (other.list_) {
        Register(other.list_);
        position_ = other.position_;
        before_ = other.before_;
    }
    return *this;
}

ListIterator<void*>::~ListIterator()
{
    Unregister();
}

void ListIterator<void*>::Register(List<void*>* list)
{
    list_ = list;
    position_ = 0;
    before_ = list->last_;
    nextIterator_ = list->cursor_.nextIterator_;
    list->cursor_.nextIterator_ = this;
}

void ListIterator<void*>::Unregister()
{
    // The own cursor heads the chain and stays registered.
    if (!list_ || this == &list_->cursor_)
        return;
    ListIterator* q = &list_->cursor_;
    while (q->nextIterator_ != this)
        q = q->nextIterator_;
    q->nextIterator_ = nextIterator_;
    Detach();
}

void ListIterator<void*>::Detach()
{
    list_ = nullptr;
    nextIterator_ = nullptr;
    position_ = 0;
    before_ = nullptr;
}

void ListIterator<void*>::Reset()
{
    position_ = 0;
    before_ = list_ ? list_->last_ : nullptr;
}

// Clamps i to 0..count_. The start and the end both use last_, so only inner gaps need a walk:
// with 5 elements, 9 becomes 5, and 3 takes the link at index 2.
void ListIterator<void*>::ResetTo(int32_t i)
{
    if (!list_)
        return;
    int32_t n = list_->count_;
    if (i < 0)
        i = 0;
    if (i > n)
        i = n;
    position_ = i;
    before_ = (i == 0 || i == n) ? list_->last_ : list_->LinkAt(i - 1);
}

void ListIterator<void*>::ResetFromEnd(int32_t i)
{
    if (!list_)
        return;
    int32_t n = list_->count_;
    // i counts the elements left ahead: with 5 elements, 2 gives position 3, a negative value the
    // end and 8 the start.
    ResetTo(n - (i < 0 ? 0 : i < n ? i : n));
}

bool ListIterator<void*>::AtEnd() const
{
    return !list_ || position_ == list_->count_;
}

ListLink<void*>* ListIterator<void*>::NextLink()
{
    if (AtEnd())
        return nullptr;
    Link* link = before_->next;
    before_ = link;
    ++position_;
    return link;
}

ListLink<void*>* ListIterator<void*>::PrevLink()
{
    if (position_ == 0)
        return nullptr;
    Link* link = before_;
    // From position 1 this leads round from the first link to last_, which is what position 0
    // requires.
    before_ = link->prev;
    --position_;
    return link;
}

void* ListIterator<void*>::Next()
{
    Link* link = NextLink();
    return link ? link->value : nullptr;
}

void* ListIterator<void*>::Prev()
{
    Link* link = PrevLink();
    return link ? link->value : nullptr;
}

void** ListIterator<void*>::PeekNextAddress() const
{
    return AtEnd() ? nullptr : &before_->next->value;
}

void** ListIterator<void*>::PeekPrevAddress() const
{
    return position_ == 0 ? nullptr : &before_->value;
}

int ListIterator<void*>::PeekNext(void*& value) const
{
    void** word = PeekNextAddress();
    if (!word)
        return 0;
    value = *word;
    return 1;
}

int ListIterator<void*>::PeekPrev(void*& value) const
{
    void** word = PeekPrevAddress();
    if (!word)
        return 0;
    value = *word;
    return 1;
}

// Stops in front of the match, so Next returns it and a repeated call finds the same element
// again. Without a match the iterator stays put.
int ListIterator<void*>::FindNext(void* value)
{
    if (!list_)
        return 0;
    int32_t n = list_->count_;
    Link* link = before_;
    for (int32_t p = position_; p < n; ++p) {
        Link* candidate = link->next;
        if (candidate->value == value) {
            position_ = p;
            before_ = link;
            return 1;
        }
        link = candidate;
    }
    return 0;
}

// Stops just behind the match, so that Prev returns it.
int ListIterator<void*>::FindPrev(void* value)
{
    Link* link = before_;
    for (int32_t p = position_; p > 0; --p) {
        if (link->value == value) {
            position_ = p;
            before_ = link;
            return 1;
        }
        link = link->prev;
    }
    return 0;
}

// Needs an attached iterator. This one moves past the new link while others in the same gap stay:
// with A B and two iterators at 1, this one goes to 2 and the other keeps 1. InsertNextLink does
// the reverse.
void ListIterator<void*>::InsertPrevLink(Link* link)
{
    list_->InsertAt(position_, before_, link, this, true, false);
}

void ListIterator<void*>::InsertNextLink(Link* link)
{
    list_->InsertAt(position_, before_, link, this, false, true);
}

ListLink<void*>* ListIterator<void*>::UnlinkPrev()
{
    if (position_ == 0)
        return nullptr;
    // UnlinkAt also steps this iterator back, as its position is greater than the index removed.
    return list_->UnlinkAt(position_ - 1, before_);
}

ListLink<void*>* ListIterator<void*>::UnlinkNext()
{
    if (AtEnd())
        return nullptr;
    return list_->UnlinkAt(position_, before_->next);
}

int ListIterator<void*>::RemovePrev()
{
    Link* link = UnlinkPrev();
    if (!link)
        return 0;
    delete link;
    return 1;
}

int ListIterator<void*>::RemoveNext()
{
    Link* link = UnlinkNext();
    if (!link)
        return 0;
    delete link;
    return 1;
}

int ListIterator<void*>::RemovePrev(void*& value)
{
    Link* link = UnlinkPrev();
    if (!link)
        return 0;
    value = link->value;
    delete link;
    return 1;
}

int ListIterator<void*>::RemoveNext(void*& value)
{
    Link* link = UnlinkNext();
    if (!link)
        return 0;
    value = link->value;
    delete link;
    return 1;
}
