// The number scanner on any text, from a string stream and from the text itself:
// both forms must take the same characters and give the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ANumberScanner.h"
#include "StringStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const int32_t length = int32_t(size);
    double fromText = 0;
    int32_t taken = ANumberScanner::ScanText(text, length, fromText);

    String source;
    source.Assign(text, length);
    IStringStream in(source);
    double fromStream = 0;
    int32_t consumed = 0;
    bool complete = ANumberScanner::Scan(in, fromStream, consumed);

    if (complete != (taken >= 0) || (complete && consumed != taken) ||
        std::memcmp(&fromText, &fromStream, sizeof fromText) != 0)
        std::abort();
    // What follows the number is still there to read.
    if (complete && taken < length && in.get() != (unsigned char)text[taken])
        std::abort();
    return 0;
}
