/*
 * Carves blocks into equal elements and chains the free ones through their own first bytes: each
 * holds the handle that was the head before it.
 */
#include "Pool.h"

#include <cassert>

namespace {

int32_t RoundUp(int32_t a, int32_t b)
{
    if (b == 0)
        b = 1;
    int32_t c = a + b - 1;
    return c - c % b;
}

} // namespace

// Sizes are rounded so that blocks divide evenly: a request of 10 gives elements of 12 and blocks
// of 1008, or 84 elements each.
Pool::Pool(int32_t requestedSize)
    : blocks_(uint32_t(RoundUp(1000, RoundUp(requestedSize == 0 ? 1 : requestedSize, 4)))),
      elementSize_(RoundUp(requestedSize == 0 ? 1 : requestedSize, 4)),
      perBlock_(int32_t(blocks_.BlockSize()) / elementSize_)
{}

Pool::~Pool()
{
    [[maybe_unused]] int32_t left = blocks_.FreeAll();
    assert(left == 0);
}

void Pool::Grow()
{
    char* block = blocks_.AddBlock();
    // Pushing in address order hands out the highest element first.
    uint32_t handle = (PoolBlocks::NumberOf(block) << blocks_.AlignShift()) | PoolBlocks::kHeaderSize;
    for (int32_t i = 0; i < perBlock_; ++i, handle += uint32_t(elementSize_)) {
        std::memcpy(Address(handle), &freeHead_, sizeof freeHead_);
        freeHead_ = handle;
    }
}
