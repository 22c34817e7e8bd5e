// Reads contour text block by block: comment and name lines, the count line
// with its values, and the vertex lines. A line feed, or a carriage return
// with one, ends a line; numbers are read in the C locale as full doubles. A
// format error fills the pending error (kind 3, error 3001) and fails.
#pragma once

#include <cstdint>
#include <istream>
#include <locale>

#include "APoint.h"

class AContourBuilder;

class AContourTextReader {
public:
    static constexpr int16_t kImportFailed = 3001;
    static constexpr uint16_t kFileFormat = 3001;
    static constexpr uint16_t kClipboardFormat = 3002;

    // The stream reads in the C locale until the reader goes.
    AContourTextReader(std::istream& in, bool fromClipboard);
    ~AContourTextReader();
    AContourTextReader(const AContourTextReader&) = delete;
    AContourTextReader& operator=(const AContourTextReader&) = delete;

    // Skips comment and empty lines; with a builder, name lines name it.
    void SkipComments(AContourBuilder* builder);
    // False at the end of the input.
    bool ReadCount(int32_t* count);
    // A decimal whole number of 32 bits after white space, line ends
    // included, and the delimiter after it; false at the end of the input.
    // Anything else fails with the message.
    bool ReadWholeNumber(int32_t* number, uint16_t message);
    // A value that cannot be read fails with the message, or the reader's
    // format message when 0.
    void ReadValues(AContourBuilder& builder, uint16_t message = 0);
    // The last vertex of a block may be missing: it then stays (0, 0).
    APoint ReadVertex(bool last);
    // A number as the stream's own reading of a double takes it (white space first), with the
    // same characters consumed, the same value to the bit and the same state; false when that
    // reading fails, also beyond the largest double.
    bool ReadNumber(double* value);
    [[noreturn]] void FormatError(uint16_t message);
    [[noreturn]] void FormatError();

private:
    static constexpr int32_t kLineBuffer = 200;

    bool AtLineEnd();
    void SkipRestOfLine();
    void SkipDelimiter();
    void ReadDollarWord(AContourBuilder& builder, uint16_t message);
    [[noreturn]] void ValueError(uint16_t message);

    std::istream& in_;
    std::locale saved_;
    bool fromClipboard_;
};
