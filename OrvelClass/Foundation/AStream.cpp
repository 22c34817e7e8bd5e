#include "AStream.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

#include "APendingError.h"
#include "ERR.h"

// The channel's bytes in pieces, read on a thread of their own while the stream takes the
// pieces before. The stream holds one piece at a time; the thread reads at most kCount ahead.
class AStream::Pieces {
public:
    static constexpr int64_t kSize = 1 << 20;
    static constexpr uint64_t kCount = 4;
    // Smaller files are read as they always were, a few reads in all.
    static constexpr int64_t kFrom = 8 * kSize;

    Pieces(AByteChannel* channel, int64_t bytes) : channel_(channel), left_(bytes)
    {
        for (Slot& slot : slots_)
            slot.bytes = std::make_unique<char[]>(size_t(kSize));
        thread_ = std::thread([this] { Run(); });
    }
    ~Pieces()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    // The next piece in file order, and its size; null when the channel could not give it or
    // the file holds no more. The piece handed out before may be overwritten from now on.
    const char* Next(int32_t& size)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (holding_) {
            holding_ = false;
            ++taken_;
            changed_.notify_all();
        }
        changed_.wait(lock, [this] { return read_ > taken_ || finished_; });
        if (read_ == taken_)
            return nullptr;
        const Slot& slot = slots_[taken_ % kCount];
        if (!slot.ok)
            return nullptr;
        holding_ = true;
        size = slot.size;
        return slot.bytes.get();
    }

    // Keeps the thread off the channel while the caller uses it.
    std::unique_lock<std::mutex> LockChannel() { return std::unique_lock<std::mutex>(channelMutex_); }

private:
    struct Slot {
        std::unique_ptr<char[]> bytes;
        int32_t size = 0;
        bool ok = false;
    };

    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (left_ > 0) {
            changed_.wait(lock, [this] { return stop_ || read_ - taken_ < kCount; });
            if (stop_)
                break;
            Slot& slot = slots_[read_ % kCount];
            const int32_t size = int32_t(std::min(kSize, left_));
            lock.unlock();
            bool ok = false;
            {
                std::lock_guard<std::mutex> channel(channelMutex_);
                try {
                    ok = channel_->ReadBytes(slot.bytes.get(), size);
                } catch (...) {
                    ok = false;
                }
            }
            lock.lock();
            slot.size = size;
            slot.ok = ok;
            ++read_;
            left_ -= size;
            changed_.notify_all();
            if (!ok)
                break;
        }
        finished_ = true;
        changed_.notify_all();
    }

    AByteChannel* channel_;
    int64_t left_; // bytes of the file not yet read by the thread
    Slot slots_[kCount];
    uint64_t read_ = 0;  // pieces the thread has read
    uint64_t taken_ = 0; // pieces the stream is done with
    bool holding_ = false;
    bool stop_ = false;
    bool finished_ = false;
    std::mutex mutex_;
    std::mutex channelMutex_;
    std::condition_variable changed_;
    std::thread thread_;
};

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
            if (fBeyond >= Pieces::kFrom) {
                try {
                    fPieces = std::make_unique<Pieces>(fFile, fBeyond);
                } catch (const std::exception&) {
                    fPieces.reset(); // without a thread the file is read as a small one is
                }
            }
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
        std::unique_lock<std::mutex> channel;
        if (fPieces)
            channel = fPieces->LockChannel();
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
    SetGetArea(nullptr, nullptr);
    fPieces.reset();
    fBuffer.clear();
}

int AStream::ReadFromPieces(void* data, int32_t count)
{
    char* out = static_cast<char*>(data);
    const char* at = GetPosition();
    size_t have = size_t(GetEnd() - at);
    size_t wanted = size_t(count);
    for (;;) {
        const size_t n = std::min(have, wanted);
        if (n > 0) {
            std::memcpy(out, at, n);
        }
        out += n;
        at += n;
        have -= n;
        wanted -= n;
        if (wanted == 0) {
            SetGetArea(at, at + have);
            return 1;
        }
        int32_t size = 0;
        at = fPieces->Next(size);
        if (at == nullptr) {
            break;
        }
        fBeyond -= size;
        have = size_t(size);
    }
    DropReadAhead();
    fBeyond = 0;
    return 0;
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
    if (fPieces && count > 0) {
        return ReadFromPieces(data, count);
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
