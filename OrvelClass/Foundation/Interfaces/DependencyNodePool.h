#pragma once
// Blocks of dependency nodes, handing out the free node of lowest place
// first: after many nodes are freed, the next ones made fill the blocks in
// order again, so nodes made one after the other lie side by side and no
// memory goes back to the system to be faulted in again.

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "DependencyNode.h"

class DependencyNodePool {
public:
    DependencyNode* New()
    {
        while (first_ < blocks_.size() && blocks_[first_]->freeCount == 0)
            ++first_;
        if (first_ == blocks_.size())
            blocks_.push_back(std::make_unique<Block>());
        Block& block = *blocks_[first_];
        int32_t word = 0;
        while (block.free[word] == 0)
            ++word;
        int32_t bit = std::countr_zero(block.free[word]);
        block.free[word] &= block.free[word] - 1;
        --block.freeCount;
        DependencyNode* node = &block.nodes[word * 64 + bit];
        node->block = static_cast<uint32_t>(first_);
        return node;
    }

    void Free(DependencyNode* node)
    {
        uint32_t index = node->block;
        Block& block = *blocks_[index];
        auto slot = static_cast<std::size_t>(node - block.nodes);
        *node = DependencyNode();
        block.free[slot / 64] |= uint64_t{1} << (slot % 64);
        ++block.freeCount;
        if (index < first_)
            first_ = index;
    }

private:
    static constexpr int32_t kWords = 16;
    struct Block {
        DependencyNode nodes[kWords * 64];
        uint64_t free[kWords] = {~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull,
                                 ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull};
        int32_t freeCount = kWords * 64;
    };
    std::vector<std::unique_ptr<Block>> blocks_;
    std::size_t first_ = 0;
};
