/*
 * Runs the list and its iterators against independent models and hand-worked cases. The random
 * test applies each operation to the list and to a std::list, works out by plain arithmetic where
 * each open iterator should stand, and compares the two after the step. The other tests each pin
 * down a few rules: removal during a loop, the ends of the list, copying and assignment, sorting,
 * and reuse of links. Most elements are small integers cast to pointers, so they need no storage
 * and can be compared by value. The generators have fixed seeds, so a failure comes back at the
 * same run and step.
 */
#include "List.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <memory>
#include <random>
#include <vector>

#include "Pool.h"

namespace {

// The result is a list element and not an address: the tests only compare it or turn it back into
// a number with V.
void* W(intptr_t v)
{
    return reinterpret_cast<void*>(v);
}

intptr_t V(void* w)
{
    return reinterpret_cast<intptr_t>(w);
}

// Reads through an iterator of its own, so the positions of the list's cursor and of the other
// open iterators stay as they are.
std::vector<intptr_t> Values(List<void*>& list)
{
    std::vector<intptr_t> out;
    ListIterator<void*> it(list);
    while (!it.AtEnd())
        out.push_back(V(it.Next()));
    return out;
}

// A less-than and not a three-way comparison: 3 against 5 gives 1, while 5 against 3 and 3 against
// 3 both give 0. The arguments point at the elements, hence the extra dereference.
int ByValue(void* const* a, void* const* b)
{
    return V(*a) < V(*b);
}

// Ignores the last two digits, so 305 and 317 both count as 3 and tie. Such ties are what lets a
// test see whether the sort keeps their order.
int ByHundreds(void* const* a, void* const* b)
{
    return V(*a) / 100 < V(*b) / 100;
}

// An iterator under test with the position it must have by the fix-up rules.
struct Tracked {
    // Points to the list's own cursor in the first entry and to the iterator held by owned in the
    // others.
    ListIterator<void*>* it;
    // Null for the cursor, which belongs to the list. The others live on the heap, so their
    // addresses hold when the vector grows or closes a gap.
    std::unique_ptr<ListIterator<void*>> owned;
    // The number of elements before the iterator, from 0 to the length. At position p the next
    // element has index p and the previous one p - 1.
    int32_t expected;
};

} // namespace

