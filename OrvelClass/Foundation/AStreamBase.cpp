#include "AStreamBase.h"

#include <algorithm>
#include <bit>

#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <vector>

#include "ERR.h"
#include "GMemory.h"

namespace {

constexpr int32_t kLongFieldSize = AStreamBase::kLongSize;

// Numbers are text in the file: they must not follow the process's locale.
locale_t CLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The bytes of eight characters, the first the lowest, that are no digit: their high bits set.
// Each byte is taken on its own (its low seven bits plus a constant stay below 256).
uint64_t NonDigits(uint64_t bytes)
{
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    const uint64_t low = bytes & ~kHighBits;
    const uint64_t aboveNine = low + 0x4646464646464646ull; // high bit set from ':' on
    const uint64_t fromZero = low + 0x5050505050505050ull;  // high bit set from '0' on
    return (bytes | aboveNine | ~fromZero) & kHighBits;
}

// The number the first `count` (1 to 8) of eight digit characters make, the first character
// the most significant. The characters after them may be anything.
uint32_t DigitsValue(uint64_t bytes, int count)
{
    // Only the bytes after the digits can borrow, and they are shifted out; the digits then
    // stand as the last of eight, zeros before them.
    uint64_t v = (bytes - 0x3030303030303030ull) << (8 * (8 - count));
    v = v * 10 + (v >> 8);
    v = ((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) +
         ((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >>
        32;
    return uint32_t(v);
}

// The eight digits of a number below 10^8, one a byte (the values 0 to 9), the most
// significant first in memory: the number split in halves of four digits, those in halves of
// two and those in digits, each step on all the parts in their lanes at once.
uint64_t EightDigits(uint32_t value)
{
    const uint64_t fours = (value / 10000) | (uint64_t(value % 10000) << 32);
    const uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007Full; // a quarter / 100
    const uint64_t twos = hundreds | ((fours - 100 * hundreds) << 16);
    const uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000Full; // a pair / 10
    return tens | ((twos - 10 * tens) << 8);
}

// A long's field: the decimal text as to_chars writes it, the rest of the field zero.
void FormatLong(int32_t value, char* field)
{
    const bool minus = value < 0;
    const uint32_t magnitude = minus ? 0u - uint32_t(value) : uint32_t(value);
    if (magnitude == 0 || magnitude >= 100000000) {
        std::memset(field, 0, kLongFieldSize);
        std::to_chars(field, field + kLongFieldSize, value);
        return;
    }
    const uint64_t digits = EightDigits(magnitude);
    const int leading = std::countr_zero(digits) / 8; // zero digits before the first
    const uint64_t text = (digits >> (8 * leading)) + (0x3030303030303030ull >> (8 * leading));
    char bytes[kLongFieldSize + 1] = {};
    bytes[0] = '-';
    std::memcpy(bytes + 1, &text, sizeof text);
    std::memcpy(field, bytes + (minus ? 0 : 1), kLongFieldSize);
}

// Decimal integer text of a field: leading blanks, an optional sign, digits; stops at the
// field's end or the first character that cannot continue the number. Values beyond 32 bits
// saturate, as the 32-bit conversion of the files' writers did.
template <int32_t Width>
inline int32_t ParseLong(const char* text)
{
    if constexpr (Width >= 9) {
        // A field as this stream writes it: no blank, a "-" or none, fewer than nine digits.
        const bool minus = text[0] == '-';
        uint64_t bytes;
        std::memcpy(&bytes, text + (minus ? 1 : 0), sizeof bytes);
        const uint64_t nonDigits = NonDigits(bytes);
        const int digits = std::countr_zero(nonDigits) / 8;
        if (nonDigits != 0 && digits > 0) {
            const int32_t magnitude = int32_t(DigitsValue(bytes, digits));
            return minus ? -magnitude : magnitude;
        }
    }
    // Up to 18 digits stand in 64 bits as they are: the saturation waits for the end.
    static_assert(Width <= 18);
    const char* const end = text + Width;
    while (text < end && IsBlank(*text)) {
        ++text;
    }
    bool negative = false;
    if (text < end && (*text == '-' || *text == '+')) {
        negative = *text == '-';
        ++text;
    }
    int64_t magnitude = 0;
    for (; text < end && unsigned(*text - '0') < 10u; ++text) {
        magnitude = magnitude * 10 + (*text - '0');
    }
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    if (magnitude > kLimit) {
        magnitude = kLimit;
    }
    int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max()) {
        value = std::numeric_limits<int32_t>::max();
    }
    return int32_t(value);
}

// Decimal floating-point text, read in the C locale; both "1E+20" and "1E+020" forms. The text
// ends at its terminator; `end` is that or further on, as a field's end is.
double ParseDouble(const char* text, const char* end)
{
    const char* p = text;
    while (IsBlank(*p)) {
        ++p;
    }
    const char* digits = (*p == '-' || *p == '+') ? p + 1 : p;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        return 0.0; // decimal only: the conversion stops at the "x"
    }
    // from_chars rounds as strtod does and reads the same decimal forms, without the locale;
    // what it refuses (a "+", a value out of range) and the words (a NaN's payload) go to strtod.
    double value = 0;
    if (*p != '+' && ((*digits >= '0' && *digits <= '9') || *digits == '.') &&
        std::from_chars(p, end, value).ec == std::errc()) {
        return value;
    }
    return strtod_l(p, nullptr, CLocale());
}

double ParseDouble(const char* text)
{
    return ParseDouble(text, text + std::strlen(text));
}

// The text of "%.<precision>G", terminated; answers its length.
int32_t FormatDouble(double value, int precision, char (&text)[64])
{
    auto result = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, precision);
    int32_t length = int32_t(result.ptr - text);
    for (int32_t i = 0; i < length; ++i) {
        if (text[i] >= 'a' && text[i] <= 'z')
            text[i] = char(text[i] - 'a' + 'A');
    }
    text[length] = '\0';
    return length;
}

// The field's text: "%.15G" where that reads back as the same double, "%.16G" or "%.17G"
// where it takes more digits; terminated, answers its length.
//
// For a normal double the shortest text that reads back is mostly that text itself. It is the
// decimal of its length nearest to the value (to_chars picks the nearest among the shortest,
// ties to even, as printf rounds), and so "%.<P>G" for P of its length, whenever the nearest
// P-digit decimal reads back at all: at 17 digits it lies within 5e-17 of the value, while
// the doubles beside it stand at least 1.1e-16 of it apart, so it always does; at 16 digits it
// does wherever the doubles beside stand equally far, that is except at powers of two. At 15
// digits and fewer the value's 15-digit rounding is the shortest text itself: it lies within
// 1.1e-16 of the value, and 15-digit decimals stand at least 1e-15 of it apart. The digits and
// exponent then make the "%G" text directly; other values take the general form's rounding.
int32_t FieldText(double value, char (&text)[64])
{
    if (!std::isfinite(value)) {
        return FormatDouble(value, 15, text);
    }
    char shortest[64];
    const char* end = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
    const char* p = shortest;
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    // The digits without the point, then the exponent.
    char digits[20];
    int n = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && n < int(sizeof digits))
            digits[n++] = *p;
    }
    const int precision = std::clamp(n, 15, 17);
    if (value != 0 && std::fabs(value) < std::numeric_limits<double>::min()) {
        return FormatDouble(value, precision, text);
    }
    int binaryExponent = 0;
    if (n == 16 && std::fabs(std::frexp(value, &binaryExponent)) == 0.5) {
        // Below a power of two the doubles stand half as far: the nearest 16-digit decimal
        // may read back as the double below (2^-24 does), and then it takes 17.
        const int32_t length = FormatDouble(value, 16, text);
        if (ParseDouble(text) == value) {
            return length;
        }
        return FormatDouble(value, 17, text);
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    char* out = text;
    if (exponent < -4 || exponent >= precision) {
        // The scientific form as it stands, in capitals.
        for (const char* c = shortest; c < end; ++c)
            *out++ = *c == 'e' ? 'E' : *c;
    } else {
        if (negative)
            *out++ = '-';
        if (exponent < 0) {
            *out++ = '0';
            *out++ = '.';
            for (int z = 0; z < -exponent - 1; ++z)
                *out++ = '0';
            for (int i = 0; i < n; ++i)
                *out++ = digits[i];
        } else {
            for (int i = 0; i <= exponent; ++i)
                *out++ = i < n ? digits[i] : '0';
            if (n > exponent + 1) {
                *out++ = '.';
                for (int i = exponent + 1; i < n; ++i)
                    *out++ = digits[i];
            }
        }
    }
    *out = '\0';
    return int32_t(out - text);
}

