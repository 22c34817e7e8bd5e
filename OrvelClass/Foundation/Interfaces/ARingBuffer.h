#pragma once
// First-in first-out queue of pointer-sized values (the posted commands).
// A full ring grows instead of overwriting: no value put is ever lost.

#include <cstdint>

#include "AObject.h"

class ARingBuffer : public AObject {
public:
    ARingBuffer() = default;
    ARingBuffer(const ARingBuffer&) = delete;
    ARingBuffer& operator=(const ARingBuffer&) = delete;
    ~ARingBuffer() override;

    // Room for n values (n + 1 slots); the values held stay, in order.
    // Raises the out-of-memory failure when the slots cannot be allocated.
    virtual void SetCapacity(int32_t n);
    // Appends; grows the ring when it is full.
    virtual void Put(intptr_t value);
    // The oldest value, removed; 0 when the ring is empty.
    virtual intptr_t Get();
    virtual bool IsEmpty();

    int32_t Count() const;
    int32_t Capacity() const { return slots > 0 ? slots - 1 : 0; }

private:
    intptr_t* data = nullptr;
    int32_t read = 0;
    int32_t write = 0;
    int32_t slots = 0;
};
