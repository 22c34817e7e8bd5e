#include "AStream.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "APendingError.h"
#include "ERR.h"

AStream::AStream(AByteChannel* file, int32_t mode) : fFile(file), fFailuresAtOpen(std::uncaught_exceptions())
{
    Open(mode);
}

AStream::~AStream()
{
    // Not while a failure unwinds the writing: what it wrote is dropped by whoever catches it.
    if (GetMode() == kModeWrite && std::uncaught_exceptions() <= fFailuresAtOpen) {
        HandOver();
    }
}

void AStream::Open(int32_t mode)
{
    Flush();
    SetMode(mode);
    SetPutArea(nullptr, nullptr);
    DropReadAhead();
    ERR_FRAME(frame, "AStream") {
        if (mode == kModeWrite) {
            fBuffer.resize(kPiece);
            SetPutArea(fBuffer.data(), fBuffer.data() + fBuffer.size());
            GetVersionRecord() = *gProgramVersionRecord;
            GetVersionRecord().Write(*this);
        } else if (mode == kModeRead) {
            int64_t size = fFile->GetSize();
            int64_t offset = fFile->Tell();
            fBeyond = size > offset ? size - offset : 0;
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

bool AStream::HandOver()
{
    char* begin = fBuffer.data();
    const int32_t held = int32_t(PutPosition() - begin);
    if (held <= 0) {
        return true;
    }
    SetPutArea(begin, begin + fBuffer.size());
    return fFile->WriteBytes(begin, held);
}

void AStream::Flush()
{
    // A file that cannot take the bytes has shown why; the document must not be
    // taken for saved.
    if (GetMode() == kModeWrite && !HandOver()) {
        ERR_FailSilent();
    }
}

int AStream::WriteBytes(const void* data, int32_t count)
{
    if (count <= 0) {
        return 1;
    }
    if (GetMode() != kModeWrite) {
        if (!fFile->WriteBytes(data, count)) {
            ERR_FailSilent();
        }
        return 1;
    }
    char* end = fBuffer.data() + fBuffer.size();
    if (end - PutPosition() < count) {
        Flush();
        if (count >= kPiece) {
            if (!fFile->WriteBytes(data, count)) {
                ERR_FailSilent();
            }
            return 1;
        }
    }
    std::memcpy(PutPosition(), data, size_t(count));
    SetPutArea(PutPosition() + count, end);
    return 1;
}

void AStream::DropReadAhead()
{
    fBuffer.clear();
    SetGetArea(nullptr, nullptr);
}

int AStream::ReadBytes(void* data, int32_t count)
{
    // The fields are a few bytes each: they come out of a read-ahead of the channel. Only
    // bytes the file holds are read ahead, so a read past its end fails as before.
    const char* at = GetPosition();
    const size_t have = size_t(GetEnd() - at);
    if (count >= 0 && size_t(count) <= have) {
        if (count > 0) {
            std::memcpy(data, at, size_t(count));
        }
        SetGetArea(at + count, GetEnd());
        return 1;
    }
    if (count > 0) {
        // What was read ahead comes first; a large rest comes from the channel directly.
        const int32_t rest = count - int32_t(have);
        if (rest >= kPiece / 2 || fBeyond < rest) {
            if (have > 0) {
                std::memcpy(data, at, have);
            }
            if (fFile->ReadBytes(static_cast<char*>(data) + have, rest)) {
                fBeyond = fBeyond > rest ? fBeyond - rest : 0;
                DropReadAhead();
                return 1;
            }
        } else {
            if (have > 0) {
                std::memmove(fBuffer.data(), at, have);
            }
            const int32_t wanted = int32_t(std::min<int64_t>(kPiece, fBeyond));
            fBuffer.resize(have + size_t(wanted));
            if (fFile->ReadBytes(fBuffer.data() + have, wanted)) {
                fBeyond -= wanted;
                std::memcpy(data, fBuffer.data(), size_t(count));
                SetGetArea(fBuffer.data() + count, fBuffer.data() + fBuffer.size());
                return 1;
            }
        }
    }
    DropReadAhead();
    fBeyond = 0;
    return 0;
}

int64_t AStream::BytesLeft()
{
    return fBeyond + (GetEnd() - GetPosition());
}