constexpr char kEndMark = '*';

} // namespace

// Keeps the stream's record bookkeeping right whether the contents read or failed.
class AStreamBase::RecordDepth {
public:
    explicit RecordDepth(AStreamBase& stream) : stream_(stream) { stream_.EnterRecord(); }
    ~RecordDepth()
    {
        if (reading_) {
            stream_.EndContents();
        }
        stream_.LeaveRecord();
    }
    RecordDepth(const RecordDepth&) = delete;
    RecordDepth& operator=(const RecordDepth&) = delete;

    void ReadContents(AStreamable& object)
    {
        stream_.BeginContents(&object);
        reading_ = true;
        object.Read(stream_);
    }

private:
    AStreamBase& stream_;
    bool reading_ = false;
};

AStreamBase::AStreamBase() = default;

AStreamBase::~AStreamBase() = default;

int AStreamBase::WriteBytes(const void*, int32_t)
{
    return 0;
}

int AStreamBase::ReadBytes(void*, int32_t)
{
    return 0;
}

int64_t AStreamBase::BytesLeft()
{
    return 0;
}

void AStreamBase::WriteDouble(double value)
{
    // "%25.15G" in the C locale, with 16 or 17 digits where 15 do not read back
    // as the same double (the fewest that do); the widest text still fits the field.
    char text[64];
    const int32_t length = FieldText(value, text);
    char local[kDoubleSize];
    char* field = fPutEnd - fPut >= kDoubleSize ? fPut : local;
    int32_t pad = length < kDoubleSize ? kDoubleSize - length : 0;
    std::memset(field, ' ', size_t(pad));
    std::memcpy(field + pad, text, size_t(kDoubleSize - pad));
    if (field == fPut) {
        fPut += kDoubleSize;
    } else {
        WriteBytes(field, kDoubleSize);
    }
}

