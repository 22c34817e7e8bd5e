/*
 * Implements a counted-length string whose copies share one StringRep until one of them is
 * changed. Before changing text in place, methods check shares and capacity; otherwise they build
 * a new representation and release the old one. In-place growth keeps one byte beyond the text
 * free, which CStr needs for its terminator. Appends and joins sum their sizes with SumLength
 * before allocating, so a total past INT32_MAX throws with the old text intact. The + operators
 * return a TempString, whose representation an assignment takes over without copying.
 */
#include "String.h"

#include <cstring>
#include <istream>
#include <ostream>
#include <stdexcept>

namespace {

// Adds in 64 bits so that two large 32-bit lengths cannot wrap before the test: 2147483647 plus 1
// throws instead of turning negative.
int32_t SumLength(int64_t a, int64_t b)
{
    int64_t sum = a + b;
    if (sum > INT32_MAX)
        throw std::length_error("String: length out of range");
    return int32_t(sum);
}

int32_t TextLength(const char* text)
{
    return text ? SumLength(int64_t(std::strlen(text)), 0) : 0;
}

// Holds the given bytes; answers rep (with the bytes copied) for chaining.
StringRep* Filled(StringRep* rep, const char* a, int32_t na, const char* b, int32_t nb)
{
    if (na > 0)
        std::memcpy(rep->Text(), a, size_t(na));
    if (nb > 0)
        std::memcpy(rep->Text() + na, b, size_t(nb));
    return rep;
}

} // namespace

// ---- construction and assignment -------------------------------------------

String::String(const char* text) : rep_(StringRep::Empty())
{
    int32_t n = TextLength(text);
    if (n > 0)
        rep_ = Filled(StringRep::Allocate(n), text, n, nullptr, 0);
}

String::String(const char* buffer, int32_t n) : rep_(StringRep::Empty())
{
    if (buffer && n > 0)
        rep_ = Filled(StringRep::Allocate(n), buffer, n, nullptr, 0);
}

String::String(char c) : rep_(StringRep::Allocate(1))
{
    rep_->Text()[0] = c;
}

String::String(const SubString& range) : String(range.owner_->Data() + range.start_, range.length_) {}

// Adds a holder for a copy of s. A count of 0 is passed through unchanged. The call may move s to
// another representation, so callers must use the result and not a pointer read from s earlier.
StringRep* String::Share(const String& s)
{
    StringRep* rep = s.rep_;
    if (rep->shares == 0)
        return rep;
    // The empty record has capacity 0 and may wrap to 0, after which the test above leaves it
    // alone.
    if (++rep->shares != 0 || rep->capacity == 0)
        return rep;
    // The 256th holder: take back the wrapped share and the source's own, and
    // move the source onto a fresh copy that it then shares with the caller.
    rep->shares -= 2;
    // With 255 holders the increment wrapped to 0 and the subtraction made it 254, the holders
    // that remain once s moves away; the copy is held twice.
    StringRep* fresh = Filled(StringRep::Allocate(rep->length), rep->Text(), rep->length, nullptr, 0);
    fresh->AddShare();
    s.rep_ = fresh;
    return fresh;
}

String& String::operator=(const String& other)
{
    // Taking the new share before releasing the old one keeps the text alive when a string is
    // assigned to itself.
    StringRep* rep = Share(other);
    rep_->Release();
    rep_ = rep;
    return *this;
}

String& String::operator=(String&& other) noexcept
{
    if (this != &other) {
        rep_->Release();
        rep_ = other.rep_;
        other.rep_ = StringRep::Empty();
    }
    return *this;
}

String& String::operator=(const TempString& temp)
{
    StringRep* rep = temp.rep_;
    // The temporary's share passes to this string uncounted, and the flag records that it no
    // longer holds one.
    temp.handedOver_ = 1;
    rep_->Release();
    rep_ = rep;
    return *this;
}

String& String::operator=(const char* text)
{
    return Assign(text, TextLength(text));
}

