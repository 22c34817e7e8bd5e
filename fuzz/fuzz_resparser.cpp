// The resource file parser on any text: it answers an error or a library, never more.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ResLibrary.h"
#include "ResModule.h"
#include "ResParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    ResLibrary library("Fuzz");
    std::string error;
    ResParser::Parse(text, "fuzz.res", library, error);
    return 0;
}