void AStreamBase::WriteLong(int32_t value)
{
    PutLong(value);
}

inline void AStreamBase::PutLong(int32_t value)
{
    char local[kLongSize];
    char* field = fPutEnd - fPut >= kLongSize ? fPut : local;
    FormatLong(value, field);
    if (field == fPut) {
        fPut += kLongSize;
    } else {
        WriteBytes(field, kLongSize);
    }
}

void AStreamBase::WriteULong(uint32_t value)
{
    PutLong(int32_t(value));
}

void AStreamBase::WriteShort(int16_t value)
{
    char field[kShortSize] = {};
    std::to_chars(field, field + kShortSize, value);
    Put(field, kShortSize);
}

void AStreamBase::WriteUShort(uint16_t value)
{
    WriteShort(int16_t(value));
}

void AStreamBase::WriteBool(bool value)
{
    const char mark = value ? 'T' : 'F';
    Put(&mark, 1);
}

void AStreamBase::WriteChar(char value)
{
    Put(&value, 1);
}

void AStreamBase::WriteString(const String& text)
{
    int32_t length = text.Length();
    PutLong(length);
    if (length > 0) {
        Put(text.Data(), length);
    }
}

void AStreamBase::WriteShortPoint(const int16_t (&point)[2])
{
    WriteShort(point[0]);
    WriteShort(point[1]);
}

void AStreamBase::WriteLongPoint(const int32_t (&point)[2])
{
    WriteLong(point[0]);
    WriteLong(point[1]);
}

void AStreamBase::WriteShortRect(const int16_t (&rect)[4])
{
    WriteShortPoint({rect[0], rect[1]});
    WriteShortPoint({rect[2], rect[3]});
}

void AStreamBase::WriteLongRect(const int32_t (&rect)[4])
{
    WriteLongPoint({rect[0], rect[1]});
    WriteLongPoint({rect[2], rect[3]});
}

