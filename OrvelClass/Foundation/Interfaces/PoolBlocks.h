#pragma once

#include <cstdint>
#include <cstring>

// Chain of equal-sized heap blocks owned by a Pool. Each block starts with a
// header (the link to the next block and the block's number) and the elements
// follow it. Blocks are aligned to a power of two at least as large as the
// whole block, so the block of any element is found by masking its address.
class PoolBlocks {
public:
    static constexpr uint32_t kHeaderSize = 16;
    // The header: the next block's address, then the block's number.
    static constexpr uint32_t kNumberOffset = sizeof(char*);

    explicit PoolBlocks(uint32_t blockSize);
    ~PoolBlocks();
    PoolBlocks(const PoolBlocks&) = delete;
    PoolBlocks& operator=(const PoolBlocks&) = delete;

    // Pushes a new block at the head of the chain; returns its start.
    char* AddBlock();
    // Gives every block back to the heap, counting the blocks down; answers
    // the count left (0).
    int32_t FreeAll();

    uint32_t BlockSize() const { return blockSize_; }
    int32_t Count() const { return count_; }
    // log2 of the block alignment.
    uint32_t AlignShift() const { return alignShift_; }
    char* Block(uint32_t number) const { return table_[number]; }
    static uint32_t NumberOf(const char* block)
    {
        uint32_t number;
        std::memcpy(&number, block + kNumberOffset, sizeof number);
        return number;
    }

private:
    uint32_t blockSize_;
    int32_t count_ = 0;
    char* head_ = nullptr;
    uint32_t alignShift_;
    char** table_ = nullptr;
    uint32_t tableCapacity_ = 0;
};
