#pragma once
// The breadth-first numbering of a mesh's nodes on an adjacency built once by
// block position, in the order of AMeshNode::GetNeighbours. A walk that can no
// longer beat the best spread found so far stops early, and starts are tried
// from the ends of the mesh first, comparing spread and then block position,
// so the search gives the same start as trying every start in order while most
// walks end after a few levels. Larger meshes take their starts from a
// pseudo-peripheral search, as reverse Cuthill-McKee does, and keep the same
// rules among them. The walks of the search share the processors:
// they only read the adjacency, and the best so far only makes them stop sooner.
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "YBlock.h"

class AElement;
class AMeshNode;

class ABandwidthSearch {
public:
    // The neighbours as each node's GetNeighbours gives them.
    explicit ABandwidthSearch(const YBlock<AMeshNode*>& nodes);
    // The same neighbours in the same order, read once from the slots of the mesh's element block
    // in flat arrays; a node whose list does not hold exactly the block's triangles at it, in
    // block order, is read from its list as GetNeighbours does.
    ABandwidthSearch(const YBlock<AMeshNode*>& nodes, const YBlock<AElement*>& elements);

    int32_t NodeCount() const { return static_cast<int32_t>(start_.size()) - 1; }
    // The bandwidth of the nodes' numbers when the search was made, as AMesh::Bandwidth
    // gives it for a block of all the mesh's nodes.
    int32_t Bandwidth() const { return bandwidth_; }
    // Whether every node is reached from the first one.
    bool IsConnected();
    // The walk's spread, with rank[i] the rank of node i; false when the walk ran out of
    // nodes before reaching all of them.
    bool Number(int32_t start, int32_t& spread, std::vector<int32_t>& rank);
    // Up to this many nodes the search tries every start, which keeps the smallest spread of
    // all; the walks then visit at most this number squared of nodes (2.5e9).
    static constexpr int32_t kFullSearchNodes = 50000;
    // The last level of a pseudo-peripheral search gives at most this many starts.
    static constexpr int32_t kPeripheralStarts = 16;
    // What BestStart answers when progress asked it to stop.
    static constexpr int32_t kStopped = -2;

    // The starts the search tries, in the order it tries them: every node up to
    // kFullSearchNodes, beyond them those of a pseudo-peripheral search (the roots of its
    // repeated breadth-first level structures and the nodes of least degree on the last
    // level of the deepest one). The mesh must be connected.
    std::vector<int32_t> Starts();
    // The start of smallest spread among the starts, the lowest block position among equal
    // ones, when its spread is below the limit; -1 otherwise, kStopped when progress, which
    // receives the number of starts tried, answered false. The mesh must be connected.
    int32_t BestStart(const std::vector<int32_t>& starts, int32_t limit,
                      const std::function<bool(int32_t)>& progress);
    // The same over Starts().
    int32_t BestStart(int32_t limit, const std::function<bool(int32_t)>& progress)
    {
        return BestStart(Starts(), limit, progress);
    }
    // The block position of a start.
    int32_t PositionOf(int32_t start) const { return position_[start]; }
    // The number of the node at a block position when the search was made.
    int32_t NumberAt(int32_t position) const { return number_[position]; }

private:
    // Walks work on labels of their own, in breadth-first order (or, built from the elements, in
    // the order the triangles first name the nodes), so that the nodes a walk visits one after
    // another lie close together in memory; positions are the block's.
    void Relabel(const std::vector<int32_t>& start, const std::vector<int32_t>& adjacent);
    // What one walk writes: ranks by label, its queue, and the walk that saw a label.
    struct Walker {
        std::vector<int32_t> rank;
        std::vector<int32_t> queue;
        std::vector<uint32_t> seen;
        uint32_t walk = 0;
    };
    // A spread and the start position after it, ordered as the search compares them; the
    // position -1 of the limit loses every tie.
    static uint64_t Key(int32_t spread, int32_t position)
    {
        return static_cast<uint64_t>(static_cast<uint32_t>(spread)) << 32 | static_cast<uint32_t>(position + 1);
    }
    // The spread, or a value at least the limit's once the walk cannot end below the limit key;
    // -1 when the nodes run out. The start is a label.
    int32_t Walk(Walker& w, int32_t start, uint64_t limit) const;
    // Walks from the labels of the order, from next on, until they run out; keeps the best key.
    void WalkShare(Walker& w, const std::vector<int32_t>& order, std::atomic<size_t>& next,
                   std::atomic<uint64_t>& best) const;
    // The label of the last node reached by a walk from a label.
    int32_t FarthestFrom(int32_t start);
    // The labels of the deepest level of the breadth-first level structure from a label; the
    // depth is the number of levels.
    void LastLevel(int32_t start, int32_t& depth, std::vector<int32_t>& last);
    std::vector<int32_t> PeripheralStarts();
    int32_t Degree(int32_t label) const { return start_[label + 1] - start_[label]; }

    std::vector<int32_t> start_; // per label, its first entry in adjacent_; one more at the end
    std::vector<int32_t> adjacent_;
    std::vector<int32_t> position_; // the block position of a label
    std::vector<int32_t> label_;    // the label of a block position
    Walker main_;
    std::vector<int32_t> number_; // the number of a block position
    int32_t bandwidth_ = 0;
};
