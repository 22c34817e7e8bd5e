#include "AContourTextReader.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "AContourBuilder.h"
#include "APendingError.h"

namespace {

constexpr int32_t kFormatKind = 3;
constexpr int32_t kRestOfLine = 32767;

bool StartsNumber(int c)
{
    return std::isdigit(c) || c == '-' || c == '+' || c == '.';
}

} // namespace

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
    in_.get();
    const bool crlf = in_.peek() == '\n';
    in_.unget();
    return crlf;
}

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
    if (!(in_ >> n) || n < INT32_MIN || n > INT32_MAX)
        FormatError(message);
    *number = int32_t(n);
    SkipDelimiter();
    return true;
}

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

void AContourTextReader::ReadValues(AContourBuilder& builder, uint16_t message)
{
    for (;;) {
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
            if (!(in_ >> value))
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

APoint AContourTextReader::ReadVertex(bool last)
{
    APoint p(0, 0);
    double x = 0;
    double y = 0;
    if (in_ >> x) {
        p.x = x;
        const int c = in_.peek();
        if (c != std::char_traits<char>::eof() && !std::isdigit(c))
            in_.get();
        if (in_ >> y)
            p.y = y;
    }
    const bool failed = in_.fail();
    if (failed)
        in_.clear();
    SkipRestOfLine();
    if (!last)
        SkipComments(nullptr);
    if (failed && !last)
        FormatError();
    return p;
}
