/*
 * Deletes a tree node together with its left and right children, and draws node memory from
 * malloc.
 */
#include "MapNodeBase.h"

#include <cstdlib>
#include <new>

MapNodeBase::~MapNodeBase()
{
    delete left;
    delete right;
}

void* MapNodeBase::operator new(std::size_t size)
{
    void* node = std::malloc(size);
    if (!node)
        throw std::bad_alloc();
    return node;
}

void MapNodeBase::operator delete(void* node)
{
    std::free(node);
}
