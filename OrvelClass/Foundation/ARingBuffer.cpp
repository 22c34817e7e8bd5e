/*
 * Queues values first in, first out, in a circular array that Put enlarges when full. One slot
 * stays unused, so read == write means empty and never full.
 */
#include "ARingBuffer.h"

#include <new>

#include "YBlock.h"

ARingBuffer::~ARingBuffer()
{
    delete[] data;
}

void ARingBuffer::SetCapacity(int32_t n)
{
    int32_t count = Count();
    if (n < count)
        n = count;
    int32_t newSlots = n + 1;
    intptr_t* fresh = new (std::nothrow) intptr_t[newSlots];
    if (!fresh)
        YBlockRaiseMemoryFailure();
    for (int32_t i = 0; i < count; ++i)
        fresh[i] = data[(read + i) % slots];
    delete[] data;
    data = fresh;
    slots = newSlots;
    read = 0;
    write = count;
}

void ARingBuffer::Put(intptr_t value)
{
    if (slots == 0 || (write + 1) % slots == read)
        SetCapacity(slots < 16 ? 16 : slots * 2);
    data[write] = value;
    write = (write + 1) % slots;
}

// Gives 0 when empty, which a stored 0 looks like too, so check IsEmpty first.
intptr_t ARingBuffer::Get()
{
    if (IsEmpty())
        return 0;
    intptr_t value = data[read];
    read = (read + 1) % slots;
    return value;
}

bool ARingBuffer::IsEmpty()
{
    return read == write;
}

int32_t ARingBuffer::Count() const
{
    // With 17 slots, read 15 and write 2 give (2 - 15 + 17) % 17 = 4.
    return slots == 0 ? 0 : (write - read + slots) % slots;
}
