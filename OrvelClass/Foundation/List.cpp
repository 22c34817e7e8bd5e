/*
 * Keeps untyped pointers in a circular doubly linked list that stores just its last link, so both
 * ends are one step away. Positions are gaps between elements, numbered 0 to count_. The list's
 * own cursor and the registered iterators form one chain. InsertAt and UnlinkAt walk that chain to
 * correct positions after a single change, while clearing, assigning and sorting rework the links
 * in bulk and then call ResetIterators.
 */
#include "List.h"

List<void*>::List() : cursor_(*this, Iterator::OwnCursor{})
{
    EnsureLinkPool();
}

List<void*>::List(void* a) : List()
{
    Append(a);
}

List<void*>::List(void* a, void* b) : List()
{
    Append(a);
    Append(b);
}

List<void*>::List(void* a, void* b, void* c) : List()
{
    Append(a);
    Append(b);
    Append(c);
}

List<void*>::List(void* a, void* b, void* c, void* d) : List()
{
    Append(a);
    Append(b);
    Append(c);
    Append(d);
}

List<void*>::List(const List& other) : List()
{
    CloneLinksOf(other);
    cursor_.ResetTo(other.cursor_.position_);
}

List<void*>::List(const List& other, void* value) : List()
{
    CloneLinksOf(other);
    Append(value);
}

List<void*>::List(const List& first, const List& second) : List()
{
    CloneLinksOf(first);
    CloneLinksOf(second);
}

List<void*>::~List()
{
    DeleteLinks();
    for (Iterator* q = cursor_.nextIterator_; q;) {
        // Detach clears nextIterator_, so the next one is read first. An iterator that outlives
        // the list is left with a null list_ and reports AtEnd.
        Iterator* next = q->nextIterator_;
        q->Detach();
        q = next;
    }
    cursor_.Detach();
}

// Leaves position_ and before_ of the iterators stale, so a caller that keeps using the list must
// reset them afterwards.
void List<void*>::DeleteLinks()
{
    if (!last_)
        return;
    Link* link = last_->next;
    last_->next = nullptr;
    while (link) {
        Link* next = link->next;
        delete link;
        link = next;
    }
    last_ = nullptr;
    count_ = 0;
}

void List<void*>::CloneLinksOf(const List& other)
{
    Link* link = other.Head();
    // other.count_ is read afresh on each turn, so other must not be this list: every append would
    // raise the limit and the loop would not end.
    for (int32_t i = 0; i < other.count_; ++i, link = link->next)
        AppendLink(link->Clone());
}

void List<void*>::MakeEmpty()
{
    DeleteLinks();
    ResetIterators();
}

List<void*>& List<void*>::operator=(const List& other)
{
    if (this != &other) {
        DeleteLinks();
        CloneLinksOf(other);
        ResetIterators();
    }
    return *this;
}

bool List<void*>::operator==(const List& other) const
{
    if (this == &other)
        return true;
    if (count_ != other.count_)
        return false;
    Link* a = Head();
    Link* b = other.Head();
    for (int32_t i = 0; i < count_; ++i, a = a->next, b = b->next)
        if (!a->Equals(*b))
            return false;
    return true;
}

// Walks from the nearer end: with 10 elements, index 2 takes two steps from the first link and
// index 7 two steps back from the last.
ListLink<void*>* List<void*>::LinkAt(int32_t i) const
{
    if (i < 0 || i >= count_)
        return nullptr;
    Link* link;
    if (i < count_ / 2) {
        link = last_->next;
        for (int32_t k = 0; k < i; ++k)
            link = link->next;
    } else {
        link = last_;
        for (int32_t k = count_ - 1; k > i; --k)
            link = link->prev;
    }
    return link;
}

void** List<void*>::At(int32_t i) const
{
    Link* link = LinkAt(i);
    return link ? &link->value : nullptr;
}

// Puts link into gap k; prev is the link before that gap, or last_ for gap 0. Iterators beyond k
// shift by one. For those exactly at k, actingMoves (for the acting iterator) or othersMove (for
// the rest) decides whether they step past the new link. With A B and k = 1, an iterator at 1 goes
// to 2 if it moves and otherwise has the new link ahead.
void List<void*>::InsertAt(int32_t k, Link* prev, Link* link, Iterator* acting, bool actingMoves, bool othersMove)
{
    if (!last_) {
        link->next = link->prev = link;
        last_ = link;
    } else {
        link->prev = prev;
        link->next = prev->next;
        prev->next->prev = link;
        prev->next = link;
        // Gaps 0 and count_ both lie between the last and the first link, so only k tells whether
        // the new link becomes the last. The test needs the count from before the insertion.
        if (k == count_)
            last_ = link;
    }
    ++count_;
    auto fix = [&](Iterator* q) {
        bool moves = q == acting ? actingMoves : othersMove;
        if (q->position_ > k) {
            ++q->position_;
        } else if (q->position_ == k && moves) {
            q->position_ = k + 1;
            q->before_ = link;
        }
        if (q->position_ == 0)
            q->before_ = last_;
    };
    fix(&cursor_);
    for (Iterator* q = cursor_.nextIterator_; q; q = q->nextIterator_)
        fix(q);
}

