/*
 * Writes export text to files through a buffer, turning line feeds into CR LF pairs. BeginRun
 * forgets the files of the last run; Open, the writes and Close follow for each file. Errors go
 * through Fail, which closes the file and raises a pending error. With no file open, writes are
 * dropped silently.
 */
#include "AExportOutput.h"

#include <cstring>

#include "APendingError.h"

namespace {

constexpr size_t kFlushSize = 1 << 16;

} // namespace

AExportOutput::~AExportOutput()
{
    Abandon();
}

void AExportOutput::BeginRun()
{
    Abandon();
    opened_.clear();
}

void AExportOutput::Open(const String& path)
{
    Close();
    std::string name(path.Data(), size_t(path.Length()));
    // A file's first opening in a run replaces its old content; opening it again appends.
    bool first = opened_.insert(name).second;
    path_ = path;
    file_ = std::fopen(name.c_str(), first ? "wb" : "ab");
    if (file_ == nullptr)
        Fail(kCannotCreateMessage);
}

void AExportOutput::Write(const char* text, int32_t length)
{
    if (file_ == nullptr)
        return;
    // Runs between line feeds go in whole.
    const char* at = text;
    // A negative length counts as zero.
    const char* end = text + (length > 0 ? length : 0);
    while (at < end) {
        const char* feed = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
        if (feed == nullptr) {
            buffer_.append(at, size_t(end - at));
            break;
        }
        buffer_.append(at, size_t(feed - at));
        buffer_ += "\r\n";
        at = feed + 1;
    }
    if (buffer_.size() >= kFlushSize)
        Flush();
}

// For text without line feeds: a feed in it would go out without its carriage return.
void AExportOutput::WriteWithoutFeeds(const char* text, int32_t length)
{
    if (file_ == nullptr)
        return;
    if (length > 0)
        buffer_.append(text, size_t(length));
    if (buffer_.size() >= kFlushSize)
        Flush();
}

void AExportOutput::Flush()
{
    size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    bool complete = written == buffer_.size();
    buffer_.clear();
    if (!complete || std::ferror(file_))
        Fail(kCannotWriteMessage);
}

void AExportOutput::Close()
{
    if (file_ == nullptr)
        return;
    Flush();
    bool flushed = std::fflush(file_) == 0;
    std::FILE* file = file_;
    file_ = nullptr;
    bool closed = std::fclose(file) == 0;
    if (!flushed || !closed)
        Fail(kCannotWriteMessage);
}

void AExportOutput::Abandon()
{
    // What the run wrote before it failed stays on disk, as far as it can.
    if (file_ != nullptr) {
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
        std::fclose(file_);
    }
    buffer_.clear();
    file_ = nullptr;
}

void AExportOutput::Fail(uint16_t message)
{
    // Emptied first, so that Abandon does not try to write the same text again.
    buffer_.clear();
    Abandon();
    APendingError::Clear();
    APendingError::SetParameter(1, path_);
    APendingError::Raise(APendingError::kError, kExportError, message);
}
