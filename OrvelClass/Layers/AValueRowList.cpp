/*
 * Keeps a list of value rows that it owns: Append stores a copy and Clear deletes it, so two lists
 * never share a row.
 */
#include "AValueRowList.h"

AValueRowList::AValueRowList(const AValueRowList& other) : AObject()
{
    *this = other;
}

AValueRowList& AValueRowList::operator=(const AValueRowList& other)
{
    // Assigning a list to itself would otherwise delete the rows before copying them.
    if (this != &other) {
        Clear();
        for (int32_t i = 0; i < other.fRows.Count(); ++i) {
            Append(*other.fRows.Item(i));
        }
    }
    return *this;
}

AValueRowList::~AValueRowList()
{
    Clear();
}

void AValueRowList::Append(const AValueRow& row)
{
    fRows.InsertAt(new AValueRow(row), -1);
}

void AValueRowList::Clear()
{
    for (int32_t i = 0; i < fRows.Count(); ++i) {
        delete fRows.Item(i);
    }
    fRows.Clear();
}
