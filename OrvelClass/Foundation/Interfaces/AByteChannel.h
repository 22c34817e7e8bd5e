#pragma once

#include <cstdint>

// Where a persistence stream takes and puts its bytes: a file of the framework, or
// memory in tests. It keeps the foundation free of files, alerts and choosers.
class AByteChannel {
public:
    virtual ~AByteChannel() = default;

    // False when not every byte was taken (the channel has reported why).
    virtual bool WriteBytes(const void* buffer, int32_t count) = 0;
    // True when exactly count bytes were read.
    virtual bool ReadBytes(void* buffer, int32_t count) = 0;
    virtual int64_t GetSize() const = 0;
    virtual int64_t Tell() const = 0;
};