// Random insertions, removals and moves through the list and through many
// registered iterators, mirrored on std::list; after every step each iterator
// must stand where the fix-up rules put it, between the right elements.
TEST(ListTest, IteratorsFollowEveryChangeInRandomRuns)
{
    std::mt19937 random(3);
    for (int run = 0; run < 20; ++run) {
        List<void*> list;
        std::list<intptr_t> mirror;
        // Declared after the list, so the iterators are destroyed while the list still exists.
        std::vector<Tracked> its;
        // The cursor takes index 0 and keeps it, because case 12 erases only from index 1 on.
        its.push_back({&list.Cursor(), nullptr, 0});
        // Goes up with each insertion, so a value names one element and a search has at most one
        // hit. Starting at 1 keeps null free to mean that nothing was there.
        intptr_t nextValue = 1;
        auto shift = [&](auto rule) {
            for (Tracked& t : its)
                t.expected = rule(t.expected);
        };
        // A position equal to the size gives end(), which insert accepts but which must not be
        // dereferenced.
        auto at = [&](int32_t p) { return std::next(mirror.begin(), p); };

        for (int step = 0; step < 1500; ++step) {
            // The length before the operation; the rules below are written in terms of it, and it
            // is read again only after the switch.
            int32_t n = int32_t(mirror.size());
            Tracked& t = its[random() % its.size()];
            int32_t a = t.expected;
            int op = int(random() % 16);
            switch (op) {
            case 0: {
                // No position changes, not even at the end: an iterator at n now has the new
                // element in front of it instead of nothing.
                list.Append(W(nextValue));
                mirror.push_back(nextValue++);
                break;
            }
            case 1: {
                list.Prepend(new ListLink<void*>(W(nextValue)));
                mirror.push_front(nextValue++);
                // An iterator at 0 moves too, so it ends up behind the new first element and does
                // not visit it.
                shift([](int32_t p) { return p + 1; });
                break;
            }
            case 2: {
                void* got = list.TakeFirst();
                if (n == 0) {
                    EXPECT_EQ(got, nullptr);
                    break;
                }
                EXPECT_EQ(V(got), mirror.front());
                mirror.pop_front();
                // An iterator already at the start has lost its next element, not a previous one,
                // and stays at 0.
                shift([](int32_t p) { return p > 0 ? p - 1 : 0; });
                break;
            }
            case 3: {
                // The unlinked link passes to the caller, who reads its value and then has to
                // delete it.
                ListLink<void*>* link = list.UnlinkLast();
                if (n == 0) {
                    EXPECT_EQ(link, nullptr);
                    break;
                }
                EXPECT_EQ(V(link->value), mirror.back());
                delete link;
                mirror.pop_back();
                // Here n still counts the removed element, so only an iterator at the very end
                // moves. With n = 5, position 5 becomes 4 and position 4 stays.
                shift([n](int32_t p) { return p > n - 1 ? p - 1 : p; });
                break;
            }
            case 4: {
                t.it->InsertPrev(W(nextValue));
                mirror.insert(at(a), nextValue++);
                // The new element goes behind the iterator that inserts it but in front of others
                // at the same place. With a = 2, t moves to 3 while another iterator at 2 stays at
                // 2.
                for (Tracked& q : its)
                    if (&q == &t || q.expected > a)
                        ++q.expected;
                break;
            }
            case 5: {
                t.it->InsertNext(W(nextValue));
                mirror.insert(at(a), nextValue++);
                // The mirror image of InsertPrev: t stays and has the new element next, while
                // others at the same position are pushed past it. With a = 2, t stays at 2 and
                // another iterator at 2 goes to 3.
                for (Tracked& q : its)
                    if (&q != &t && q.expected >= a)
                        ++q.expected;
                break;
            }
            case 6: {
                void* got = nullptr;
                int removed = t.it->RemovePrev(got);
                EXPECT_EQ(removed, a > 0 ? 1 : 0);
                if (!removed)
                    break;
                EXPECT_EQ(V(got), *at(a - 1));
                mirror.erase(at(a - 1));
                // The element at a - 1 is gone, so t itself and everything at or beyond it moves
                // down by one. With a = 3, position 3 becomes 2 and position 2 stays.
                shift([a](int32_t p) { return p >= a ? p - 1 : p; });
                break;
            }
            case 7: {
                void* got = nullptr;
                int removed = t.it->RemoveNext(got);
                EXPECT_EQ(removed, a < n ? 1 : 0);
                if (!removed)
                    break;
                EXPECT_EQ(V(got), *at(a));
                mirror.erase(at(a));
                // The element at a is gone, so iterators standing at a, t among them, keep their
                // position and merely get a new next element.
                shift([a](int32_t p) { return p > a ? p - 1 : p; });
                break;
            }
            case 8: {
                // Steps over the element as Next does but answers its link, which stays in the
                // list. At the end it answers null and does not move.
                ListLink<void*>* link = t.it->NextLink();
                EXPECT_EQ(link != nullptr, a < n);
                if (link) {
                    EXPECT_EQ(V(link->value), *at(a));
                    ++t.expected;
                }
                break;
            }
            case 9: {
                ListLink<void*>* link = t.it->PrevLink();
                EXPECT_EQ(link != nullptr, a > 0);
                if (link) {
                    EXPECT_EQ(V(link->value), *at(a - 1));
                    --t.expected;
                }
                break;
            }
            case 10: {
                // Runs from -1 to n + 1, one beyond each bound, to cover the clamping. With n = 4,
                // ResetTo(-1) gives 0 and ResetTo(5) gives 4, while ResetFromEnd(1) gives 3.
                int32_t i = int32_t(random() % (n + 3)) - 1;
                if (random() % 2) {
                    t.it->ResetTo(i);
                    t.expected = std::clamp(i, 0, n);
                } else {
                    t.it->ResetFromEnd(i);
                    t.expected = n - std::clamp(i, 0, n);
                }
                break;
            }
            case 11: {
                // The values 0 and nextValue are not in the list, and neither are values removed
                // earlier, so searches miss as well as hit.
                intptr_t wanted = random() % (nextValue + 1);
                auto from = at(a);
                if (random() % 2) {
                    // The forward search begins with the next element and stops in front of the
                    // hit, so a hit at index a leaves the position unchanged.
                    auto hit = std::find(from, mirror.end(), wanted);
                    EXPECT_EQ(t.it->FindNext(W(wanted)), hit != mirror.end() ? 1 : 0);
                    if (hit != mirror.end())
                        t.expected = int32_t(std::distance(mirror.begin(), hit));
                } else {
                    // A reverse iterator made from position a starts at element a - 1. Its base()
                    // lies one past the hit, which is where FindPrev must stop: a hit at index 2
                    // gives position 3.
                    auto hit = std::find(std::make_reverse_iterator(from), mirror.rend(), wanted);
                    EXPECT_EQ(t.it->FindPrev(W(wanted)), hit != mirror.rend() ? 1 : 0);
                    if (hit != mirror.rend())
                        t.expected = int32_t(std::distance(mirror.begin(), hit.base()));
                }
                break;
            }
            case 12: {
                if (its.size() < 8) {
                    // The raw pointer is taken before the move empties copy. Adding the entry may
                    // reallocate the vector and leave t dangling, so t is not used after it.
                    auto copy = std::make_unique<ListIterator<void*>>(*t.it);
                    ListIterator<void*>* raw = copy.get();
                    its.push_back({raw, std::move(copy), a});
                } else {
                    // With eight entries this picks an index from 1 to 7, which spares the cursor.
                    // Erasing the entry also destroys the iterator, so its removal from the list
                    // is covered too.
                    its.erase(its.begin() + 1 + random() % (its.size() - 1));
                }
                break;
            }
            case 13: {
                if (random() % 4 == 0) {
                    list.Sort(ByValue);
                    mirror.sort();
                    // Sorting puts iterators back to the start, but a list of fewer than two
                    // elements is left as it is, positions included.
                    if (n >= 2)
                        shift([](int32_t) { return 0; });
                }
                break;
            }
            case 14: {
                // May equal n, one past the last index, for which At must answer null.
                int32_t i = int32_t(random() % (n + 1));
                void** word = list.At(i);
                EXPECT_EQ(word != nullptr, i < n);
                if (word) {
                    EXPECT_EQ(V(*word), *at(i));
                }
                break;
            }
            case 15: {
                // Rare on purpose: if the list were emptied often, it would hardly grow and most
                // steps would run on a few elements.
                if (random() % 40 == 0) {
                    list.MakeEmpty();
                    mirror.clear();
                    shift([](int32_t) { return 0; });
                }
                break;
            }
            }
            n = int32_t(mirror.size());
            // The lengths must agree before positions are used as indexes into the mirror. ASSERT
            // ends the test, since later steps would build on a wrong state.
            ASSERT_EQ(list.Length(), n) << "step " << step;
            for (size_t k = 0; k < its.size(); ++k) {
                Tracked& q = its[k];
                ASSERT_EQ(q.it->Position(), q.expected)
                    << "run " << run << " step " << step << " op " << op << " iterator " << k;
                void* word = nullptr;
                ASSERT_EQ(q.it->PeekNext(word), q.expected < n ? 1 : 0);
                if (q.expected < n) {
                    ASSERT_EQ(V(word), *at(q.expected));
                }
                ASSERT_EQ(q.it->PeekPrev(word), q.expected > 0 ? 1 : 0);
                if (q.expected > 0) {
                    ASSERT_EQ(V(word), *at(q.expected - 1));
                }
                ASSERT_EQ(q.it->AtEnd(), q.expected == n);
            }
        }
        EXPECT_EQ(Values(list), std::vector<intptr_t>(mirror.begin(), mirror.end()));
        if (!mirror.empty()) {
            EXPECT_EQ(V(list.First()), mirror.front());
            EXPECT_EQ(V(list.Last()), mirror.back());
        }
    }
}

