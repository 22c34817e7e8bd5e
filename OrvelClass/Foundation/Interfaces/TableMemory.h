#pragma once

#include <cstddef>

// Zeroed memory for large flat tables. Blocks of a huge page and more come straight from
// the system, which is asked to back them with huge pages where it can: a table of a
// million entries then costs a few page faults instead of thousands, and no clearing
// pass, since fresh pages come zeroed. Smaller blocks come from the heap.
class TableMemory {
public:
    TableMemory() = delete;

    // Throws std::bad_alloc when the memory cannot be had.
    static void* Allocate(std::size_t bytes);
    // Takes the size the block was allocated with.
    static void Free(void* block, std::size_t bytes) noexcept;
    // The block made `newBytes` long, its bytes kept and the new ones zeroed; a block from the
    // system is moved in the address space, not copied. Throws std::bad_alloc (the block
    // unchanged) when the memory cannot be had.
    static void* Reallocate(void* block, std::size_t bytes, std::size_t newBytes);
};
