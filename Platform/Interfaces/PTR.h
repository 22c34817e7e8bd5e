// Memory blocks of the layer, zero-filled, with running statistics.
#pragma once

#include <cstddef>
#include <cstdint>

// A new zero-filled block of size bytes, or null when the memory cannot be had.
void* PTR_New(size_t size);
// Resizes *block (which may move); bytes added are zero-filled. Answers 0 on
// success; on failure answers -1 and leaves *block and its contents unchanged.
int32_t PTR_SetSize(void** block, size_t size);
size_t PTR_GetSize(const void* block);
// Frees a block of PTR_New; null is ignored.
void PTR_Dispose(void* block);
// Large blocks: the same storage, kept apart for the statistics' sake.
void* PTR_HugeNew(size_t size);
void PTR_HugeDispose(void* block);
// Blocks in use, bytes in use, peak bytes in use, blocks ever allocated.
void PTR_QueryStats(int32_t* blocks, int32_t* bytes, int32_t* peakBytes, int32_t* allocations);
