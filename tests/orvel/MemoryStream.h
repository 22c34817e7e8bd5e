/*
 * Keeps the bytes and a read position together, so a test can read back what it wrote through the
 * same object. Reading only moves the position, so Bytes still gives the whole content.
 */
#pragma once

#include <cstring>
#include <string>

#include "AStreamBase.h"

// A stream over bytes in memory: what is written is appended, reads take from the front.
class MemoryStream : public AStreamBase {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::string bytes) : fBytes(std::move(bytes)) {}

    int WriteBytes(const void* data, int32_t count) override
    {
        fBytes.append(static_cast<const char*>(data), size_t(count));
        return 1;
    }
    int ReadBytes(void* data, int32_t count) override
    {
        // A read that cannot be met in full copies nothing and uses up the rest: with 3 bytes left
        // and 4 wanted it answers 0 and leaves none.
        if (count < 0 || fBytes.size() - fPosition < size_t(count)) {
            fPosition = fBytes.size();
            return 0;
        }
        std::memcpy(data, fBytes.data() + fPosition, size_t(count));
        fPosition += size_t(count);
        return 1;
    }
    int64_t BytesLeft() override { return int64_t(fBytes.size() - fPosition); }

    const std::string& Bytes() const { return fBytes; }
    size_t Position() const { return fPosition; }

private:
    std::string fBytes;
    // Stays within the size of fBytes, so the unsigned subtractions above cannot wrap.
    size_t fPosition = 0;
};
