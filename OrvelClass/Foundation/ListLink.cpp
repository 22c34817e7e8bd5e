/*
 * Gives list links their storage from one shared pool, which EnsurePool creates on first use; the
 * size argument is ignored because each block holds exactly one ListLink<void*>.
 */
#include "ListLink.h"

#include <cstdlib>
#include <new>

#include "Pool.h"

Pool* ListLink<void*>::pool_ = nullptr;

void ListLink<void*>::EnsurePool()
{
    // Kept for the whole run, on the plain heap.
    if (!pool_) {
        void* memory = std::malloc(sizeof(Pool));
        if (!memory)
            throw std::bad_alloc();
        pool_ = new (memory) Pool(int32_t(sizeof(ListLink<void*>)));
    }
}

void* ListLink<void*>::operator new(std::size_t)
{
    EnsurePool();
    return pool_->Alloc();
}

void ListLink<void*>::operator delete(void* link)
{
    if (link)
        pool_->Free(link);
}