void String::AssignChar(char c)
{
    // The shared empty representation has capacity 0 and is never written.
    if (rep_->shares == 1 && rep_->capacity > 1) {
        rep_->Text()[0] = c;
        rep_->length = 1;
        return;
    }
    rep_->Release();
    rep_ = StringRep::Allocate(1);
    rep_->Text()[0] = c;
}

// Null or a negative n gives an empty string. The buffer may be part of this string's own text:
// one character is passed by value, and the in-place path uses memmove.
String& String::Assign(const char* buffer, int32_t n)
{
    if (!buffer || n < 0)
        n = 0;
    if (n == 1) {
        AssignChar(buffer[0]);
        return *this;
    }
    if (rep_->shares < 2 && uint32_t(n) < rep_->capacity) {
        if (n > 0)
            std::memmove(rep_->Text(), buffer, size_t(n));
        rep_->length = n;
        return *this;
    }
    // Copy before the release: the buffer may lie in the old text.
    StringRep* rep = Filled(StringRep::Allocate(n), buffer, n, nullptr, 0);
    rep_->Release();
    rep_ = rep;
    return *this;
}

// ---- reading ---------------------------------------------------------------

const char* String::CStr() const
{
    // Text that fills its capacity moves to a representation with more room, so even this const
    // call may replace rep_ and end earlier pointers into the text.
    if (rep_->length != 0 && uint32_t(rep_->length) >= rep_->capacity)
        const_cast<String*>(this)->Reallocate(rep_->length + 1);
    // The terminator lies past the length, so other holders see the same text; the empty record is
    // not written to.
    if (rep_->capacity != 0)
        rep_->Text()[rep_->length] = '\0';
    return rep_->Text();
}

void String::MakePrivate()
{
    StringRep* rep = Filled(StringRep::Allocate(rep_->length), rep_->Text(), rep_->length, nullptr, 0);
    rep_->Release();
    rep_ = rep;
}

// Gives a writable reference, so a shared representation is copied first, or the other holders
// would change too. The string must not be shared again before the write, and i must lie inside
// the text.
char& String::CharRef(int32_t i)
{
    if (rep_->shares != 1)
        MakePrivate();
    return rep_->Text()[i];
}

// ---- appending and reshaping -----------------------------------------------

void String::MoveTo(int32_t capacityFor, int32_t keep)
{
    StringRep* rep = Filled(StringRep::Allocate(capacityFor), rep_->Text(), keep, nullptr, 0);
    if (rep != StringRep::Empty())
        rep->length = keep;
    rep_->Release();
    rep_ = rep;
}

// Writes in place when the representation is unshared and a byte stays free after the new
// character: with capacity 128, a length of 126 still fits, while 127 moves.
void String::AppendChar(char c)
{
    int32_t length = rep_->length;
    if (rep_->shares <= 1 && rep_->capacity > uint32_t(length) + 1) {
        rep_->Text()[length] = c;
        rep_->length = length + 1;
        return;
    }
    MoveTo(SumLength(length, 1), length);
    rep_->Text()[length] = c;
    rep_->length = length + 1;
}

String& String::operator+=(char c)
{
    AppendChar(c);
    return *this;
}

String& String::Append(const char* text)
{
    return Append(text, TextLength(text));
}

String& String::Append(const String& other)
{
    if (other.IsEmpty())
        return *this;
    if (rep_ == StringRep::Empty())
        return *this = other;
    return Append(other.Data(), other.Length());
}

// Null, or n below 1, changes nothing. The buffer may point into this string, since the in-place
// path uses memmove and the other one copies before it releases.
String& String::Append(const char* buffer, int32_t n)
{
    if (!buffer || n <= 0)
        return *this;
    if (n == 1) {
        AppendChar(buffer[0]);
        return *this;
    }
    if (rep_ == StringRep::Empty())
        return Assign(buffer, n);
    int32_t length = rep_->length;
    int32_t newLength = SumLength(length, n);
    if (rep_->shares < 2 && uint32_t(newLength) < rep_->capacity) {
        std::memmove(rep_->Text() + length, buffer, size_t(n));
        rep_->length = newLength;
        return *this;
    }
    StringRep* rep = Filled(StringRep::Allocate(newLength), rep_->Text(), length, buffer, n);
    rep_->Release();
    rep_ = rep;
    return *this;
}