// A loop that removes what it visits, with a second iterator open further on.
TEST(ListTest, RemovingDuringIteration)
{
    List<void*> list;
    for (intptr_t v = 1; v <= 10; ++v)
        list.Append(W(v));
    ListIterator<void*> ahead(list);
    ahead.ResetTo(5);
    ListIterator<void*> loop(list);
    std::vector<intptr_t> seen;
    while (!loop.AtEnd()) {
        intptr_t v = V(loop.Next());
        seen.push_back(v);
        // Takes out the element Next has just stepped over. After 2 is read the loop stands at
        // position 2; the removal puts it at 1, still in front of 3, so nothing is skipped.
        if (v % 2 == 0)
            loop.RemovePrev();
    }
    EXPECT_EQ(seen, (std::vector<intptr_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Values(list), (std::vector<intptr_t>{1, 3, 5, 7, 9}));
    // ahead stood between 5 and 6; 2 and 4 went before it.
    EXPECT_EQ(ahead.Position(), 3);
    // The element 6 went as well, but it stood after this iterator, so its removal left the
    // position at 3 and made 7 the next element.
    void* next = nullptr;
    ASSERT_EQ(ahead.PeekNext(next), 1);
    EXPECT_EQ(V(next), 7);
}

TEST(ListTest, EdgeCasesOfTheFixUps)
{
    // Removing the element after one iterator while another stands behind it.
    List<void*> list(W(1), W(2), W(3));
    ListIterator<void*> first(list), second(list);
    first.ResetTo(1);
    second.ResetTo(2);
    // Takes out 2, which lies between the two iterators, so second drops from 2 to 1 and both now
    // stand in front of 3.
    EXPECT_EQ(first.RemoveNext(), 1);
    EXPECT_EQ(second.Position(), 1);
    EXPECT_EQ(V(second.Next()), 3);

    // Appending with an iterator at the end, and one at the start.
    List<void*> two(W(1), W(2));
    ListIterator<void*> end(two), start(two);
    end.ResetTo(2);
    ASSERT_TRUE(end.AtEnd());
    two.Append(W(3));
    EXPECT_FALSE(end.AtEnd());
    EXPECT_EQ(V(end.Next()), 3);
    // Unlike PeekPrev, the unchecked form does not stop at the start: the list is a circle, so
    // before the first element comes the last.
    EXPECT_EQ(V(start.PeekPrevUnchecked()), 3);
    EXPECT_EQ(V(start.Next()), 1);

    // Prepending to an empty list with two iterators.
    List<void*> empty;
    ListIterator<void*> x(empty), y(empty);
    empty.Prepend(new ListLink<void*>(W(9)));
    // In an empty list the start is also the end. Prepend puts the link in front of the iterators,
    // so they finish behind it; Append would have left them at 0.
    EXPECT_EQ(x.Position(), 1);
    EXPECT_EQ(y.Position(), 1);
    EXPECT_TRUE(x.AtEnd());

    // A failed search leaves the iterator where it was.
    ListIterator<void*> search(list);
    search.ResetTo(1);
    EXPECT_EQ(search.FindNext(W(42)), 0);
    EXPECT_EQ(search.FindPrev(W(42)), 0);
    EXPECT_EQ(search.Position(), 1);
    // The iterator already stands just behind 1, so this search succeeds without moving it.
    EXPECT_EQ(search.FindPrev(W(1)), 1);
    EXPECT_EQ(search.Position(), 1);

    // Iterators outliving their list are detached.
    auto doomed = std::make_unique<List<void*>>(W(1), W(2));
    ListIterator<void*> orphan(*doomed);
    orphan.ResetTo(1);
    ListIterator<void*> orphanCopy(orphan);
    doomed.reset();
    EXPECT_EQ(orphan.GetList(), nullptr);
    // A detached iterator reports position 0 and being at the end, so a loop tested with AtEnd
    // stops instead of touching freed links.
    EXPECT_EQ(orphan.Position(), 0);
    EXPECT_TRUE(orphan.AtEnd());
    EXPECT_EQ(orphanCopy.GetList(), nullptr);
}

TEST(ListTest, CopiesComparisonsAndAssignment)
{
    List<void*> a(W(1), W(2), W(3), W(4));
    a.Reset(2);
    List<void*> copy(a);
    EXPECT_TRUE(copy == a);
    // The copy takes over the cursor position along with the elements, so its next element is 3
    // and not 1.
    EXPECT_EQ(copy.Cursor().Position(), 2);
    EXPECT_EQ(V(copy.Next()), 3);
    List<void*> more(a, W(5));
    EXPECT_EQ(Values(more), (std::vector<intptr_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(more != a);
    List<void*> both(a, more);
    EXPECT_EQ(both.Length(), 9);
    EXPECT_TRUE(List<void*>() == List<void*>());
    EXPECT_FALSE(List<void*>(W(1), W(2)) == List<void*>(W(2), W(1)));

    ListIterator<void*> open(more);
    open.ResetTo(3);
    more = a;
    // Assignment replaces the elements but keeps the iterators open on the target. They go back to
    // the start and read the new contents from there.
    EXPECT_EQ(open.Position(), 0);
    EXPECT_TRUE(more == a);
    EXPECT_EQ(V(open.Next()), 1);
    // Appending a list to itself has to stop at the old length: four elements become eight, not an
    // endless run.
    more.AppendAll(more);
    EXPECT_EQ(Values(more), (std::vector<intptr_t>{1, 2, 3, 4, 1, 2, 3, 4}));

    ListIterator<void*> moved(a);
    // Assignment takes the iterator from the list it was on to the other one, so the Prepend to
    // more below moves it from 1 to 2.
    moved = open;
    EXPECT_EQ(moved.GetList(), &more);
    EXPECT_EQ(moved.Position(), 1);
    more.Prepend(new ListLink<void*>(W(0)));
    EXPECT_EQ(moved.Position(), 2);

    // A list's own cursor takes positions only from its own list.
    more.Cursor() = moved;
    EXPECT_EQ(more.Cursor().Position(), 2);
    // An iterator of another list is ignored: the cursor stays on its own list and keeps position
    // 2.
    more.Cursor() = ListIterator<void*>(a);
    EXPECT_EQ(more.Cursor().GetList(), &more);
    EXPECT_EQ(more.Cursor().Position(), 2);
    a.Append(W(7));
    more.Append(W(8));
    EXPECT_EQ(V(more.Last()), 8);
}

TEST(ListTest, SortIsStable)
{
    std::mt19937 random(5);
    // Covers the lists too short to sort, odd lengths, and lengths at and just past a power of
    // two.
    for (int n : {0, 1, 2, 3, 7, 64, 65, 1000}) {
        List<void*> list;
        std::vector<intptr_t> expected;
        for (int i = 0; i < n; ++i) {
            // The hundreds are the sort key and the last two digits record the order of arrival. A
            // draw of 3 at i = 7 gives 307, which must stay before a 312 added later.
            intptr_t v = intptr_t(random() % 20) * 100 + i % 100;
            list.Append(W(v));
            expected.push_back(v);
        }
        ListIterator<void*> open(list);
        open.ResetTo(n / 2);
        list.Sort(ByHundreds);
        std::stable_sort(expected.begin(), expected.end(), [](intptr_t a, intptr_t b) { return a / 100 < b / 100; });
        EXPECT_EQ(Values(list), expected) << n;
        EXPECT_EQ(open.Position(), 0);
        // The circle is closed both ways.
        ListIterator<void*> back(list);
        std::vector<intptr_t> reversed;
        // Reads from the end through the backward links. The comparison above used the forward
        // links only, so a sort that repaired just one direction would pass it.
        back.ResetTo(n);
        while (!back.AtStart())
            reversed.push_back(V(back.Prev()));
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(reversed, expected) << n;
    }
}

TEST(ListTest, TypedListsAndTheLinkPool)
{
    int a = 1, b = 2, c = 3;
    List<int*> list(&a, &b);
    // The list is now a, b, c, and the next line makes it c, a, b, c; the same pointer may stand
    // in a list twice.
    list.Append(&c);
    list.Prepend(&c);
    EXPECT_EQ(list.First(), &c);
    EXPECT_EQ(*list.At(1), &a);
    ListIterator<int*> it(list);
    EXPECT_EQ(it.FindNext(&b), 1);
    int* removed = nullptr;
    EXPECT_EQ(it.RemoveNext(removed), 1);
    EXPECT_EQ(removed, &b);
    EXPECT_EQ(list.Length(), 3);
    // Calls such as PeekNext on the list itself go through its cursor, so that is set to the start
    // first.
    list.Reset(0);
    int* value = nullptr;
    EXPECT_EQ(list.PeekNext(value), 1);
    EXPECT_EQ(value, &c);
    EXPECT_TRUE(list.NotEmpty());
    EXPECT_EQ(list.TakeLast(), &c);
    EXPECT_EQ(list.TakeFirst(), &c);
    EXPECT_EQ(list.TakeFirst(), &a);
    EXPECT_FALSE(list.NotEmpty());

    Pool* pool = ListLink<void*>::LinkPool();
    ASSERT_NE(pool, nullptr);
    // Integer division rounds the size up to a multiple of 4: 24 stays 24, while 10 would become
    // 12.
    EXPECT_EQ(pool->ElementSize(), int32_t((sizeof(ListLink<void*>) + 3) / 4 * 4));
    // A removed link is the next one handed out.
    List<void*> reuse(W(1));
    ListLink<void*>* link = reuse.UnlinkFirst();
    // Gives the link back to the pool. No other link may be made or deleted before the Append, and
    // from here on link serves only as an address to compare.
    delete link;
    reuse.Append(W(2));
    EXPECT_EQ(reuse.Head(), link);
}
