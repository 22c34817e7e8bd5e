/*
 * Checks the ordered map both by its answers, against std::map, and by the shape of its tree.
 * While an iterator is open, a removal only marks the entry, and the node stays in the tree until
 * the last iterator closes; the tests therefore count live and marked nodes apart. CheckTree walks
 * the tree in key order and can run after any change. In the random test each open iterator is
 * paired with the key it stands on, and its next key is worked out from the std::map. The later
 * tests fix single rules with small maps.
 */
#include "Map.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Std(const String& s)
{
    return std::string(s.Data(), size_t(s.Length()));
}

// Marked nodes still take part in the order and balance of the tree but are not in the map's
// Count.
struct TreeFacts {
    int32_t live = 0;
    int32_t marked = 0;
};

// Checks parent links, AVL balances and key order below node; answers the
// height.
template <class K, class V>
int CheckSubtree(const MapNodeBase* node, const MapNodeBase* parent, TreeFacts& facts, const MapNodeBase*& previous,
                 const Map<K, V>& map)
{
    // An empty subtree has height 0, so a leaf has height 1 and balance 0.
    if (!node)
        return 0;
    EXPECT_EQ(node->parent, parent);
    int hl = CheckSubtree(node->left, node, facts, previous, map);
    // The walk goes left, node, right, and previous is shared by the whole recursion, so each key
    // is compared with the one just before it in order. Comparing with the children alone would
    // miss a key misplaced deeper down. The test is strict, so duplicates fail too.
    if (previous) {
        MapKeyLess<K> less;
        EXPECT_TRUE(less(Map<K, V>::EntryOf(const_cast<MapNodeBase*>(previous))->key,
                         Map<K, V>::EntryOf(const_cast<MapNodeBase*>(node))->key));
    }
    previous = node;
    (node->removed ? facts.marked : facts.live)++;
    int hr = CheckSubtree(node->right, node, facts, previous, map);
    // The balance is the right height minus the left: heights 1 on the left and 2 on the right
    // must be stored as 1.
    EXPECT_EQ(node->balance, hr - hl);
    EXPECT_LE(hr - hl, 1);
    EXPECT_GE(hr - hl, -1);
    return 1 + (hl > hr ? hl : hr);
}

// Returns the counts so that a test can also say how many marked nodes it expects while iterators
// are open.
template <class K, class V>
TreeFacts CheckTree(const Map<K, V>& map)
{
    TreeFacts facts;
    const MapNodeBase* previous = nullptr;
    CheckSubtree(map.Root(), nullptr, facts, previous, map);
    EXPECT_EQ(facts.live, map.Count());
    if (map.OpenIterators() == 0) {
        EXPECT_EQ(facts.marked, 0);
    }
    return facts;
}

String Key(std::mt19937& random)
{
    // Few distinct keys, so that lookups hit; some with bytes above 127.
    static const char* const alphabet = "ab\x80\xff";
    String key;
    // From 0 to 3 leading characters, so about a quarter of the keys are a bare number from 0 to
    // 39 and come up again and again.
    int n = int(random() % 4);
    for (int i = 0; i < n; ++i)
        key += alphabet[random() % 4];
    key.Append(IntToString(int32_t(random() % 40)));
    return key;
}

struct Open {
    // Held by pointer, so the iterator stays at one address while the vector grows or erases.
    std::unique_ptr<Map<String, int32_t>::Iterator> it;
    // May name a key that the mirror no longer has, because an iterator stays on an entry after
    // its removal.
    std::optional<std::string> at; // current key, none when no current entry
};

} // namespace