// Moves to a new representation even for n of 0, so the result is unshared unless empty. With c of
// -1 the added bytes count in the length but are left unset for the caller to fill.
String& String::AppendFill(int32_t n, int c)
{
    if (n < 0)
        return *this;
    int32_t length = rep_->length;
    int32_t newLength = SumLength(length, n);
    MoveTo(newLength, length);
    if (c != -1 && n > 0)
        std::memset(rep_->Text() + length, c, size_t(n));
    if (rep_ != StringRep::Empty())
        rep_->length = newLength;
    return *this;
}

String& String::Prepend(const String& other)
{
    if (other.IsEmpty())
        return *this;
    if (rep_ == StringRep::Empty())
        return *this = other;
    int32_t length = rep_->length;
    StringRep* rep = Filled(StringRep::Allocate(SumLength(other.Length(), length)), other.Data(), other.Length(),
                            rep_->Text(), length);
    rep_->Release();
    rep_ = rep;
    return *this;
}

String& String::PrependChar(char c)
{
    int32_t length = rep_->length;
    if (rep_->shares == 1 && rep_->capacity > uint32_t(length) + 1) {
        std::memmove(rep_->Text() + 1, rep_->Text(), size_t(length));
        rep_->Text()[0] = c;
        rep_->length = length + 1;
        return *this;
    }
    StringRep* rep = Filled(StringRep::Allocate(SumLength(length, 1)), &c, 1, rep_->Text(), length);
    rep_->Release();
    rep_ = rep;
    return *this;
}

// Answers 1 and the removed character, or 0 with c untouched when empty. Asking for capacity - 1
// keeps the room as it was: capacity 256 asks for 255 and gets 256 again.
int String::TakeFirst(char& c)
{
    int32_t length = rep_->length;
    if (length == 0)
        return 0;
    c = rep_->Text()[0];
    StringRep* rep = Filled(StringRep::Allocate(int32_t(rep_->capacity - 1)), rep_->Text() + 1, length - 1, nullptr, 0);
    if (rep != StringRep::Empty())
        rep->length = length - 1;
    rep_->Release();
    rep_ = rep;
    return 1;
}

// Unshared text only gets a smaller length; shared text is copied without its last character, so
// that the other holders keep theirs.
int String::TakeLast(char& c)
{
    int32_t length = rep_->length;
    if (length == 0)
        return 0;
    c = rep_->Text()[length - 1];
    if (length == 1) {
        rep_->Release();
        rep_ = StringRep::Empty();
    } else if (rep_->shares == 1) {
        rep_->length = length - 1;
    } else {
        MoveTo(length - 1, length - 1);
    }
    return 1;
}

void String::Truncate(int32_t n)
{
    if (n >= 0 && n < rep_->length)
        MoveTo(n, n);
}

void String::Reallocate(int32_t n)
{
    if (n >= 0)
        MoveTo(n, n < rep_->length ? n : rep_->length);
}

// Makes room for n but does not lengthen the text: a length of 5 stays 5 after Resize(50) and
// becomes 3 after Resize(3).
void String::Resize(int32_t n)
{
    if (n < 0)
        return;
    int32_t keep = n < rep_->length ? n : rep_->length;
    if (rep_->length == 0 || rep_->shares != 1 || rep_->capacity <= uint32_t(n))
        MoveTo(n, keep);
    else
        rep_->length = keep;
}

// ---- ranges ----------------------------------------------------------------

