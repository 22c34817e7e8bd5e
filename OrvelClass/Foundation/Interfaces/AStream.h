#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "AByteChannel.h"
#include "AStreamBase.h"

// The persistence stream on a byte channel, a document file as a rule. Opening for writing writes this program's
// version record at the head; opening for reading reads the file's record and accepts
// only what this program can read ("Bad file format." otherwise).
//
// Written fields reach the channel in pieces of 64 KiB: a piece the channel refuses fails the
// write that hands it over, or Flush. A stream destroyed with bytes still held hands them
// over too (unless it is destroyed by a failure), and the channel keeps the refusal: a file
// answers it from Close, and a save through AFile::Replace fails.
//
// A large file is read on a helper thread, in pieces of 1 MiB a few pieces ahead of the
// fields taken; the channel is then read by that thread alone until the stream is reopened or
// destroyed. A piece the channel cannot give fails the read that reaches it.
class AStream : public AStreamBase {
public:
    // The channel stays open and belongs to its owner.
    AStream(AByteChannel* file, int32_t mode);
    ~AStream() override;

    virtual void Open(int32_t mode);

    int WriteBytes(const void* data, int32_t count) override;
    int ReadBytes(void* data, int32_t count) override;
    int64_t BytesLeft() override;

    // Hands the written bytes held to the channel; fails silently when it refuses them.
    void Flush();

    // The error number of a file whose head is not a readable version record.
    static constexpr int16_t kBadFormatError = -996;
    static constexpr uint16_t kBadFormatMessage = 6;

private:
    static constexpr int32_t kPiece = 1 << 16;
    // False when the channel refused the bytes held; they are dropped either way.
    bool HandOver();
    void DropReadAhead();
    int ReadFromPieces(void* data, int32_t count);

    class Pieces;
    std::unique_ptr<Pieces> fPieces; // the helper thread's read-ahead of a large file

    AByteChannel* fFile;
    std::vector<char> fBuffer; // written bytes not yet handed over, or bytes read ahead
    int64_t fBeyond = 0;       // while reading: the file's bytes after those read ahead
    int fFailuresAtOpen = 0;   // exceptions in flight when the stream was made
};
