#include "AStream.h"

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
    if (!fFile->ReadBytes(data, count)) {
        fBytesLeft = 0;
        return 0;
    }
    fBytesLeft = fBytesLeft > count ? fBytesLeft - count : 0;
    return 1;
}

int64_t AStream::BytesLeft()
{
    return fBytesLeft;
}
