// The string streams on a program of operations taken from the input: reads,
// put-backs, formatted extraction, writes and syncs over every buffer mode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "StringStream.h"

namespace {

// Runs the operations of the input on the stream, one byte each (with an argument
// byte for some).
void Run(StringStream& stream, const uint8_t* data, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        uint8_t op = data[i];
        uint8_t argument = i + 1 < size ? data[i + 1] : 0;
        switch (op % 14) {
        case 0:
            stream.get();
            break;
        case 1:
            stream.putback(char(argument));
            ++i;
            break;
        case 2:
            stream.unget();
            break;
        case 3:
            stream.peek();
            break;
        case 4: {
            int value;
            stream >> value;
            break;
        }
        case 5: {
            double value;
            stream >> value;
            break;
        }
        case 6: {
            std::string word;
            stream >> word;
            break;
        }
        case 7: {
            char buffer[64];
            stream.read(buffer, argument % sizeof buffer);
            ++i;
            break;
        }
        case 8:
            stream.put(char(argument));
            ++i;
            break;
        case 9:
            stream << int(argument) - 100;
            ++i;
            break;
        case 10:
            stream.flush();
            break;
        case 11:
            stream.GetString();
            break;
        case 12:
            stream.clear();
            break;
        case 13: {
            std::string line;
            std::getline(stream, line);
            break;
        }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // First byte: the buffer mode; second: how many bytes of the rest are the text.
    const uint8_t mode = data[0] % 3;
    size_t textSize = data[1] <= size - 2 ? data[1] : size - 2;
    String text;
    text.Assign(reinterpret_cast<const char*>(data + 2), int32_t(textSize));
    {
        char small[3]; // outlives the stream, whose destructor syncs through it
        StringStream stream(text);
        if (mode == 1)
            stream.rdbuf()->pubsetbuf(small, 3);
        else if (mode == 2)
            stream.rdbuf()->pubsetbuf(nullptr, 0);
        Run(stream, data + 2 + textSize, size - 2 - textSize);
    }
    {
        // Read alone: every character comes back in order.
        String copy;
        copy.Assign(reinterpret_cast<const char*>(data + 2), int32_t(textSize));
        IStringStream in(copy);
        if (mode == 2)
            in.rdbuf()->pubsetbuf(nullptr, 0);
        for (size_t i = 0; i < textSize; ++i)
            if (in.get() != data[2 + i])
                std::abort();
        if (in.get() != EOF)
            std::abort();
    }
    return 0;
}
