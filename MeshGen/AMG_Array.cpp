#include "AMG_Array.h"

#include "PTR.h"

#include <algorithm>

namespace {
constexpr int32_t kInitialCapacity = 100;
// Exact-size blocks of 0 bytes still need a block to mark the array as created.
size_t BlockSize(size_t bytes)
{
    return bytes == 0 ? 1 : bytes;
}
} // namespace

void** AMG_NewArray(AMG_Array* array, int32_t elementSize)
{
    array->elementSize = elementSize;
    array->count = 0;
    array->capacity = kInitialCapacity;
    array->storage = PTR_New(static_cast<size_t>(kInitialCapacity) * static_cast<size_t>(elementSize));
    return &array->storage;
}

void** AMG_NewArrayExact(AMG_Array* array, int32_t byteSize)
{
    array->elementSize = byteSize;
    array->count = 0;
    array->capacity = 1;
    array->storage = PTR_New(BlockSize(static_cast<size_t>(byteSize)));
    return &array->storage;
}

int32_t AMG_SetArrayCount(AMG_Array* array, int32_t n)
{
    if (array->storage == nullptr)
        return -1;
    if (array->capacity < n) {
        // Geometric growth keeps appending linear; the count and contents are those of a growth to n + 10.
        int64_t wanted = std::max<int64_t>(static_cast<int64_t>(n) + 10, static_cast<int64_t>(array->capacity) * 2);
        wanted = std::min<int64_t>(wanted, INT32_MAX);
        size_t bytes = static_cast<size_t>(wanted) * static_cast<size_t>(array->elementSize);
        if (PTR_SetSize(&array->storage, BlockSize(bytes)) != 0)
            return -1;
        array->capacity = static_cast<int32_t>(wanted);
    }
    array->count = n;
    return 0;
}

void AMG_FreeArray(AMG_Array* array)
{
    PTR_Dispose(array->storage);
    array->storage = nullptr;
    array->capacity = 0;
}
