#pragma once
// An edge as the unordered pair of its two nodes, compared by node identity,
// so that the edges (a, b) and (b, a) are one key.
#include <functional>

class AMeshNode;

struct AEdgeKey {
    AEdgeKey(AMeshNode* a, AMeshNode* b) : low(std::less<AMeshNode*>()(a, b) ? a : b), high(low == a ? b : a) {}

    bool operator<(const AEdgeKey& other) const
    {
        std::less<AMeshNode*> less;
        return less(low, other.low) || (low == other.low && less(high, other.high));
    }

    AMeshNode* low;
    AMeshNode* high;
};
