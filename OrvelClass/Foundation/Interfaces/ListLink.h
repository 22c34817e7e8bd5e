#pragma once

#include <cstddef>

class Pool;

template <class T>
class ListLink;

// Link of a circular doubly linked list holding one word. Links come from one
// shared pool that lives for the whole run.
template <>
class ListLink<void*> final {
public:
    explicit ListLink(void* value) : value(value) {}

    ListLink* Clone() const { return new ListLink(value); }
    bool Equals(const ListLink& other) const { return value == other.value; }

    static void* operator new(std::size_t size);
    static void operator delete(void* link);
    static Pool* LinkPool() { return pool_; }
    static void EnsurePool();

    ListLink* next = nullptr;
    ListLink* prev = nullptr;
    void* value;

private:
    static Pool* pool_;
};
