#pragma once
// The parsed expressions of one export item, keyed by the substituted text and
// the function-context list it was parsed over, so that a loop running the
// item once per node parses each text once. Bounded: when full, the entry used
// least recently goes.

#include <cstdint>

#include "String.h"

class AExpression;
class AFunCxList;

class AExportExpressionCache {
public:
    static constexpr int32_t kCapacity = 16;

    AExportExpressionCache() = default;
    // A copy starts empty: the trees belong to the item that built them.
    AExportExpressionCache(const AExportExpressionCache&) {}
    AExportExpressionCache& operator=(const AExportExpressionCache&);
    ~AExportExpressionCache();

    // The expression of the text over the list; an entry is made from a fresh
    // parse. Null with the parser's message when the text does not read.
    AExpression* Get(const String& text, AFunCxList* functions, String& errors);
    void Clear();
    int32_t Count() const { return count_; }

private:
    struct Entry {
        String text;
        AFunCxList* functions = nullptr;
        AExpression* expression = nullptr;
        uint64_t lastUse = 0;
    };

    Entry* Find(const String& text, AFunCxList* functions);
    Entry& FreeSlot();

    Entry entries_[kCapacity];
    int32_t count_ = 0;
    int32_t last_ = -1;
    uint64_t clock_ = 0;
};