void SubString::Replace(const char* text, int32_t n)
{
    // The text must not lie in the owner's own bytes, since the tail moves before it is copied in;
    // the assignments below pass a separate String.
    String& owner = *owner_;
    int32_t ownerLength = owner.Length();
    if (length_ == 0 && n == 0)
        return;
    int32_t newLength = SumLength(int64_t(ownerLength) - length_, n);
    // The new room covers the longer of old and new text, because the whole old text is copied
    // first and then shifted.
    if (owner.rep_->shares != 1 || uint32_t(newLength) >= owner.rep_->capacity)
        owner.MoveTo(newLength > ownerLength ? newLength : ownerLength, ownerLength);
    char* t = owner.rep_->Text();
    // Replacing 3 characters at index 2 with 5 in a text of 10 moves the last 5 from index 5 to 7.
    std::memmove(t + start_ + n, t + start_ + length_, size_t(ownerLength - start_ - length_));
    if (n > 0)
        std::memcpy(t + start_, text, size_t(n));
    owner.rep_->length = newLength;
}

SubString& SubString::operator=(const String& text)
{
    if (length_ == owner_->Length()) {
        *owner_ = text;
        return *this;
    }
    // Holding a share forces a fresh representation when text shares the owner's.
    String keep(text);
    Replace(keep.Data(), keep.Length());
    return *this;
}

SubString& SubString::operator=(const char* text)
{
    if (length_ == owner_->Length()) {
        *owner_ = text;
        return *this;
    }
    return *this = String(text);
}

SubString& SubString::operator=(const SubString& other)
{
    return *this = String(other);
}

// ---- comparison and search -------------------------------------------------

bool String::operator==(const String& other) const
{
    if (rep_ == other.rep_)
        return true;
    int32_t length = rep_->length;
    if (length != other.rep_->length)
        return false;
    if (length == 0)
        return true;
    const char* a = rep_->Text();
    const char* b = other.rep_->Text();
    if (a[0] != b[0] || (length > 1 && a[1] != b[1]))
        return false;
    return std::memcmp(a, b, size_t(length)) == 0;
}

// Null equals no string, not even an empty one. The length test is needed besides the memcmp, as
// text may run on after a matching start.
bool String::operator==(const char* text) const
{
    if (!text)
        return false;
    int32_t length = rep_->length;
    const char* a = rep_->Text();
    if (length == 0)
        return text[0] == '\0';
    if (text[0] == '\0' || text[0] != a[0])
        return false;
    if (length > 1 && text[1] != a[1])
        return false;
    return std::strlen(text) == size_t(length) && std::memcmp(a, text, size_t(length)) == 0;
}

