#include "AStream.h"

#include <algorithm>
#include <cstring>

#include "APendingError.h"
#include "ERR.h"

AStream::AStream(AByteChannel* file, int32_t mode) : fFile(file)
{
    Open(mode);
}

AStream::~AStream() = default;

void AStream::Open(int32_t mode)
{
    SetMode(mode);
    ERR_FRAME(frame, "AStream") {
        if (mode == kModeWrite) {
            GetVersionRecord() = *gProgramVersionRecord;
            GetVersionRecord().Write(*this);
        } else if (mode == kModeRead) {
            int64_t size = fFile->GetSize();
            int64_t offset = fFile->Tell();
            fBytesLeft = size > offset ? size - offset : 0;
            GetVersionRecord().Read(*this);
            if (!gProgramVersionRecord->IsReadable(GetVersionRecord())) {
                ERR_FailSilent();
            }
        }
    }
    ERR_ON_FAILURE(frame) {
        // A head that cannot be read at all is a bad format too.
        if (mode == kModeRead) {
            APendingError::SetParameter(2, "Bad file format.");
            APendingError::Set(APendingError::kError, kBadFormatError, kBadFormatMessage);
        }
    }
}

int AStream::WriteBytes(const void* data, int32_t count)
{
    // A file that cannot take the bytes has shown why; the document must not be
    // taken for saved.
    if (!fFile->WriteBytes(data, count)) {
        ERR_FailSilent();
    }
    return 1;
}

int AStream::ReadBytes(void* data, int32_t count)
{
    // The fields are a few bytes each: they come out of a read-ahead of the channel. Only
    // bytes the file holds are read ahead, so a read past its end fails as before.
    if (count > 0 && Buffered(count)) {
        std::memcpy(data, fAhead.data() + fAheadAt, size_t(count));
        fAheadAt += size_t(count);
    } else if (!ReadUnbuffered(data, count)) {
        fBytesLeft = 0;
        return 0;
    }
    fBytesLeft = fBytesLeft > count ? fBytesLeft - count : 0;
    return 1;
}

bool AStream::Buffered(int32_t count)
{
    const size_t have = fAhead.size() - fAheadAt;
    if (size_t(count) <= have)
        return true;
    if (count >= kReadAhead / 2)
        return false;
    // Beyond what is buffered the file holds fBytesLeft - have bytes.
    const int64_t rest = fBytesLeft - int64_t(have);
    if (rest < int64_t(count) - int64_t(have))
        return false;
    const size_t wanted = size_t(std::min<int64_t>(kReadAhead, rest));
    if (have > 0)
        std::memmove(fAhead.data(), fAhead.data() + fAheadAt, have);
    fAhead.resize(have + wanted);
    fAheadAt = 0;
    if (!fFile->ReadBytes(fAhead.data() + have, int32_t(wanted))) {
        fAhead.clear();
        return false;
    }
    return true;
}

bool AStream::ReadUnbuffered(void* data, int32_t count)
{
    // What was read ahead comes first.
    const size_t have = fAhead.size() - fAheadAt;
    if (count > 0 && have > 0) {
        const size_t taken = std::min(have, size_t(count));
        std::memcpy(data, fAhead.data() + fAheadAt, taken);
        fAheadAt += taken;
        if (taken == size_t(count))
            return true;
        return fFile->ReadBytes(static_cast<char*>(data) + taken, count - int32_t(taken));
    }
    return fFile->ReadBytes(data, count);
}

int64_t AStream::BytesLeft()
{
    return fBytesLeft;
}