inline bool AStreamBase::PutRef(const AStreamable* object)
{
    if (object == nullptr) {
        PutLong(0);
        return false;
    }
    // Numbers count up from 1 in writing order: unique and non-zero within one file.
    bool added = false;
    PutLong(fWritten.Add(object, added));
    return added;
}

int AStreamBase::WriteRef(const AStreamable* object)
{
    return PutRef(object) ? 1 : 0;
}

int32_t AStreamBase::WrittenRef(const AStreamable* object) const
{
    return fWritten.Find(object);
}

void AStreamBase::ReadField(char* buffer, int32_t size)
{
    if (fGetEnd - fGet >= size) {
        std::memcpy(buffer, fGet, size_t(size));
        fGet += size;
    } else if (!ReadBytes(buffer, size)) {
        ERR_FailSilent();
    }
}

double AStreamBase::ReadDouble()
{
    char field[kDoubleSize + 1];
    ReadField(field, kDoubleSize);
    field[kDoubleSize] = '\0';
    // A number stops at the terminator as at any other character it cannot take.
    return ParseDouble(field, field + kDoubleSize);
}

inline int32_t AStreamBase::TakeLong()
{
    if (fGetEnd - fGet >= kLongSize) {
        const char* field = fGet;
        fGet += kLongSize;
        return ParseLong<kLongSize>(field);
    }
    char field[kLongSize];
    ReadField(field, kLongSize);
    return ParseLong<kLongSize>(field);
}

int32_t AStreamBase::ReadLong()
{
    return TakeLong();
}

uint32_t AStreamBase::ReadULong()
{
    return uint32_t(TakeLong());
}

int16_t AStreamBase::ReadShort()
{
    char field[kShortSize];
    ReadField(field, kShortSize);
    return int16_t(ParseLong<kShortSize>(field));
}

uint16_t AStreamBase::ReadUShort()
{
    return uint16_t(ReadShort());
}

bool AStreamBase::ReadBool()
{
    return TakeChar() == 'T';
}

char AStreamBase::ReadChar()
{
    if (fGet < fGetEnd) {
        return *fGet++;
    }
    char value;
    ReadField(&value, 1);
    return value;
}

void AStreamBase::ReadString(String& text)
{
    uint32_t length = uint32_t(TakeLong());
    // A damaged length must not make us allocate what the file cannot hold.
    if (int64_t(length) > BytesLeft() || length > uint32_t(std::numeric_limits<int32_t>::max())) {
        ERR_FailSilent();
    }
    text.Clear();
    if (length == 0) {
        return;
    }
    // Most texts are short enough for a buffer on the stack.
    char shortText[256];
    std::vector<char> longText;
    char* bytes = shortText;
    if (length > sizeof shortText) {
        longText.resize(length);
        bytes = longText.data();
    }
    ReadField(bytes, int32_t(length));
    text.Assign(bytes, int32_t(length));
}

void AStreamBase::ReadShortPoint(int16_t (&point)[2])
{
    point[0] = ReadShort();
    point[1] = ReadShort();
}

void AStreamBase::ReadLongPoint(int32_t (&point)[2])
{
    point[0] = ReadLong();
    point[1] = ReadLong();
}

void AStreamBase::ReadShortRect(int16_t (&rect)[4])
{
    for (int i = 0; i < 4; ++i) {
        rect[i] = ReadShort();
    }
}

void AStreamBase::ReadLongRect(int32_t (&rect)[4])
{
    for (int i = 0; i < 4; ++i) {
        rect[i] = ReadLong();
    }
}

int AStreamBase::ReadRef(AStreamable*& object, int32_t& number)
{
    number = TakeLong();
    if (number == 0) {
        object = nullptr;
        return 0;
    }
    if (const ReadObject* found = fRead.Find(number)) {
        if (found->Object() == nullptr) {
            ERR_FailSilent(); // a forgotten object
        }
        object = found->Object();
        return 0;
    }
    return 1;
}

void AStreamBase::RegisterRef(int32_t number, AStreamable* object)
{
    // A number registered again names the new object, unclaimed.
    ReadObject read(object, false);
    *fRead.Insert(number, read).first = read;
}