// Random insertions, lookups, removals through the map and through iterators,
// with iterators opened and closed at random, mirrored on std::map (whose
// string order is the unsigned byte order); the tree is checked after every
// step.
TEST(MapTest, MatchesStdMapInRandomRunsWithIteratorsOpen)
{
    std::mt19937 random(17);
    for (int run = 0; run < 10; ++run) {
        Map<String, int32_t> map;
        std::map<std::string, int32_t> mirror;
        std::vector<Open> open;
        // upper_bound finds the first greater key even when the current one has been erased from
        // the mirror, as an iterator must when it leaves a marked entry. From no entry the step
        // goes to the first key.
        auto after = [&](const std::optional<std::string>& at) -> std::optional<std::string> {
            auto i = at ? mirror.upper_bound(*at) : mirror.begin();
            return i == mirror.end() ? std::nullopt : std::optional<std::string>(i->first);
        };
        // The key before the lower bound is the greatest smaller one, present or not. From no
        // entry the step goes to the last key.
        auto before = [&](const std::optional<std::string>& at) -> std::optional<std::string> {
            auto i = at ? mirror.lower_bound(*at) : mirror.end();
            return i == mirror.begin() ? std::nullopt : std::optional<std::string>(std::prev(i)->first);
        };

        for (int step = 0; step < 3000; ++step) {
            String key = Key(random);
            std::string k = Std(key);
            switch (random() % 9) {
            case 0:
            case 1: {
                int32_t value = int32_t(random() % 1000);
                map[key] = value;
                mirror[k] = value;
                break;
            }
            case 2: {
                // Read before the mirror is touched, since indexing std::map adds the key. The
                // line after the check does just that, to match the entry that map[key] has added
                // with value 0.
                bool present = mirror.count(k) != 0;
                EXPECT_EQ(map[key], present ? mirror[k] : 0);
                mirror[k];
                break;
            }
            case 3:
            case 4: {
                EXPECT_EQ(map.Remove(key), int(mirror.erase(k)));
                break;
            }
            case 5: {
                if (open.size() < 5) {
                    // A failed Find still gives an open iterator, only without an entry. It counts
                    // in OpenIterators and delays the purge like the others.
                    auto found = std::make_unique<Map<String, int32_t>::Iterator>(map.Find(key));
                    auto hit = mirror.find(k);
                    std::optional<std::string> at;
                    if (hit != mirror.end())
                        at = k;
                    EXPECT_EQ(found->Entry() != nullptr, at.has_value());
                    open.push_back({std::move(found), at});
                } else {
                    open.erase(open.begin() + random() % open.size());
                }
                break;
            }
            case 6: {
                if (open.empty())
                    break;
                Open& o = open[random() % open.size()];
                if (random() % 3) {
                    o.it->Advance();
                    o.at = after(o.at);
                } else {
                    o.it->Retreat();
                    o.at = before(o.at);
                }
                break;
            }
            case 7: {
                // Removal of the entry an iterator stands on.
                if (open.empty())
                    break;
                Open& o = open[random() % open.size()];
                // Does nothing when there is no entry or the entry is already marked, and erasing
                // an absent key from the mirror does nothing either. The iterator stays where it
                // is, so o.at is kept.
                o.it->Remove();
                if (o.at)
                    mirror.erase(*o.at);
                break;
            }
            case 8: {
                // Closing all iterators now and then lets marked nodes be purged in the middle of
                // a run and not just at its end.
                if (random() % 10 == 0)
                    open.clear();
                break;
            }
            }
            ASSERT_EQ(map.Count(), int32_t(mirror.size())) << "step " << step;
            CheckTree(map);
            ASSERT_EQ(map.OpenIterators(), int32_t(open.size()));
            for (Open& o : open) {
                ASSERT_EQ(o.it->Entry() != nullptr, o.at.has_value()) << "step " << step;
                if (o.at) {
                    ASSERT_EQ(Std(o.it->Key()), *o.at);
                    // A removed entry has no counterpart in the mirror, so only its key can be
                    // checked.
                    auto live = mirror.find(*o.at);
                    if (live != mirror.end()) {
                        ASSERT_EQ(o.it->Value(), live->second);
                    }
                }
            }
            // CheckTree reports with EXPECT, which does not stop the test, so the run ends here
            // before one broken tree fills the log at every later step.
            if (::testing::Test::HasFailure())
                return;
        }
        open.clear();
        EXPECT_EQ(CheckTree(map).marked, 0);
        Map<String, int32_t>::Iterator all(map);
        auto expected = mirror.begin();
        while (auto* entry = all.Next()) {
            ASSERT_NE(expected, mirror.end());
            EXPECT_EQ(Std(entry->key), expected->first);
            EXPECT_EQ(entry->value, expected->second);
            ++expected;
        }
        EXPECT_EQ(expected, mirror.end());
    }
}

