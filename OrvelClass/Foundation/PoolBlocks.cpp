/*
 * Allocates numbered, aligned memory blocks, keeps them on a linked list and in a table indexed by
 * number, and frees them together. A header at the start of each block holds the list link and the
 * number, which also forms the upper part of element handles.
 */
#include "PoolBlocks.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

struct BlockHeader {
    char* next;
    uint32_t number;
};
static_assert(sizeof(BlockHeader) <= PoolBlocks::kHeaderSize);
static_assert(offsetof(BlockHeader, number) == PoolBlocks::kNumberOffset);

// Answers the exponent of the smallest power of two, 16 at least, that holds the bytes: 1024 gives
// 10, 1025 gives 11.
uint32_t ShiftFor(uint32_t bytes)
{
    uint32_t shift = 4;
    while ((uint64_t(1) << shift) < bytes)
        ++shift;
    return shift;
}

} // namespace

PoolBlocks::PoolBlocks(uint32_t blockSize) : blockSize_(blockSize), alignShift_(ShiftFor(kHeaderSize + blockSize)) {}

PoolBlocks::~PoolBlocks()
{
    FreeAll();
}

char* PoolBlocks::AddBlock()
{
    // Block numbers share the 32-bit handle with the offset inside a block.
    uint64_t number = uint64_t(count_);
    if (alignShift_ >= 32 || (number << alignShift_) >> 32 != 0)
        throw std::bad_alloc();
    // The old table stays valid if growing fails, since table_ changes only after realloc
    // succeeds.
    if (number == tableCapacity_) {
        uint32_t capacity = tableCapacity_ ? tableCapacity_ * 2 : 16;
        void* table = std::realloc(table_, capacity * sizeof(char*));
        if (!table)
            throw std::bad_alloc();
        table_ = static_cast<char**>(table);
        tableCapacity_ = capacity;
    }
    size_t alignment = size_t(1) << alignShift_;
    void* memory = nullptr;
    if (posix_memalign(&memory, alignment, kHeaderSize + blockSize_) != 0)
        throw std::bad_alloc();
    char* block = static_cast<char*>(memory);
    BlockHeader header{head_, uint32_t(number)};
    std::memcpy(block, &header, sizeof header);
    head_ = block;
    table_[number] = block;
    ++count_;
    return block;
}

int32_t PoolBlocks::FreeAll()
{
    while (head_) {
        BlockHeader header;
        // The header is copied out first because its link goes away with the block.
        std::memcpy(&header, head_, sizeof header);
        std::free(head_);
        head_ = header.next;
        --count_;
    }
    std::free(table_);
    table_ = nullptr;
    tableCapacity_ = 0;
    int32_t left = count_;
    count_ = 0;
    return left;
}