AClassTag AStreamBase::ReadTag()
{
    AClassTag tag;
    if (fGetEnd - fGet >= int32_t(sizeof tag)) {
        std::memcpy(&tag, fGet, sizeof tag);
        fGet += sizeof tag;
    } else if (!ReadBytes(&tag, sizeof tag)) {
        ERR_FailSilent();
    }
    return tag;
}

void AStreamBase::WriteRecord(AStreamable& object)
{
    WriteTag(object.GetTag());
    object.Write(*this);
    Put(&kEndMark, 1);
}

void AStreamBase::WriteObject(AStreamable* object)
{
    if (PutRef(object)) {
        WriteRecord(*object);
    }
}

void AStreamBase::ReadRecord(AStreamable& object)
{
    RecordDepth record(*this);
    ReadTag();
    record.ReadContents(object);
    // The end mark's value is not checked; a file that ends here is truncated.
    TakeChar();
}

AStreamable* AStreamBase::CreateObject(AClassTag tag)
{
    // Records of one class mostly come in runs.
    if (tag != fLastTag || fLastCreator == nullptr) {
        AStreamCreator creator = FindStreamCreator(tag);
        if (creator == nullptr) {
            return nullptr;
        }
        fLastTag = tag;
        fLastCreator = creator;
    }
    return fLastCreator();
}

void AStreamBase::ReadObjectInto(void* variable, AObjectCast cast, AObjectBind bind, bool owning)
{
    const int32_t number = TakeLong();
    if (number == 0) {
        bind(variable, nullptr);
        return;
    }
    if (ReadObject* found = fRead.Find(number)) {
        // An object read earlier in this file.
        AStreamable* object = found->Object();
        if (object == nullptr) {
            ERR_FailSilent(); // a forgotten object
        }
        void* typed = cast(object);
        if (typed == nullptr || (owning && !Claim(*found))) {
            ERR_FailSilent();
        }
        bind(variable, typed);
        return;
    }
    RecordDepth record(*this);
    AStreamable* created = CreateObject(ReadTag());
    if (created == nullptr) {
        ERR_FailSilent();
    }
    void* typed = cast(created);
    if (typed == nullptr) {
        // Nothing refers to it yet: it goes before anyone can see it.
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        delete created;
        ERR_FailSilent();
    }
    // Registered before its contents, so that references to it from inside them resolve. A
    // new object is in no record being read, so an owning reference takes it.
    fRead.Insert(number, ReadObject(created, owning));
    bind(variable, typed);
    record.ReadContents(*created);
    TakeChar();
}

int32_t AStreamBase::ReadCount(int32_t minimumItemSize)
{
    int32_t count = ReadLong();
    if (count < 0 || int64_t(count) * (minimumItemSize > 0 ? minimumItemSize : 0) > BytesLeft()) {
        ERR_FailSilent();
    }
    return count;
}

bool AStreamBase::Claim(ReadObject& read) const
{
    if (read.Claimed()) {
        return false;
    }
    for (const AStreamable* reading : fBeingRead) {
        if (reading == read.Object()) {
            return false;
        }
    }
    read.Claim();
    return true;
}

bool AStreamBase::ClaimRef(int32_t number)
{
    ReadObject* read = fRead.Find(number);
    return read != nullptr && Claim(*read);
}

std::vector<AStreamable*> AStreamBase::UnclaimedObjects()
{
    std::vector<AStreamable*> unclaimed;
    ForEachUnclaimed([&](AStreamable* object) { unclaimed.push_back(object); });
    return unclaimed;
}

void AStreamBase::ForgetObject(const AStreamable* object)
{
    fRead.ForEach([&](int32_t, ReadObject& read) {
        if (read.Object() == object) {
            read = ReadObject(nullptr, true);
        }
    });
}

void AStreamBase::BeginContents(const AStreamable* object)
{
    fBeingRead.push_back(object);
}

void AStreamBase::EndContents()
{
    if (!fBeingRead.empty()) {
        fBeingRead.pop_back();
    }
}

void AStreamBase::EnterRecord()
{
    if (fRecordDepth >= kMaxRecordDepth) {
        ERR_FailSilent();
    }
    ++fRecordDepth;
}

void AStreamBase::LeaveRecord()
{
    if (fRecordDepth > 0) {
        --fRecordDepth;
    }
}
