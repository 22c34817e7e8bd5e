/*
 * Parses contour text from an input stream: comment lines, counts, lines of values and vertices.
 * The reader works on the caller's stream under the classic locale and gives the former locale
 * back when destroyed. Numbers collect character by character in a NumberText, which ConvertNumber
 * then turns into a double; values go on to the AContourBuilder in the order read. Bad input ends
 * in APendingError::Raise, and the code after such a call counts on it not returning.
 */
#include "AContourTextReader.h"

#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <system_error>

#include "AContourBuilder.h"
#include "APendingError.h"

namespace {

constexpr int32_t kFormatKind = 3;
constexpr int32_t kRestOfLine = 32767;

bool StartsNumber(int c)
{
    return std::isdigit(c) || c == '-' || c == '+' || c == '.';
}

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

// The characters that the stream's number reading takes, in the C locale: a sign, the
// digits with one decimal point, and an exponent after a digit, its sign included. Leading
// zeros count as one.
class NumberText {
public:
    // The first 64 characters stay in short_, so an ordinary number needs no string. The 65th
    // copies those 64 to long_ and follows them there; from then on Data() hands out long_.
    void Add(char c)
    {
        if (size_ < sizeof short_)
            short_[size_] = c;
        else {
            if (size_ == sizeof short_)
                long_.assign(short_, size_);
            long_.push_back(c);
        }
        ++size_;
    }
    const char* Data() const { return size_ <= sizeof short_ ? short_ : long_.data(); }
    size_t Size() const { return size_; }

private:
    char short_[64];
    size_t size_ = 0;
    std::string long_;
};

// The text's number as the C library's strtod in the C locale reads it, only when it reads
// the whole text: false otherwise, and for a number beyond the largest double.
bool ConvertNumber(const NumberText& text, double* value)
{
    const char* begin = text.Data();
    const char* end = begin + text.Size();
    // from_chars takes no plus sign; the digits after one read the same.
    const char* digits = begin != end && *begin == '+' ? begin + 1 : begin;
    double v = 0;
    const auto [stop, error] = std::from_chars(digits, end, v);
    // Both tests are needed: "1e" stops at the e, short of the end, while an empty text stops at
    // its end but carries an error.
    if (stop != end || (error != std::errc() && error != std::errc::result_out_of_range))
        return false;
    if (error == std::errc::result_out_of_range) {
        // Beyond the doubles' range, too large or rounding to zero: strtod tells them apart.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        // NumberText's characters have no closing null, which strtod_l needs. 1e400 comes back
        // infinite and is refused; 1e-400 comes back as zero and is accepted.
        const std::string copy(begin, end);
        v = strtod_l(copy.c_str(), nullptr, c);
        if (std::isinf(v))
            return false;
    }
    *value = v;
    return true;
}

} // namespace

// Takes characters as long as they can belong to a number and leaves the next one in the stream.
// Failure sets failbit like the stream's own extraction, and *value is then untouched.
bool AContourTextReader::ReadNumber(double* value)
{
    // The sentry skips white space as the stream's own number reading does.
    std::istream::sentry sentry(in_);
    if (!sentry)
        return false;
    std::streambuf* buffer = in_.rdbuf();
    NumberText text;
    int c = buffer->sgetc();
    bool eof = c == std::char_traits<char>::eof();
    auto next = [&] {
        c = buffer->snextc();
        eof = c == std::char_traits<char>::eof();
    };
    if (!eof && (c == '+' || c == '-')) {
        text.Add(char(c));
        next();
    }
    bool mantissa = false;
    while (!eof && c == '0') {
        if (!mantissa) {
            text.Add('0');
            mantissa = true;
        }
        next();
    }
    bool point = false;
    bool exponent = false;
    while (!eof) {
        if (IsDigit(c)) {
            text.Add(char(c));
            mantissa = true;
        } else if (c == '.' && !point && !exponent) {
            text.Add('.');
            point = true;
        } else if ((c == 'e' || c == 'E') && !exponent && mantissa) {
            text.Add('e');
            exponent = true;
            next();
            if (eof)
                break;
            // A character after the e that is no sign goes round the loop again: in 1e5 the 5 is
            // then taken as a digit.
            if (c != '+' && c != '-')
                continue;
            text.Add(char(c));
        } else {
            break;
        }
        next();
    }
    const bool converted = ConvertNumber(text, value);
    std::ios_base::iostate state = converted ? std::ios_base::goodbit : std::ios_base::failbit;
    if (eof)
        state |= std::ios_base::eofbit;
    if (state != std::ios_base::goodbit)
        in_.setstate(state);
    return converted;
}


AContourTextReader::AContourTextReader(std::istream& in, bool fromClipboard)
    : in_(in), saved_(in.imbue(std::locale::classic())), fromClipboard_(fromClipboard)
{}

AContourTextReader::~AContourTextReader()
{
    in_.imbue(saved_);
}

void AContourTextReader::FormatError(uint16_t message)
{
    APendingError::Raise(kFormatKind, kImportFailed, message);
}

void AContourTextReader::FormatError()
{
    FormatError(fromClipboard_ ? kClipboardFormat : kFileFormat);
}

bool AContourTextReader::AtLineEnd()
{
    const int c = in_.peek();
    if (c == '\n')
        return true;
    if (c != '\r')
        return false;
    // The CR has to be taken to see what follows it, then put back. unget clears eofbit first, so
    // a CR that ends the input is put back too.
    in_.get();
    const bool crlf = in_.peek() == '\n';
    in_.unget();
    return crlf;
}

