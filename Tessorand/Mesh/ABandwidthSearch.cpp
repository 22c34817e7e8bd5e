#include "ABandwidthSearch.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <thread>
#include <unordered_map>

#include "AElement.h"
#include "AMeshNode.h"

namespace {

// The block position of a node, from its number when the numbers run consecutively in block order
// (as the Renumber command leaves them), otherwise from a table; -1 for a node not in the block.
class Positions {
public:
    Positions(const YBlock<AMeshNode*>& nodes, std::vector<int32_t>& number) : nodes_(nodes)
    {
        const int32_t n = nodes.Count();
        number.resize(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i)
            number[i] = nodes.Item(i)->GetNumber();
        first_ = n > 0 ? number[0] : 0;
        for (int32_t i = 0; i < n && consecutive_; ++i)
            consecutive_ = number[i] == first_ + i;
        if (!consecutive_) {
            table_.reserve(static_cast<size_t>(n) * 2);
            for (int32_t i = 0; i < n; ++i)
                table_.emplace(nodes.Item(i), i);
        }
    }
    // Where Of will look first, within the block, for fetching ahead.
    size_t Likely(const AMeshNode* node) const
    {
        const int64_t at = consecutive_ ? int64_t(node->GetNumber()) - first_ : 0;
        return at >= 0 && at < nodes_.Count() ? size_t(at) : 0;
    }
    int32_t Of(const AMeshNode* node) const
    {
        if (consecutive_) {
            const int64_t at = int64_t(node->GetNumber()) - first_;
            return at >= 0 && at < nodes_.Count() && nodes_.Item(int32_t(at)) == node ? int32_t(at) : -1;
        }
        auto found = table_.find(node);
        return found != table_.end() ? found->second : -1;
    }

private:
    const YBlock<AMeshNode*>& nodes_;
    int64_t first_ = 0;
    bool consecutive_ = true;
    std::unordered_map<const AMeshNode*, int32_t> table_;
};

// The largest difference of numbers along an edge of a graph; differences beyond 32 bits answer the
// largest value.
int32_t BandwidthOf(const std::vector<int32_t>& start, const std::vector<int32_t>& adjacent,
                    const std::vector<int32_t>& number)
{
    int64_t bandwidth = 0;
    for (size_t u = 0; u + 1 < start.size(); ++u)
        for (int32_t k = start[u]; k < start[u + 1]; ++k)
            bandwidth = std::max<int64_t>(bandwidth, std::abs(int64_t(number[u]) - number[adjacent[k]]));
    return static_cast<int32_t>(std::min<int64_t>(bandwidth, INT32_MAX));
}

} // namespace

ABandwidthSearch::ABandwidthSearch(const YBlock<AMeshNode*>& nodes)
{
    const Positions positions(nodes, number_);
    const int32_t n = nodes.Count();
    std::vector<int32_t> start;
    std::vector<int32_t> adjacent;
    start.reserve(static_cast<size_t>(n) + 1);
    adjacent.reserve(static_cast<size_t>(n) * 7);
    YBlock<AMeshNode*> neighbours;
    for (int32_t i = 0; i < n; ++i) {
        start.push_back(static_cast<int32_t>(adjacent.size()));
        nodes.Item(i)->GetNeighbours(neighbours);
        for (int32_t k = 0; k < neighbours.Count(); ++k)
            if (int32_t at = positions.Of(neighbours.Item(k)); at >= 0)
                adjacent.push_back(at);
    }
    start.push_back(static_cast<int32_t>(adjacent.size()));
    bandwidth_ = BandwidthOf(start, adjacent, number_);
    Relabel(start, adjacent);
}

