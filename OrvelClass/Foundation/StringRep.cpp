/*
 * Supplies string representations from two pools for short and medium texts and from malloc for
 * longer ones. AllocateSlow creates the pools at the first request, hands small sizes back to
 * Allocate and serves the rest itself.
 */
#include "StringRep.h"

#include <cassert>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "Pool.h"

alignas(4) unsigned char StringRep::emptyRecord_[20] = {0, 0, 0, 0, 0, 0, 0, 0, 1};
Pool* StringRep::shortPool_ = nullptr;
Pool* StringRep::mediumPool_ = nullptr;

void StringRep::EnsurePools()
{
    // Kept for the whole run, on the plain heap.
    if (!shortPool_) {
        void* memory = std::malloc(2 * sizeof(Pool));
        if (!memory)
            throw std::bad_alloc();
        Pool* pools = static_cast<Pool*>(memory);
        shortPool_ = new (&pools[0]) Pool(kHeaderSize + kShortCapacity);
        mediumPool_ = new (&pools[1]) Pool(kHeaderSize + kMediumCapacity);
    }
}

StringRep* StringRep::AllocateSlow(int32_t n)
{
    if (n < 0)
        throw std::length_error("String: length out of range");
    EnsurePools();
    if (uint32_t(n) < kMediumCapacity)
        return Allocate(n);
    // Doubles to the first power of two above n, which leaves a byte for a terminator: an n of 300
    // gets 512, and INT32_MAX stops at 2^31, which still fits.
    uint32_t capacity = 128;
    while (capacity <= uint32_t(n))
        capacity *= 2;
    auto* rep = static_cast<StringRep*>(std::malloc(size_t(kHeaderSize) + 3 + capacity));
    if (!rep)
        throw std::bad_alloc();
    rep->length = n;
    rep->capacity = capacity;
    rep->shares = 1;
    return rep;
}

void StringRep::FreeSlow()
{
    assert(shortPool_ != nullptr && "Reelp != 0");
    std::free(this);
}