// Passes over empty lines and lines that begin with #, up to the first other line. A builder gets
// the text after "## NAME:", in any letter case; with a null builder names are passed over too.
void AContourTextReader::SkipComments(AContourBuilder* builder)
{
    for (;;) {
        const int c = in_.peek();
        if (c != '#' && !AtLineEnd())
            return;
        // At most 199 characters of a line are consumed; the rest stays input.
        std::string line;
        while (int32_t(line.size()) < kLineBuffer - 1) {
            const int next = in_.get();
            if (next == std::char_traits<char>::eof())
                break;
            line.push_back(char(next));
            if (next == '\n')
                break;
        }
        const bool lineFeed = !line.empty() && line.back() == '\n';
        if (lineFeed)
            line.pop_back();
        // A CR is part of the line end only right before its line feed, also
        // when the buffer ended between the two.
        if (!line.empty() && line.back() == '\r' && (lineFeed || in_.peek() == '\n'))
            line.pop_back();
        std::string head = line.substr(0, 8);
        for (char& h : head)
            h = char(std::toupper(static_cast<unsigned char>(h)));
        if (builder != nullptr && head == "## NAME:")
            builder->SetName(String(line.substr(8).c_str()));
        if (in_.eof())
            return;
    }
}

// False means the input ended before a number; text that is no number raises the format error
// instead.
bool AContourTextReader::ReadCount(int32_t* count)
{
    in_ >> std::ws;
    if (in_.peek() == std::char_traits<char>::eof())
        return false;
    long n = 0;
    if (!(in_ >> n))
        FormatError();
    *count = int32_t(n);
    SkipDelimiter();
    return true;
}

bool AContourTextReader::ReadWholeNumber(int32_t* number, uint16_t message)
{
    in_ >> std::ws;
    if (in_.peek() == std::char_traits<char>::eof())
        return false;
    long long n = 0;
    // Read in 64 bits and checked before narrowing, so 3000000000 raises the message rather than
    // wrapping.
    if (!(in_ >> n) || n < INT32_MIN || n > INT32_MAX)
        FormatError(message);
    *number = int32_t(n);
    SkipDelimiter();
    return true;
}

// Takes one character after a number, so in "12,5" the comma goes and 5 comes next. A line end
// stays for the caller to see.
void AContourTextReader::SkipDelimiter()
{
    const int c = in_.peek();
    if (c != std::char_traits<char>::eof() && !std::isdigit(c) && !AtLineEnd())
        in_.get();
}

void AContourTextReader::ValueError(uint16_t message)
{
    if (message == 0)
        FormatError();
    FormatError(message);
}

// Reads one line: "1.5 $N/A -2" adds three values. Blanks separate them; a comma raises the error.
void AContourTextReader::ReadValues(AContourBuilder& builder, uint16_t message)
{
    for (;;) {
        // AtLineEnd comes first because a CR before a line feed must not go as a blank; a lone CR
        // does.
        while (!AtLineEnd() && (in_.peek() == ' ' || in_.peek() == '\t' || in_.peek() == '\r' || in_.peek() == '\v' ||
                                in_.peek() == '\f'))
            in_.get();
        if (in_.bad())
            FormatError(kFileFormat);
        const int c = in_.peek();
        if (c == std::char_traits<char>::eof() || AtLineEnd())
            break;
        if (StartsNumber(c)) {
            double value = 0;
            if (!ReadNumber(&value))
                ValueError(message);
            builder.AddValue(GeneralValue(value));
        } else if (c == '$') {
            ReadDollarWord(builder, message);
        } else {
            ValueError(message);
        }
    }
    SkipRestOfLine();
}

void AContourTextReader::ReadDollarWord(AContourBuilder& builder, uint16_t message)
{
    in_.get();
    auto next = [&] { return std::toupper(in_.get()); };
    if (next() != 'N')
        ValueError(message);
    const int second = next();
    // The short circuit matters: next() takes a character, and the third is read in just one of
    // the two branches.
    if (second == '/' && next() == 'A') {
        builder.AddValue(GeneralValue::NotAvailable());
        return;
    }
    if (second == 'A' && next() == 'N') {
        GeneralValue failed;
        failed.SetStatus(GeneralValue::kError);
        builder.AddValue(failed);
        return;
    }
    ValueError(message);
}

void AContourTextReader::SkipRestOfLine()
{
    in_.ignore(kRestOfLine, '\n');
}

// A missing or unreadable coordinate is an error, except in the last vertex, where it stays 0.
APoint AContourTextReader::ReadVertex(bool last)
{
    APoint p(0, 0);
    double x = 0;
    double y = 0;
    if (ReadNumber(&x)) {
        p.x = x;
        const int c = in_.peek();
        if (c != std::char_traits<char>::eof() && !std::isdigit(c))
            in_.get();
        if (ReadNumber(&y))
            p.y = y;
    }
    const bool failed = in_.fail();
    // A failed stream would ignore nothing, so the state is cleared before the rest of the line is
    // dropped.
    if (failed)
        in_.clear();
    SkipRestOfLine();
    // Lines after the last vertex stay unread for the caller, since a null builder would lose a
    // name there.
    if (!last)
        SkipComments(nullptr);
    if (failed && !last)
        FormatError();
    return p;
}
