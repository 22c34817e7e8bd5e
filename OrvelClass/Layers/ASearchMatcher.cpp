/*
 * Decides whether a number meets a range condition and whether a name meets a text condition.
 * Integers and doubles go through one template and so follow the same rules, and an unknown
 * condition code counts as not met.
 */
#include "ASearchMatcher.h"

namespace {

template <typename T>
bool RangeTest(int32_t type, T value, T from, T to)
{
    switch (type) {
    case ASearchMatcher::kBetween:
        // Both ends belong to the range: 3 to 5 accepts 3 and 5. The other kinds use from alone.
        return from <= value && value <= to;
    case ASearchMatcher::kEqual:
        return value == from;
    case ASearchMatcher::kAbove:
        return value > from;
    case ASearchMatcher::kAtLeast:
        return value >= from;
    case ASearchMatcher::kBelow:
        return value < from;
    case ASearchMatcher::kAtMost:
        return value <= from;
    default:
        return false;
    }
}

} // namespace

bool ASearchMatcher::InRange(int32_t type, int64_t value, int64_t from, int64_t to)
{
    return RangeTest(type, value, from, to);
}

bool ASearchMatcher::InRange(int32_t type, double value, double from, double to)
{
    return RangeTest(type, value, from, to);
}

bool ASearchMatcher::NameMatches(int32_t kind, const String& name, const String& text)
{
    // Only the name is put in capitals, so text must arrive in capitals to match.
    const String upper = name.ToUpper();
    const int32_t length = upper.Length();
    const int32_t textLength = text.Length();
    switch (kind) {
    case kContains:
        return upper.FindString(text, 0) >= 0;
    case kEquals:
        return upper == text;
    case kBeginsWith:
        return length >= textLength && upper.Mid(0, textLength) == text;
    case kEndsWith:
        // A 7-character name and a 3-character text give 4, where the ending starts; the length
        // test keeps this from going negative.
        return length >= textLength && upper.Suffix(length - textLength) == text;
    default:
        return false;
    }
}
