#pragma once
// The matching rules of a search: range tests by range type, name tests by
// match kind and the is/is-not choice every criterion has.
#include <cstdint>

#include "String.h"

class ASearchMatcher {
public:
    enum RangeType : int32_t { kBetween = 0, kEqual, kAbove, kAtLeast, kBelow, kAtMost };
    enum NameMatch : int32_t { kContains = 0, kEquals, kBeginsWith, kEndsWith };

    // An unknown range type is never met.
    static bool InRange(int32_t type, int64_t value, int64_t from, int64_t to);
    static bool InRange(int32_t type, double value, double from, double to);
    // The name is upper-cased; text is the stored upper-case text. An unknown kind is never met.
    static bool NameMatches(int32_t kind, const String& name, const String& text);
    // With is at 1 the test must pass, at 0 it must fail.
    static bool Passes(int32_t is, bool met) { return (is != 0) == met; }
};
