#pragma once

#include <cstdint>
#include <cstring>

#include "PoolBlocks.h"

// Hands out elements of one fixed size from 1000-byte heap blocks and takes
// them back on a free list. Blocks are never returned to the heap before the
// pool goes.
//
// A free element holds, in its first 4 bytes, the 32-bit handle of the next
// free element (block number shifted by the block alignment, plus the byte
// offset inside the block; 0 ends the list), so 4-byte elements work on 64-bit
// machines and no misaligned pointer is ever stored.
class Pool {
public:
    explicit Pool(int32_t requestedSize);
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    void* Alloc()
    {
        if (freeHead_ == 0)
            Grow();
        char* element = Address(freeHead_);
        std::memcpy(&freeHead_, element, sizeof freeHead_);
        return element;
    }

    // The element must come from this pool; that is not checked.
    void Free(void* element)
    {
        char* e = static_cast<char*>(element);
        std::memcpy(e, &freeHead_, sizeof freeHead_);
        freeHead_ = HandleOf(e);
    }

    int32_t ElementSize() const { return elementSize_; }
    int32_t ElementsPerBlock() const { return perBlock_; }
    uint32_t BlockSize() const { return blocks_.BlockSize(); }
    int32_t BlockCount() const { return blocks_.Count(); }

private:
    void Grow();
    char* Address(uint32_t handle) const
    {
        uint32_t shift = blocks_.AlignShift();
        return blocks_.Block(handle >> shift) + (handle & ((1u << shift) - 1));
    }
    uint32_t HandleOf(char* element) const
    {
        uint32_t shift = blocks_.AlignShift();
        uintptr_t mask = (uintptr_t(1) << shift) - 1;
        char* block = reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(element) & ~mask);
        return (PoolBlocks::NumberOf(block) << shift) | uint32_t(element - block);
    }

    PoolBlocks blocks_;
    int32_t elementSize_;
    int32_t perBlock_;
    uint32_t freeHead_ = 0;
};