int32_t String::CommonPrefixLength(const String& other) const
{
    int32_t n = rep_->length < other.rep_->length ? rep_->length : other.rep_->length;
    const char* a = rep_->Text();
    const char* b = other.rep_->Text();
    int32_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

int32_t String::CommonPrefixLength(const char* text) const
{
    if (!text)
        return 0;
    int32_t n = rep_->length;
    const char* a = rep_->Text();
    int32_t i = 0;
    while (i < n && text[i] != '\0' && a[i] == text[i])
        ++i;
    return i;
}

// Answers where this string stops matching other, or -1 when it is equal or a prefix: "ab" against
// "abc" gives -1, "abc" against "ab" gives 2.
int32_t String::MismatchIndex(const String& other) const
{
    int32_t n = rep_->length;
    int32_t m = other.rep_->length;
    const char* a = rep_->Text();
    const char* b = other.rep_->Text();
    for (int32_t i = 0; i < n; ++i) {
        if (i >= m)
            return m;
        if (a[i] != b[i])
            return i;
    }
    return -1;
}

int32_t String::MismatchIndex(const char* text) const
{
    if (!text)
        text = "";
    int32_t n = rep_->length;
    const char* a = rep_->Text();
    for (int32_t i = 0; i < n; ++i) {
        if (text[i] == '\0')
            return i;
        if (a[i] != text[i])
            return i;
    }
    return -1;
}

int32_t String::FindChar(char c, int32_t start) const
{
    if (start < 0)
        start = 0;
    if (start >= rep_->length)
        return -1;
    const char* t = rep_->Text();
    const void* hit = std::memchr(t + start, c, size_t(rep_->length - start));
    return hit ? int32_t(static_cast<const char*>(hit) - t) : -1;
}

int32_t String::LastIndexOf(char c) const
{
    const char* t = rep_->Text();
    for (int32_t i = rep_->length - 1; i >= 0; --i)
        if (t[i] == c)
            return i;
    return -1;
}

// An empty s is found at start, even at the very end. The length test subtracts rather than adds,
// so it cannot overflow.
int32_t String::FindString(const String& s, int32_t start) const
{
    if (start < 0)
        start = 0;
    int32_t length = rep_->length;
    int32_t n = s.Length();
    if (start > length || n > length - start)
        return -1;
    if (n == 0)
        return start;
    const char* t = rep_->Text();
    const char* p = s.Data();
    // A match can begin no later than last. Looking for "ab" in "xaab", memchr stops at 1, memcmp
    // rejects "aa", and the next round matches at 2.
    const char* last = t + (length - n);
    for (const char* q = t + start; q <= last; ++q) {
        q = static_cast<const char*>(std::memchr(q, p[0], size_t(last - q) + 1));
        if (!q)
            return -1;
        if (std::memcmp(q, p, size_t(n)) == 0)
            return int32_t(q - t);
    }
    return -1;
}

namespace {

// Marks the byte values of a set once, so a search costs one lookup per character. The cast to
// uint8_t keeps bytes above 127 from becoming negative indexes.
struct CharSet {
    explicit CharSet(const String& set)
    {
        for (int32_t i = 0; i < set.Length(); ++i)
            member[uint8_t(set.CharAt(i))] = true;
    }
    bool member[256] = {};
};

} // namespace

int32_t String::FindFirstOf(const String& set) const
{
    CharSet table(set);
    const char* t = rep_->Text();
    for (int32_t i = 0; i < rep_->length; ++i)
        if (table.member[uint8_t(t[i])])
            return i;
    return -1;
}

int32_t String::SpanOf(const String& set) const
{
    CharSet table(set);
    const char* t = rep_->Text();
    int32_t i = 0;
    while (i < rep_->length && table.member[uint8_t(t[i])])
        ++i;
    return i;
}

// Answers the full length when no member occurs, where FindFirstOf answers -1.
int32_t String::SpanNotOf(const String& set) const
{
    CharSet table(set);
    const char* t = rep_->Text();
    int32_t i = 0;
    while (i < rep_->length && !table.member[uint8_t(t[i])])
        ++i;
    return i;
}

// Doubles the value, adds the next byte as signed and negates when the sign bit is set: "ab" gives
// 97, then 2 * 97 + 98 = 292. Unsigned arithmetic makes the wraps defined, and signed char gives
// the same hash where plain char is unsigned.
int32_t String::Hash() const
{
    uint32_t h = 0;
    const signed char* t = reinterpret_cast<const signed char*>(rep_->Text());
    for (int32_t i = 0; i < rep_->length; ++i) {
        h = 2 * h + uint32_t(int32_t(t[i]));
        if (int32_t(h) < 0)
            h = 0u - h;
    }
    return int32_t(h);
}

// The result first shares this text; CharRef copies it at the first letter to change, so a string
// without lower-case letters stays shared. Characters outside a to z are left alone.
String String::ToUpper() const
{
    String result(*this);
    for (int32_t i = 0; i < result.Length(); ++i) {
        char c = result.CharAt(i);
        if (c >= 'a' && c <= 'z')
            result.CharRef(i) = char(c - 'a' + 'A');
    }
    return result;
}

String String::ToLower() const
{
    String result(*this);
    for (int32_t i = 0; i < result.Length(); ++i) {
        char c = result.CharAt(i);
        if (c >= 'A' && c <= 'Z')
            result.CharRef(i) = char(c - 'A' + 'a');
    }
    return result;
}

// ---- concatenation ---------------------------------------------------------

TempString operator+(const String& a, const String& b)
{
    if (b.IsEmpty())
        return TempString(String::Share(a));
    if (a.IsEmpty())
        return TempString(String::Share(b));
    return TempString(
        Filled(StringRep::Allocate(SumLength(a.Length(), b.Length())), a.Data(), a.Length(), b.Data(), b.Length()));
}

TempString operator+(const String& a, const char* b)
{
    int32_t nb = TextLength(b);
    if (nb == 0)
        return TempString(String::Share(a));
    return TempString(Filled(StringRep::Allocate(SumLength(a.Length(), nb)), a.Data(), a.Length(), b, nb));
}

TempString operator+(const char* a, const String& b)
{
    int32_t na = TextLength(a);
    if (b.IsEmpty() && na == 0)
        return TempString(StringRep::Empty());
    return TempString(Filled(StringRep::Allocate(SumLength(na, b.Length())), a, na, b.Data(), b.Length()));
}

TempString operator+(const String& a, char b)
{
    return TempString(Filled(StringRep::Allocate(SumLength(a.Length(), 1)), a.Data(), a.Length(), &b, 1));
}

TempString operator+(char a, const String& b)
{
    return TempString(Filled(StringRep::Allocate(SumLength(1, b.Length())), &a, 1, b.Data(), b.Length()));
}

// ---- numbers ---------------------------------------------------------------

String LongToString(long value)
{
    if (value == 0)
        return String("0");
    bool negative = value < 0;
    // Negating as unsigned gives the right magnitude for the lowest long too, which has no
    // positive counterpart.
    unsigned long magnitude = negative ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    int32_t digits = 0;
    for (unsigned long m = magnitude; m != 0; m /= 10)
        ++digits;
    char text[24];
    int32_t n = digits + (negative ? 1 : 0);
    if (negative)
        text[0] = '-';
    // Fills from the back: -45 has n of 3, puts 5 at index 2 and 4 at index 1, and leaves the sign
    // at 0.
    for (int32_t i = n - 1; magnitude != 0; --i, magnitude /= 10)
        text[i] = char('0' + magnitude % 10);
    return String(text, n);
}

String IntToString(int32_t value)
{
    return LongToString(value);
}

// ---- streams ---------------------------------------------------------------

std::ostream& operator<<(std::ostream& out, const String& s)
{
    return out.write(s.Data(), s.Length());
}

// Reads through the stream's buffer up to a newline, which is consumed and dropped. A last line
// without one is returned with the stream already failed, so a failed state does not mean an empty
// line.
String ReadLine(std::istream& in)
{
    String line;
    if (in.fail())
        return line;
    std::streambuf* buffer = in.rdbuf();
    char chunk[1024];
    int32_t n = 0;
    for (;;) {
        // End of file is the integer result, so a 0xFF byte is an ordinary character.
        int c = buffer ? buffer->sbumpc() : std::char_traits<char>::eof();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit | std::ios::failbit);
            break;
        }
        if (c == '\n')
            break;
        chunk[n++] = char(c);
        if (n == int32_t(sizeof chunk)) {
            line.Append(chunk, n);
            n = 0;
        }
    }
    line.Append(chunk, n);
    return line;
}

// Replaces the text with up to n bytes and answers how many came, or -1 for a negative n. The old
// text is not kept, so a shared or too small representation is released before the new one is
// allocated.
int32_t String::ReadFrom(std::istream& in, int32_t n)
{
    if (n < 0)
        return -1;
    if (rep_->shares > 1 || rep_->capacity <= uint32_t(n)) {
        rep_->Release();
        rep_ = StringRep::Allocate(n);
    }
    int32_t got = 0;
    if (n > 0) {
        in.read(rep_->Text(), n);
        got = int32_t(in.gcount());
    }
    if (rep_ != StringRep::Empty())
        rep_->length = got;
    return got;
}
