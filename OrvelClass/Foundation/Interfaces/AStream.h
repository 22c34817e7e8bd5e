#pragma once

#include <cstdint>
#include <vector>

#include "AByteChannel.h"
#include "AStreamBase.h"

// The persistence stream on a byte channel, a document file as a rule. Opening for writing writes this program's
// version record at the head; opening for reading reads the file's record and accepts
// only what this program can read ("Bad file format." otherwise).
class AStream : public AStreamBase {
public:
    // The channel stays open and belongs to its owner.
    AStream(AByteChannel* file, int32_t mode);
    ~AStream() override;

    virtual void Open(int32_t mode);

    int WriteBytes(const void* data, int32_t count) override;
    int ReadBytes(void* data, int32_t count) override;
    int64_t BytesLeft() override;

    // The error number of a file whose head is not a readable version record.
    static constexpr int16_t kBadFormatError = -996;
    static constexpr uint16_t kBadFormatMessage = 6;

private:
    static constexpr int32_t kReadAhead = 1 << 16;
    // Makes count bytes available in the read-ahead when the file holds them; false for a
    // large read, which goes to the channel directly.
    bool Buffered(int32_t count);
    bool ReadUnbuffered(void* data, int32_t count);

    AByteChannel* fFile;
    int64_t fBytesLeft = 0;   // known while reading
    std::vector<char> fAhead; // read from the channel, not yet taken
    size_t fAheadAt = 0;      // the first byte not yet taken
};
