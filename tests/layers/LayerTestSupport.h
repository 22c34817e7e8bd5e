#pragma once
// Helpers of the layer tests: streams at a chosen file format, the stream's field
// encodings spelled out, and reads that must fail.

#include <string>

#include "../orvel/MemoryStream.h"
#include "../orvel/StreamTestSupport.h"
#include "AVersionRecord.h"
#include "String.h"

inline std::string Std(const String& s)
{
    return std::string(s.Data(), size_t(s.Length()));
}

// The current file format unless told otherwise.
inline void SetFormat(AStreamBase& stream, int16_t format = 29)
{
    stream.GetVersionRecord() = AVersionRecord(2, 1, 3, 0, String("t"), format, 1, String("Tessorand"));
}

namespace fields {
inline std::string Field(const std::string& text, size_t width)
{
    return text + std::string(width - text.size(), '\0');
}
inline std::string Short(int value)
{
    return Field(std::to_string(value), 7);
}
inline std::string Long(int value)
{
    return Field(std::to_string(value), 12);
}
inline std::string Bool(bool value)
{
    return value ? "T" : "F";
}
inline std::string Text(const std::string& text)
{
    return Long(int(text.size())) + text;
}
// "%25.15G"
inline std::string Double(const std::string& text)
{
    return std::string(25 - text.size(), ' ') + text;
}
} // namespace fields

// A description record as a file of the given format holds it: no links, no
// parameters, no search request.
inline std::string DescriptionRecord(int format, const std::string& kind)
{
    using namespace fields;
    std::string bytes = Text("Wells") + Text("m") + Text(kind) + Bool(kind == "Information");
    if (format >= 17) {
        bytes += Short(2);
    }
    bytes += Bool(true) + Bool(false) + Bool(true) + Bool(true) + Bool(true) + Long(0) + Long(0) + Long(0) + "ParB" +
             Long(0) + "*";
    if (format >= 6) {
        bytes += Long(0);
    }
    if (format >= 10) {
        bytes += Text("template");
    }
    return bytes;
}
