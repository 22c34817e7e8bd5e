// The growable array that carries every working list of the generator core.
#pragma once

#include <cstdint>

struct AMG_Array {
    int32_t elementSize = 0;
    int32_t count = 0;
    int32_t capacity = 0;
    void* storage = nullptr;
};

// Room for 100 elements; answers the storage field, null when it could not be had.
void** AMG_NewArray(AMG_Array* array, int32_t elementSize);
// One element of byteSize bytes; an exact size of 0 bytes still counts as created.
void** AMG_NewArrayExact(AMG_Array* array, int32_t byteSize);
// Makes count n, growing the storage geometrically; -1 when no storage is there afterwards.
int32_t AMG_SetArrayCount(AMG_Array* array, int32_t n);
void AMG_FreeArray(AMG_Array* array);
inline bool AMG_ArrayExists(const AMG_Array& array)
{
    return array.storage != nullptr;
}

template <typename T>
T* AMG_Elements(const AMG_Array& array)
{
    return static_cast<T*>(array.storage);
}
