// Memory blocks: a header before each block keeps its size for resizing and statistics.
#include "PTR.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The alignment pads the header, so the block right after it is as aligned as the allocation
// itself: with a 16-byte alignment, an 8-byte size still takes 16 bytes.
struct alignas(std::max_align_t) Header {
    size_t size;
};

// Byte counts cover the requested sizes without headers; peak and allocations never go down.
struct Stats {
    int64_t blocks = 0;
    int64_t bytes = 0;
    int64_t peak = 0;
    int64_t allocations = 0;
} stats;

Header* HeaderOf(const void* block)
{
    return reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(block)) - sizeof(Header));
}

int32_t Clamp(int64_t v)
{
    return v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(v);
}

// Takes changes, not totals: a resize passes 0 blocks and the difference in bytes.
void Count(int64_t blocks, int64_t bytes)
{
    stats.blocks += blocks;
    stats.bytes += bytes;
    if (stats.bytes > stats.peak)
        stats.peak = stats.bytes;
}

} // namespace

void* PTR_New(size_t size)
{
    // Without this check the sum below could wrap round and allocate less than the caller asked
    // for.
    if (size > std::numeric_limits<size_t>::max() - sizeof(Header))
        return nullptr;
    // The block starts zeroed; size 0 still gives a non-null block, as the header is allocated
    // anyway.
    auto* header = static_cast<Header*>(std::calloc(1, sizeof(Header) + size));
    if (!header)
        return nullptr;
    header->size = size;
    ++stats.allocations;
    Count(1, static_cast<int64_t>(size));
    return header + 1;
}

// Returns 0, or -1 with the old block left valid and unchanged. Success may move the block, so
// other copies of the pointer become stale.
int32_t PTR_SetSize(void** block, size_t size)
{
    if (!*block) {
        *block = PTR_New(size);
        return *block ? 0 : -1;
    }
    if (size > std::numeric_limits<size_t>::max() - sizeof(Header))
        return -1;
    Header* old = HeaderOf(*block);
    // Read before realloc, which may free the old header.
    size_t oldSize = old->size;
    auto* header = static_cast<Header*>(std::realloc(old, sizeof(Header) + size));
    if (!header)
        return -1;
    // Realloc leaves added bytes undefined; growing from 10 to 25 clears bytes 10 to 24.
    if (size > oldSize)
        std::memset(reinterpret_cast<char*>(header + 1) + oldSize, 0, size - oldSize);
    header->size = size;
    Count(0, static_cast<int64_t>(size) - static_cast<int64_t>(oldSize));
    *block = header + 1;
    return 0;
}

size_t PTR_GetSize(const void* block)
{
    return block ? HeaderOf(block)->size : 0;
}

void PTR_Dispose(void* block)
{
    if (!block)
        return;
    Header* header = HeaderOf(block);
    // The size must be read from the header before it is freed.
    Count(-1, -static_cast<int64_t>(header->size));
    std::free(header);
}

void* PTR_HugeNew(size_t size)
{
    return PTR_New(size);
}

void PTR_HugeDispose(void* block)
{
    PTR_Dispose(block);
}

void PTR_QueryStats(int32_t* blocks, int32_t* bytes, int32_t* peakBytes, int32_t* allocations)
{
    *blocks = Clamp(stats.blocks);
    *bytes = Clamp(stats.bytes);
    *peakBytes = Clamp(stats.peak);
    *allocations = Clamp(stats.allocations);
}