ListLink<void*>* List<void*>::UnlinkAt(int32_t k, Link* link)
{
    if (count_ == 1) {
        last_ = nullptr;
        count_ = 0;
        for (Iterator* q = &cursor_; q; q = q->nextIterator_) {
            q->position_ = 0;
            q->before_ = nullptr;
        }
    } else {
        Link* prev = link->prev;
        prev->next = link->next;
        link->next->prev = prev;
        if (link == last_)
            last_ = prev;
        --count_;
        auto fix = [&](Iterator* q) {
            if (q->position_ > k)
                --q->position_;
            // Catches the iterator just after the link, and also those at gap 0 when the last link
            // goes, since their before_ is last_.
            if (q->before_ == link)
                q->before_ = prev;
        };
        fix(&cursor_);
        for (Iterator* q = cursor_.nextIterator_; q; q = q->nextIterator_)
            fix(q);
    }
    link->next = link->prev = nullptr;
    return link;
}

void List<void*>::AppendLink(Link* link)
{
    InsertAt(count_, last_, link, nullptr, false, false);
}

void List<void*>::Prepend(Link* link)
{
    // Iterators at 0 move past the new link, so they still stand before the same element.
    InsertAt(0, last_, link, nullptr, false, true);
}

void List<void*>::AppendAll(const List& other)
{
    if (this == &other) {
        List copy(other);
        AppendAll(copy);
        return;
    }
    CloneLinksOf(other);
}

ListLink<void*>* List<void*>::UnlinkFirst()
{
    return last_ ? UnlinkAt(0, last_->next) : nullptr;
}

ListLink<void*>* List<void*>::UnlinkLast()
{
    return last_ ? UnlinkAt(count_ - 1, last_) : nullptr;
}

void* List<void*>::TakeFirst()
{
    Link* link = UnlinkFirst();
    if (!link)
        return nullptr;
    void* value = link->value;
    delete link;
    return value;
}

void* List<void*>::TakeLast()
{
    Link* link = UnlinkLast();
    if (!link)
        return nullptr;
    void* value = link->value;
    delete link;
    return value;
}

void List<void*>::ResetIterators()
{
    for (Iterator* q = &cursor_; q; q = q->nextIterator_) {
        q->position_ = 0;
        q->before_ = last_;
    }
}

namespace {

using Link = ListLink<void*>;

// Merges two runs chained through their next links; `earlier` holds the
// elements that stood first and gives way only to an element that is to
// stand before its own, so equal elements keep their order.
Link* Merge(Link* earlier, Link* later, List<void*>::Before before)
{
    Link head(nullptr);
    Link* tail = &head;
    while (earlier && later) {
        if (before(&later->value, &earlier->value)) {
            tail->next = later;
            later = later->next;
        } else {
            tail->next = earlier;
            earlier = earlier->next;
        }
        tail = tail->next;
    }
    tail->next = earlier ? earlier : later;
    return head.next;
}

} // namespace

// Needs at least one link, which Sort ensures. bins[i] is empty or holds a sorted run of 2^i
// links, and the bins fill like a binary counter: five links end as a run of 1 in bins[0] and a
// run of 4 in bins[2]. Thirty-two bins are enough for an int32_t count.
void List<void*>::MergeSort(Before before)
{
    Link* chain = last_->next;
    last_->next = nullptr;
    Link* bins[32] = {};
    int used = 0;
    while (chain) {
        Link* carry = chain;
        chain = chain->next;
        carry->next = nullptr;
        int i = 0;
        for (; i < used && bins[i]; ++i) {
            carry = Merge(bins[i], carry, before);
            bins[i] = nullptr;
        }
        bins[i] = carry;
        if (i == used)
            ++used;
    }
    Link* run = nullptr;
    // Higher bins hold elements that stood earlier, so each bin is passed to Merge as the earlier
    // run to keep equal elements in order.
    for (int i = 0; i < used; ++i)
        if (bins[i])
            run = run ? Merge(bins[i], run, before) : bins[i];
    // Rebuild the previous links and close the circle.
    Link* prev = nullptr;
    Link* first = run;
    for (Link* link = run; link; link = link->next) {
        link->prev = prev;
        prev = link;
    }
    first->prev = prev;
    prev->next = first;
    last_ = prev;
}

void List<void*>::Sort(Before before)
{
    if (count_ >= 2) {
        MergeSort(before);
        ResetIterators();
    }
}
