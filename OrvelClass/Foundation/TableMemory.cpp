/*
 * Hands out zeroed memory, from mmap with huge pages advised for blocks of 2 MiB or more on Linux,
 * and from calloc otherwise. The size alone tells which way a block came, so Free and Reallocate
 * must be given the size it was allocated with.
 */
#include "TableMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

bool FromTheSystem(std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    return bytes >= kHugePage;
#else
    (void)bytes;
    return false;
#endif
}

} // namespace

void* TableMemory::Allocate(std::size_t bytes)
{
    void* block = nullptr;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (FromTheSystem(bytes)) {
        block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) {
            throw std::bad_alloc();
        }
        // Only a hint: without huge pages the block works the same.
        madvise(block, bytes, MADV_HUGEPAGE);
        return block;
    }
#endif
    // Asking for at least one byte keeps a null result meaning failure.
    block = std::calloc(bytes > 0 ? bytes : 1, 1);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void TableMemory::Free(void* block, std::size_t bytes) noexcept
{
    if (block == nullptr) {
        return;
    }
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (FromTheSystem(bytes)) {
        munmap(block, bytes);
        return;
    }
#endif
    std::free(block);
}

// Null acts as a first allocation. If either size is below the threshold, the bytes that fit are
// copied: 1 MiB grown to 3 MiB goes from calloc to mmap. When memory runs out it throws, and the
// old block stays as it was.
void* TableMemory::Reallocate(void* block, std::size_t bytes, std::size_t newBytes)
{
    if (block == nullptr) {
        return Allocate(newBytes);
    }
#if defined(__linux__) && defined(MADV_HUGEPAGE) && defined(MREMAP_MAYMOVE)
    if (FromTheSystem(bytes) && FromTheSystem(newBytes)) {
        // The pages move with their contents; those added come zeroed.
        void* moved = mremap(block, bytes, newBytes, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED) {
            throw std::bad_alloc();
        }
        madvise(moved, newBytes, MADV_HUGEPAGE);
        return moved;
    }
#endif
    void* fresh = Allocate(newBytes);
    std::memcpy(fresh, block, std::min(bytes, newBytes));
    Free(block, bytes);
    return fresh;
}
