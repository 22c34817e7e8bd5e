/*
 * Keeps checked expressions keyed by their text and function list, so a repeated text needs no new
 * SetText and Check. Get asks Find first and, on a miss, builds an expression and stores it
 * through FreeSlot. The cache owns what it stores, so a returned pointer holds until a later Get
 * evicts its entry or Clear runs.
 */
#include "AExportExpressionCache.h"

#include "AExpression.h"

AExportExpressionCache& AExportExpressionCache::operator=(const AExportExpressionCache& other)
{
    // Assignment copies no entries; sharing the pointers would make both caches delete the same
    // expressions.
    if (&other != this)
        Clear();
    return *this;
}

AExportExpressionCache::~AExportExpressionCache()
{
    Clear();
}

void AExportExpressionCache::Clear()
{
    for (int32_t i = 0; i < count_; ++i) {
        A_DELETE(entries_[i].expression);
        entries_[i] = Entry();
    }
    count_ = 0;
    last_ = -1;
}

AExportExpressionCache::Entry* AExportExpressionCache::Find(const String& text, AFunCxList* functions)
{
    // The entry of the previous call first: most items compute one text.
    if (last_ >= 0 && entries_[last_].functions == functions && entries_[last_].text == text)
        return &entries_[last_];
    for (int32_t i = 0; i < count_; ++i) {
        if (entries_[i].functions == functions && entries_[i].text == text) {
            last_ = i;
            return &entries_[i];
        }
    }
    return nullptr;
}

AExportExpressionCache::Entry& AExportExpressionCache::FreeSlot()
{
    if (count_ < kCapacity) {
        last_ = count_++;
        return entries_[last_];
    }
    // A full cache gives up the entry with the smallest lastUse, the one untouched for longest.
    int32_t oldest = 0;
    for (int32_t i = 1; i < count_; ++i)
        if (entries_[i].lastUse < entries_[oldest].lastUse)
            oldest = i;
    A_DELETE(entries_[oldest].expression);
    entries_[oldest] = Entry();
    last_ = oldest;
    return entries_[oldest];
}

AExpression* AExportExpressionCache::Get(const String& text, AFunCxList* functions, String& errors)
{
    Entry* entry = Find(text, functions);
    if (entry == nullptr) {
        AExpression* expression = A_NEW AExpression(functions);
        expression->SetText(text);
        // A text that fails is not stored, so asking for it again repeats the check and reports
        // its errors again.
        if (!expression->Check(errors)) {
            A_DELETE(expression);
            return nullptr;
        }
        entry = &FreeSlot();
        entry->text = text;
        entry->functions = functions;
        entry->expression = expression;
    }
    entry->lastUse = ++clock_;
    return entry->expression;
}