TEST(MapTest, RemovalWhileIteratorsAreOpen)
{
    Map<int32_t, int32_t> map;
    for (int32_t k = 1; k <= 5; ++k)
        map[k] = k * 10;
    {
        // A new iterator stands on no entry, so two steps bring it to key 2. The enclosing block
        // closes it, which sets off the purge checked after the block.
        Map<int32_t, int32_t>::Iterator it(map);
        it.Advance();
        it.Advance();
        ASSERT_EQ(it.Key(), 2);
        EXPECT_EQ(map.Remove(2), 1);
        EXPECT_EQ(map.Count(), 4);
        EXPECT_EQ(map.Remove(2), 0);
        EXPECT_EQ(map.Count(), 4);
        EXPECT_EQ((map.Find(2).Entry()), nullptr);
        // The iterator stays on the marked entry and then leaves it.
        EXPECT_EQ(it.Key(), 2);
        it.Advance();
        EXPECT_EQ(it.Key(), 3);
        // The first call marks 3 and the second finds it already marked, so the count drops from 4
        // to 3 and no further.
        it.Remove();
        it.Remove();
        EXPECT_EQ(map.Count(), 3);
        // A removed key looked up again is revived with the default value.
        EXPECT_EQ(map[3], 0);
        EXPECT_EQ(map.Count(), 4);
        map.Remove(3);
        // Keys 2 and 3: the revived 3 was removed again, and both nodes wait for the iterator to
        // close.
        EXPECT_EQ(CheckTree(map).marked, 2);
    }
    EXPECT_EQ(CheckTree(map).marked, 0);
    EXPECT_EQ(map.Count(), 3);

    // With two iterators, the purge waits for the second.
    auto first = std::make_unique<Map<int32_t, int32_t>::Iterator>(map);
    auto second = std::make_unique<Map<int32_t, int32_t>::Iterator>(*first);
    map.Remove(1);
    first.reset();
    EXPECT_EQ(CheckTree(map).marked, 1);
    second.reset();
    EXPECT_EQ(CheckTree(map).marked, 0);

    // Past the last entry there is none; the next step starts again.
    Map<int32_t, int32_t>::Iterator loop(map);
    std::vector<int32_t> keys;
    // Next moves first and then answers the entry, or null past the last one, so Key belongs to
    // the entry just reached. Key 1 was purged above, which leaves 4 and 5.
    while (loop.Next())
        keys.push_back(loop.Key());
    EXPECT_EQ(keys, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(loop.Key(), 0);
    EXPECT_EQ(loop.Value(), 0);
    loop.Advance();
    EXPECT_EQ(loop.Key(), 4);
    loop.Retreat();
    EXPECT_EQ(loop.Entry(), nullptr);
    loop.Retreat();
    EXPECT_EQ(loop.Key(), 5);
}

TEST(MapTest, DestroyingTheMapDetachesItsIterators)
{
    auto map = std::make_unique<Map<String, String>>();
    (*map)[String("k")] = String("v");
    Map<String, String>::Iterator it = map->Find(String("k"));
    ASSERT_EQ(Std(it.Value()), "v");
    // The iterator keeps this entry in the tree as a marked node, so the map is destroyed with a
    // removed entry still in it.
    map->Remove(String("k"));
    map.reset();
    EXPECT_EQ(it.GetMap(), nullptr);
    EXPECT_EQ(it.Entry(), nullptr);
    EXPECT_TRUE(it.Key().IsEmpty());
    // Stepping a detached iterator must be harmless: there is no map to start again from, so it
    // stays without an entry.
    it.Advance();
    EXPECT_EQ(it.Entry(), nullptr);
}

TEST(MapTest, StringKeyOrder)
{
    Map<String, int32_t> map;
    // A prefix sorts before its extensions. The bytes 7f and 80 stand on either side of the sign
    // bit: compared as signed characters, a80 would come before ab.
    const char* const keys[] = {"abd", "abc", "ab", "a\x80", "az", "", "a\x7f", "b"};
    for (const char* k : keys)
        map[String(k)] = 1;
    std::vector<std::string> order;
    Map<String, int32_t>::Iterator it(map);
    while (it.Next())
        order.push_back(Std(it.Key()));
    EXPECT_EQ(order, (std::vector<std::string>{"", "ab", "abc", "abd", "az", "a\x7f", "a\x80", "b"}));
}

TEST(MapTest, BalanceUnderOrderedInsertionAndRemoval)
{
    Map<uint32_t, void*> map;
    map[1];
    map[2];
    map[3];
    // Adding 1, 2, 3 in order would make a chain leaning right; one rotation lifts 2 to the root
    // and leaves it level.
    ASSERT_NE(map.Root(), nullptr);
    EXPECT_EQ((Map<uint32_t, void*>::EntryOf(map.Root())->key), 2u);
    EXPECT_EQ(map.Root()->balance, 0);

    for (uint32_t k = 4; k <= 2000; ++k) {
        map[k] = nullptr;
        if (k % 97 == 0)
            CheckTree(map);
    }
    for (uint32_t k = 2000; k >= 1; k -= 3) {
        ASSERT_EQ(map.Remove(k), 1);
        if (k % 31 == 0)
            CheckTree(map);
        // The loop visits 2000, 1997 and so on down to 2. The key is unsigned, so taking 3 from 2
        // would wrap to a huge number and the loop would not end.
        if (k <= 3)
            break;
    }
    CheckTree(map);
    // A third of the keys is already gone, and removing those again has no effect. No iterator is
    // open, so nodes leave at once and the root ends up null.
    for (uint32_t k = 1; k <= 2000; ++k)
        map.Remove(k);
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.Root(), nullptr);
}

TEST(MapTest, CopiesSkipRemovedEntries)
{
    Map<int32_t, String> map;
    for (int32_t k = 0; k < 6; ++k)
        map[k] = IntToString(k);
    // Held open so that the removed key 2 stays in the source tree as a marked node, which the
    // copies must leave out.
    Map<int32_t, String>::Iterator open(map);
    map.Remove(2);
    Map<int32_t, String> copy(map);
    EXPECT_EQ(copy.Count(), 5);
    EXPECT_EQ((copy.Find(2).Entry()), nullptr);
    EXPECT_EQ(Std(copy.Find(5).Value()), "5");
    CheckTree(copy);

    Map<int32_t, String> target;
    target[99] = String("gone");
    target = map;
    EXPECT_EQ(target.Count(), 5);
    EXPECT_EQ((target.Find(99).Entry()), nullptr);
    target.Clear();
    EXPECT_EQ(target.Count(), 0);
    EXPECT_TRUE(target[7].IsEmpty());
}