ABandwidthSearch::ABandwidthSearch(const YBlock<AMeshNode*>& nodes, const YBlock<AElement*>& elements)
{
    const Positions positions(nodes, number_);
    const int32_t n = nodes.Count();
    const int32_t m = elements.Count();
    // How many elements each node lists, and how many of the block's triangles name it so far.
    std::vector<int32_t> listed(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        listed[i] = nodes.Item(i)->Elements().Count();
    std::vector<int32_t> named(static_cast<size_t>(n), 0);
    // Labels in the order the triangles first name the nodes, so that the walks, which visit a
    // node's neighbours one after another, find them close together. A node is regular when its
    // list holds exactly the triangles of the block that name it, in block order: its neighbours
    // then come from the triangles' corners alone.
    label_.assign(static_cast<size_t>(n), -1);
    position_.clear();
    position_.reserve(static_cast<size_t>(n));
    std::vector<uint8_t> irregular(static_cast<size_t>(n), 0);
    std::vector<int32_t> corner(static_cast<size_t>(m) * 3, -1); // labels; -1 for no node of the block
    constexpr int32_t kAhead = 8;
    auto label = [&](int32_t at) {
        if (label_[at] < 0) {
            label_[at] = static_cast<int32_t>(position_.size());
            position_.push_back(at);
        }
        return label_[at];
    };
    for (int32_t j = 0; j < m; ++j) {
        // The triangles a few ahead are fetched, then their nodes, then what their numbers lead to.
        if (j + 4 * kAhead < m)
            __builtin_prefetch(elements.Item(j + 4 * kAhead));
        if (j + 2 * kAhead < m) {
            const AElement* ahead = elements.Item(j + 2 * kAhead);
            for (uint16_t k = 0, count = std::min<uint16_t>(ahead->NodeCount(), 3); k < count; ++k)
                __builtin_prefetch(ahead->GetNode(k));
        }
        if (j + kAhead < m) {
            const AElement* ahead = elements.Item(j + kAhead);
            for (uint16_t k = 0, count = std::min<uint16_t>(ahead->NodeCount(), 3); k < count; ++k)
                if (const AMeshNode* node = ahead->GetNode(k)) {
                    __builtin_prefetch(node->Elements().Data());
                    const size_t at = positions.Likely(node);
                    __builtin_prefetch(label_.data() + at);
                    __builtin_prefetch(named.data() + at);
                    __builtin_prefetch(nodes.Data() + at);
                }
        }
        const AElement* element = elements.Item(j);
        const uint16_t count = element->NodeCount();
        if (count != 3) {
            // Left to the nodes' own lists.
            for (uint16_t k = 0; k < count; ++k)
                if (const AMeshNode* node = element->GetNode(k))
                    if (const int32_t at = positions.Of(node); at >= 0)
                        irregular[at] = 1;
            continue;
        }
        int32_t at[3];
        const AMeshNode* node[3];
        for (uint16_t k = 0; k < 3; ++k) {
            node[k] = element->GetNode(k);
            at[k] = node[k] != nullptr ? positions.Of(node[k]) : -1;
        }
        for (int k = 0; k < 3; ++k) {
            if (at[k] < 0 || (k > 0 && at[k] == at[0]) || (k > 1 && at[k] == at[1]))
                continue;
            const int32_t slot = named[at[k]]++;
            const YBlock<AElement*>& list = node[k]->Elements();
            if (slot >= list.Count() || list.Item(slot) != element)
                irregular[at[k]] = 1;
        }
        for (int k = 0; k < 3; ++k)
            corner[3 * size_t(j) + k] = at[k] >= 0 ? label(at[k]) : -1;
    }
    // Nodes no triangle names come last, in block order.
    for (int32_t i = 0; i < n; ++i) {
        label(i);
        if (named[i] != listed[i])
            irregular[i] = 1;
    }
    // At each label, the other two corners of each of its triangles, in slot order and block order.
    std::vector<int32_t> from(static_cast<size_t>(n) + 1, 0);
    for (int32_t l = 0; l < n; ++l)
        from[l + 1] = from[l] + 2 * named[position_[l]];
    std::vector<int32_t> around(static_cast<size_t>(from[n]));
    {
        std::vector<int32_t> fill(from.begin(), from.end() - 1);
        for (size_t c = 0; c < corner.size(); c += 3)
            for (int k = 0; k < 3; ++k) {
                const int32_t l = corner[c + k];
                if (l < 0 || (k > 0 && l == corner[c]) || (k > 1 && l == corner[c + 1]))
                    continue;
                int32_t* to = &around[fill[l]];
                fill[l] += 2;
                to[0] = corner[c + (k == 0 ? 1 : 0)];
                to[1] = corner[c + (k == 2 ? 1 : 2)];
            }
    }
    // Each label's neighbours, each once in the order of first appearance.
    start_.resize(static_cast<size_t>(n) + 1);
    adjacent_.clear();
    adjacent_.reserve(around.size() / 2 + 16);
    for (int32_t l = 0; l < n; ++l) {
        const size_t first = adjacent_.size();
        start_[l] = static_cast<int32_t>(first);
        auto add = [&](int32_t v) {
            if (v >= 0 && v != l && std::find(adjacent_.begin() + first, adjacent_.end(), v) == adjacent_.end())
                adjacent_.push_back(v);
        };
        const int32_t at = position_[l];
        if (!irregular[at]) {
            for (int32_t c = from[l]; c < from[l + 1]; ++c)
                add(around[c]);
            continue;
        }
        const AMeshNode* node = nodes.Item(at);
        const YBlock<AElement*>& list = node->Elements();
        for (int32_t e = 0; e < list.Count(); ++e) {
            const AElement* element = list.Item(e);
            for (uint16_t k = 0; k < element->NodeCount(); ++k)
                if (const AMeshNode* other = element->GetNode(k); other != nullptr && other != node)
                    if (const int32_t p = positions.Of(other); p >= 0)
                        add(label_[p]);
        }
    }
    start_[n] = static_cast<int32_t>(adjacent_.size());
    std::vector<int32_t> number(static_cast<size_t>(n));
    for (int32_t l = 0; l < n; ++l)
        number[l] = number_[position_[l]];
    bandwidth_ = BandwidthOf(start_, adjacent_, number);
}

void ABandwidthSearch::Relabel(const std::vector<int32_t>& start, const std::vector<int32_t>& adjacent)
{
    int32_t n = static_cast<int32_t>(start.size()) - 1;
    label_.assign(n, -1);
    position_.clear();
    position_.reserve(n);
    for (int32_t root = 0; root < n; ++root) {
        if (label_[root] >= 0)
            continue;
        label_[root] = static_cast<int32_t>(position_.size());
        position_.push_back(root);
        for (size_t head = label_[root]; head < position_.size(); ++head) {
            int32_t u = position_[head];
            for (int32_t k = start[u]; k < start[u + 1]; ++k) {
                int32_t v = adjacent[k];
                if (label_[v] < 0) {
                    label_[v] = static_cast<int32_t>(position_.size());
                    position_.push_back(v);
                }
            }
        }
    }
    start_.assign(1, 0);
    adjacent_.clear();
    adjacent_.reserve(adjacent.size());
    for (int32_t l = 0; l < n; ++l) {
        int32_t u = position_[l];
        for (int32_t k = start[u]; k < start[u + 1]; ++k)
            adjacent_.push_back(label_[adjacent[k]]);
        start_.push_back(static_cast<int32_t>(adjacent_.size()));
    }
}

namespace {

// Below this many nodes the walks run on the calling thread alone.
constexpr int32_t kShareFrom = 512;

void Prepare(std::vector<int32_t>& rank, std::vector<int32_t>& queue, std::vector<uint32_t>& seen, int32_t n)
{
    if (static_cast<int32_t>(rank.size()) == n)
        return;
    rank.assign(n, 0);
    queue.assign(n, 0);
    seen.assign(n, 0);
}

} // namespace

bool ABandwidthSearch::IsConnected()
{
    int32_t n = NodeCount();
    return n == 0 || Walk(main_, 0, UINT64_MAX) != -1;
}

int32_t ABandwidthSearch::Walk(Walker& w, int32_t start, uint64_t limit) const
{
    int32_t n = NodeCount();
    Prepare(w.rank, w.queue, w.seen, n);
    if (++w.walk == 0) {
        std::fill(w.seen.begin(), w.seen.end(), 0);
        w.walk = 1;
    }
    int32_t* rank = w.rank.data();
    int32_t* queue = w.queue.data();
    uint32_t* seen = w.seen.data();
    queue[0] = start;
    rank[start] = 0;
    seen[start] = w.walk;
    int32_t discovered = 1;
    int32_t spread = 0;
    int32_t position = position_[start];
    for (int32_t head = 0; discovered < n; ++head) {
        if (head == discovered)
            return -1;
        int32_t u = queue[head];
        int32_t low = head;
        int32_t high = head;
        for (int32_t k = start_[u]; k < start_[u + 1]; ++k) {
            int32_t v = adjacent_[k];
            if (seen[v] != w.walk) {
                seen[v] = w.walk;
                rank[v] = discovered;
                queue[discovered++] = v;
            }
            low = std::min(low, rank[v]);
            high = std::max(high, rank[v]);
        }
        spread = std::max(spread, high - low);
        if (Key(spread, position) >= limit)
            return spread;
    }
    return spread;
}

bool ABandwidthSearch::Number(int32_t start, int32_t& spread, std::vector<int32_t>& rank)
{
    spread = Walk(main_, label_[start], UINT64_MAX);
    if (spread == -1)
        return false;
    int32_t n = NodeCount();
    rank.resize(n);
    for (int32_t i = 0; i < n; ++i)
        rank[i] = main_.rank[label_[i]];
    return true;
}

int32_t ABandwidthSearch::FarthestFrom(int32_t start)
{
    if (Walk(main_, start, UINT64_MAX) == -1)
        return start;
    // Every node is ranked, so the last one queued lies on the deepest level.
    return main_.queue[NodeCount() - 1];
}

void ABandwidthSearch::WalkShare(Walker& w, const std::vector<int32_t>& order, std::atomic<size_t>& next,
                                 std::atomic<uint64_t>& best) const
{
    for (size_t i = next++; i < order.size(); i = next++) {
        int32_t label = order[i];
        uint64_t limit = best.load(std::memory_order_relaxed);
        int32_t spread = Walk(w, label, limit);
        if (spread < 0)
            continue;
        uint64_t key = Key(spread, position_[label]);
        while (key < limit && !best.compare_exchange_weak(limit, key, std::memory_order_relaxed)) {
        }
    }
}

void ABandwidthSearch::LastLevel(int32_t start, int32_t& depth, std::vector<int32_t>& last)
{
    const int32_t n = NodeCount();
    std::vector<int32_t> level(static_cast<size_t>(n), -1);
    std::vector<int32_t> queue(static_cast<size_t>(n));
    queue[0] = start;
    level[start] = 0;
    int32_t discovered = 1;
    for (int32_t head = 0; head < discovered; ++head) {
        const int32_t u = queue[head];
        for (int32_t k = start_[u]; k < start_[u + 1]; ++k)
            if (int32_t v = adjacent_[k]; level[v] < 0) {
                level[v] = level[u] + 1;
                queue[discovered++] = v;
            }
    }
    depth = level[queue[discovered - 1]] + 1;
    last.clear();
    for (int32_t i = discovered - 1; i >= 0 && level[queue[i]] == depth - 1; --i)
        last.push_back(queue[i]);
}

std::vector<int32_t> ABandwidthSearch::PeripheralStarts()
{
    // The least degree first, then the lowest block position.
    auto fewer = [this](int32_t a, int32_t b) {
        return Degree(a) != Degree(b) ? Degree(a) < Degree(b) : position_[a] < position_[b];
    };
    std::vector<int32_t> roots;
    std::vector<int32_t> last;
    int32_t root = label_[0];
    int32_t depth = 0;
    LastLevel(root, depth, last);
    roots.push_back(root);
    // George and Liu's search: from a node of least degree on the last level while that
    // makes the structure deeper.
    for (;;) {
        const int32_t next = *std::min_element(last.begin(), last.end(), fewer);
        int32_t nextDepth = 0;
        std::vector<int32_t> nextLast;
        LastLevel(next, nextDepth, nextLast);
        if (nextDepth <= depth)
            break;
        root = next;
        depth = nextDepth;
        last.swap(nextLast);
        roots.push_back(root);
    }
    std::sort(last.begin(), last.end(), fewer);
    if (static_cast<int32_t>(last.size()) > kPeripheralStarts)
        last.resize(kPeripheralStarts);
    // The deepest root first: it gives a small best that cuts the other walks short.
    std::vector<int32_t> starts(roots.rbegin(), roots.rend());
    for (int32_t label : last)
        if (std::find(starts.begin(), starts.end(), label) == starts.end())
            starts.push_back(label);
    return starts;
}

std::vector<int32_t> ABandwidthSearch::Starts()
{
    const int32_t n = NodeCount();
    if (n > kFullSearchNodes)
        return PeripheralStarts();
    if (n == 0)
        return {};
    // Starts at the ends of the mesh give small spreads; found early they cut the other walks short.
    int32_t a = FarthestFrom(label_[0]);
    int32_t b = FarthestFrom(a);
    std::vector<int32_t> order = {a};
    if (b != a)
        order.push_back(b);
    // In label order, walks one after another visit the same part of memory.
    for (int32_t label = 0; label < n; ++label)
        if (label != a && label != b)
            order.push_back(label);
    return order;
}

int32_t ABandwidthSearch::BestStart(const std::vector<int32_t>& order, int32_t limit,
                                    const std::function<bool(int32_t)>& progress)
{
    const int32_t n = NodeCount();
    std::atomic<uint64_t> best{Key(limit, -1)};
    std::atomic<size_t> next{0};
    bool stopped = false;
    // The first starts alone, so that the others begin with a small best.
    for (size_t i = 0; i < std::min<size_t>(2, order.size()) && !stopped; ++i) {
        std::vector<int32_t> single = {order[i]};
        std::atomic<size_t> zero{0};
        WalkShare(main_, single, zero, best);
        stopped = !progress(static_cast<int32_t>(i) + 1);
    }
    next = stopped ? order.size() : std::min<size_t>(2, order.size());
    std::vector<std::thread> helpers;
    // No more helpers than the starts left beside the calling thread's: a few peripheral starts
    // would otherwise wait for threads that find nothing to do.
    const size_t left = order.size() - next;
    unsigned count = n >= kShareFrom ? std::max(1u, std::thread::hardware_concurrency()) - 1 : 0;
    count = static_cast<unsigned>(std::min<size_t>(count, left > 0 ? left - 1 : 0));
    std::vector<Walker> walkers(count);
    for (unsigned t = 0; t < count; ++t)
        helpers.emplace_back([&, t] { WalkShare(walkers[t], order, next, best); });
    // The calling thread walks too and reports the progress, in slices of starts small enough
    // that a few starts still go to every thread.
    const size_t sliceSize = std::clamp<size_t>(order.size() / (8 * (size_t(count) + 1)), 1, 64);
    while (next < order.size()) {
        size_t from = next.fetch_add(sliceSize);
        size_t to = std::min(order.size(), from + sliceSize);
        std::vector<int32_t> slice(order.begin() + std::min(from, order.size()), order.begin() + to);
        std::atomic<size_t> zero{0};
        WalkShare(main_, slice, zero, best);
        if (!progress(static_cast<int32_t>(std::min(next.load(), order.size())))) {
            stopped = true;
            // The helpers end with the walk they are on.
            next = order.size();
        }
    }
    for (std::thread& helper : helpers)
        helper.join();
    // The helpers may have taken the last starts: the count of all of them ends the progress.
    if (!stopped && !order.empty())
        stopped = !progress(static_cast<int32_t>(order.size()));
    if (stopped)
        return kStopped;
    uint64_t key = best.load();
    int32_t position = static_cast<int32_t>(key & 0xffffffffu) - 1;
    return position;
}
