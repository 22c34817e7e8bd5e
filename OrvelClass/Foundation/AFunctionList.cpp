#include "AFunctionList.h"

AFunctionList::~AFunctionList()
{
    delete fEntries;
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
        AFunctionList copy(other);
        delete fEntries;
        fEntries = copy.fEntries;
        copy.fEntries = nullptr;
    }
    return *this;
}

void AFunctionList::Append(intptr_t entry)
{
    if (fEntries == nullptr) {
        fEntries = new YBlock<intptr_t>(kFirstCapacity);
    }
    fEntries->InsertAt(entry, -1);
}

int32_t AFunctionList::Count() const
{
    return fEntries == nullptr ? 0 : fEntries->Count();
}

intptr_t AFunctionList::At(int32_t index) const
{
    return fEntries->At(index);
}

AFunctionList AFunctionList::operator+(const AFunctionList& other) const
{
    AFunctionList sum(*this);
    for (int32_t i = 0; i < other.Count(); ++i) {
        sum.Append(other.At(i));
    }
    return sum;
}
