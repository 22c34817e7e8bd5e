#include "ABandwidthSearch.h"

#include <algorithm>
#include <unordered_map>

#include "AMeshNode.h"

ABandwidthSearch::ABandwidthSearch(const YBlock<AMeshNode*>& nodes)
{
    int32_t n = nodes.Count();
    std::unordered_map<const AMeshNode*, int32_t> position;
    position.reserve(static_cast<size_t>(n) * 2);
    for (int32_t i = 0; i < n; ++i)
        position.emplace(nodes.Item(i), i);
    start_.reserve(static_cast<size_t>(n) + 1);
    adjacent_.reserve(static_cast<size_t>(n) * 7);
    YBlock<AMeshNode*> neighbours;
    for (int32_t i = 0; i < n; ++i) {
        start_.push_back(static_cast<int32_t>(adjacent_.size()));
        nodes.Item(i)->GetNeighbours(neighbours);
        for (int32_t k = 0; k < neighbours.Count(); ++k) {
            auto found = position.find(neighbours.Item(k));
            if (found != position.end())
                adjacent_.push_back(found->second);
        }
    }
    start_.push_back(static_cast<int32_t>(adjacent_.size()));
    rank_.assign(n, 0);
    seen_.assign(n, 0);
    queue_.assign(n, 0);
}

bool ABandwidthSearch::IsConnected()
{
    int32_t n = NodeCount();
    return n == 0 || Walk(0, INT32_MAX, -1) != -1;
}

int32_t ABandwidthSearch::Walk(int32_t start, int32_t limit, int32_t limitStart)
{
    int32_t n = NodeCount();
    if (++walk_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        walk_ = 1;
    }
    queue_[0] = start;
    rank_[start] = 0;
    seen_[start] = walk_;
    int32_t discovered = 1;
    int32_t spread = 0;
    bool beatsOnTie = start < limitStart;
    for (int32_t head = 0; discovered < n; ++head) {
        if (head == discovered)
            return -1;
        int32_t u = queue_[head];
        int32_t low = head;
        int32_t high = head;
        for (int32_t k = start_[u]; k < start_[u + 1]; ++k) {
            int32_t v = adjacent_[k];
            if (seen_[v] != walk_) {
                seen_[v] = walk_;
                rank_[v] = discovered;
                queue_[discovered++] = v;
            }
            low = std::min(low, rank_[v]);
            high = std::max(high, rank_[v]);
        }
        spread = std::max(spread, high - low);
        if (spread > limit || (spread == limit && !beatsOnTie))
            return spread;
    }
    return spread;
}

bool ABandwidthSearch::Number(int32_t start, int32_t& spread, std::vector<int32_t>& rank)
{
    spread = Walk(start, INT32_MAX, -1);
    if (spread == -1)
        return false;
    rank = rank_;
    return true;
}

int32_t ABandwidthSearch::FarthestFrom(int32_t start)
{
    if (Walk(start, INT32_MAX, -1) == -1)
        return start;
    int32_t n = NodeCount();
    // The walk may stop before examining the last level; every node is ranked, so
    // the highest rank lies on the deepest level reached.
    return queue_[n - 1];
}

int32_t ABandwidthSearch::BestStart(int32_t limit, const std::function<void(int32_t)>& progress)
{
    int32_t n = NodeCount();
    int32_t best = limit;
    int32_t bestStart = -1;
    // Starts at the ends of the mesh give small spreads; found early they cut the other walks short.
    int32_t a = FarthestFrom(0);
    int32_t b = FarthestFrom(a);
    std::vector<int32_t> first = {a};
    if (b != a)
        first.push_back(b);
    auto tryStart = [&](int32_t s) {
        int32_t spread = Walk(s, best, bestStart);
        if (spread < 0)
            return;
        if (spread < best || (spread == best && bestStart >= 0 && s < bestStart)) {
            best = spread;
            bestStart = s;
        }
    };
    int32_t tried = 0;
    for (int32_t s : first) {
        tryStart(s);
        progress(++tried);
    }
    for (int32_t s = 0; s < n; ++s) {
        if (std::find(first.begin(), first.end(), s) != first.end())
            continue;
        tryStart(s);
        progress(++tried);
    }
    return bestStart;
}
