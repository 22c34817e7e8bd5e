#pragma once
// The breadth-first numbering of a mesh's nodes on an adjacency built once by
// block position, in the order of AMeshNode::GetNeighbours. A walk that can no
// longer beat the best spread found so far stops early, and starts are tried
// from the ends of the mesh first, so the search gives the same start as
// trying every start in order while most walks end after a few levels.
#include <cstdint>
#include <functional>
#include <vector>

#include "YBlock.h"

class AMeshNode;

class ABandwidthSearch {
public:
    explicit ABandwidthSearch(const YBlock<AMeshNode*>& nodes);

    int32_t NodeCount() const { return static_cast<int32_t>(start_.size()) - 1; }
    // Whether every node is reached from the first one.
    bool IsConnected();
    // The walk's spread, with rank[i] the rank of node i; false when the walk ran out of
    // nodes before reaching all of them.
    bool Number(int32_t start, int32_t& spread, std::vector<int32_t>& rank);
    // The start of smallest spread, the lowest start among equal ones, when its spread is
    // below the limit; -1 otherwise. The mesh must be connected. progress receives the
    // number of starts tried.
    int32_t BestStart(int32_t limit, const std::function<void(int32_t)>& progress);

private:
    // The spread, or a value at least limit once it cannot end below it (or equal to it for
    // a start after limitStart).
    int32_t Walk(int32_t start, int32_t limit, int32_t limitStart);
    // The last node reached by a walk from start, the first one on the deepest level.
    int32_t FarthestFrom(int32_t start);

    std::vector<int32_t> start_;  // per node, its first entry in adjacent_; one more at the end
    std::vector<int32_t> adjacent_;
    std::vector<int32_t> rank_;
    std::vector<uint32_t> seen_;  // the walk that ranked a node
    std::vector<int32_t> queue_;
    uint32_t walk_ = 0;
};
