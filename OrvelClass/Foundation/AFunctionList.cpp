/*
 * Holds a growing list of integer entries in a block that is first allocated by Append, so an
 * empty list has none.
 */
#include "AFunctionList.h"

AFunctionList::~AFunctionList()
{
    delete entries_;
}

AFunctionList::AFunctionList(const AFunctionList& other)
{
    for (int32_t i = 0; i < other.Count(); ++i) {
        Append(other.At(i));
    }
}

AFunctionList& AFunctionList::operator=(const AFunctionList& other)
{
    if (this != &other) {
        // The copy is made first, so a failure while copying leaves this list intact. Its block is
        // then taken over and detached, or the copy's destructor would delete it.
        AFunctionList copy(other);
        delete entries_;
        entries_ = copy.entries_;
        copy.entries_ = nullptr;
    }
    return *this;
}

void AFunctionList::Append(intptr_t entry)
{
    if (entries_ == nullptr) {
        entries_ = new YBlock<intptr_t>(kFirstCapacity);
    }
    entries_->InsertAt(entry, -1);
}

int32_t AFunctionList::Count() const
{
    return entries_ == nullptr ? 0 : entries_->Count();
}

intptr_t AFunctionList::At(int32_t index) const
{
    // The index must be below Count; an empty list has no valid index.
    return entries_->At(index);
}

AFunctionList AFunctionList::operator+(const AFunctionList& other) const
{
    // The left entries come first, then the right ones; both operands stay unchanged.
    AFunctionList sum(*this);
    for (int32_t i = 0; i < other.Count(); ++i) {
        sum.Append(other.At(i));
    }
    return sum;
}
