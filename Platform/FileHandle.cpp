// A toolkit file on one POSIX descriptor with a 64 KiB buffer.
#include "FileHandle.h"

#include "Backend.h"
#include "FILE.h"
#include "FMGR.h"
#include "FNAME.h"
#include "SystemDriver.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr size_t kBufferSize = 64 * 1024;

int SyncDescriptor(int fd)
{
    int result;
    do
        result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    return result;
}

// Makes a rename in the directory of path survive a crash of the machine. The
// rename has happened by then: a failure here has nothing left to undo.
void SyncDirectoryOf(const std::string& path)
{
    std::string directory;
    FNAME_SplitFile(path, &directory, nullptr);
    int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    SyncDescriptor(fd);
    ::close(fd);
}

// A replacement is stored on the disk every this many bytes while it is written.
constexpr int64_t kStoreStep = 16 << 20;

// Sets the stop flag a worker thread waits on, wakes it and waits for it to end.
void EndThread(std::thread& thread, std::mutex& mutex, bool& stop, std::condition_variable& wake)
{
    if (!thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
    }
    wake.notify_all();
    thread.join();
}

} // namespace

// Stores the bytes of a file written so far on the disk (fdatasync) on a thread of its own,
// while the writes go on. The descriptor stays open until Stop has returned.
class StoreBehind {
public:
    explicit StoreBehind(int fd) : fd_(fd), thread_([this] { Run(); }) {}
    ~StoreBehind() { Stop(); }
    StoreBehind(const StoreBehind&) = delete;
    StoreBehind& operator=(const StoreBehind&) = delete;

    // A request made while a store runs is taken up when it ends.
    void Ask()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++asked_;
        }
        wake_.notify_one();
    }
    // Waits for the store under way; the errno of the first store that failed, 0 when none did.
    int Stop()
    {
        EndThread(thread_, mutex_, stop_, wake_);
        return failure_;
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || asked_ != done_; });
            // The final fsync stores the rest, or the file is dropped.
            if (stop_)
                return;
            const uint64_t asked = asked_;
            lock.unlock();
            int result;
            do
                result = ::fdatasync(fd_);
            while (result != 0 && errno == EINTR);
            const int error = result != 0 ? errno : 0;
            lock.lock();
            // A failure is reported only once by the system: it is kept for the final sync.
            if (error != 0 && failure_ == 0)
                failure_ = error;
            done_ = asked;
        }
    }

    const int fd_;
    std::mutex mutex_;
    std::condition_variable wake_;
    uint64_t asked_ = 0, done_ = 0;
    bool stop_ = false;
    int failure_ = 0;
    std::thread thread_;
};

// Writes the pieces of a replacement in order on a thread of its own while the writer
// formats the next ones, and has them stored on the disk where asked: the final fsync of a
// large file then waits only for its last part. The descriptor stays open until Stop has
// returned.
class WriteBehind {
public:
    explicit WriteBehind(int fd) : fd_(fd), thread_([this] { Run(); }) {}
    ~WriteBehind() { Stop(); }
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // Takes the bytes of piece, to be stored on the disk after they are written when store
    // is set, and leaves piece an empty buffer for the next; waits while many are waiting.
    void Take(std::vector<char>& piece, bool store)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return waiting_.size() < kMostWaiting; });
        waiting_.push_back({std::move(piece), store});
        piece.clear();
        if (!spare_.empty()) {
            piece = std::move(spare_.back());
            spare_.pop_back();
        }
        lock.unlock();
        changed_.notify_all();
    }
    // The errno of the first write or store that failed, 0 while none did.
    int Failure()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return failure_;
    }
    // Waits until every piece taken is written; answers Failure.
    int Drain()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return waiting_.empty() && !busy_; });
        return failure_;
    }
    // Ends the thread once the piece under way is written (those still waiting are dropped),
    // and the storing; the errno of the first write that failed, or else of the first store.
    int Stop()
    {
        EndThread(thread_, mutex_, stop_, changed_);
        const int stored = store_ ? store_->Stop() : 0;
        return failure_ != 0 ? failure_ : stored;
    }

private:
    struct Piece {
        std::vector<char> bytes;
        bool store;
    };
    static constexpr size_t kMostWaiting = 16;

    // The errno of a failure, 0 when every byte was written.
    int Put(const Piece& piece)
    {
        size_t done = 0;
        while (done < piece.bytes.size()) {
            ssize_t n = ::write(fd_, piece.bytes.data() + done, piece.bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += static_cast<size_t>(n);
        }
        if (piece.store) {
            try {
                if (!store_)
                    store_ = std::make_unique<StoreBehind>(fd_);
                store_->Ask();
            } catch (const std::exception&) {
                // Without a thread to store them, the final fsync stores all the bytes.
            }
        }
        return 0;
    }
    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
            if (stop_)
                return;
            Piece piece = std::move(waiting_.front());
            waiting_.pop_front();
            busy_ = true;
            const bool failed = failure_ != 0; // nothing more goes after a failure
            lock.unlock();
            const int error = failed ? 0 : Put(piece);
            piece.bytes.clear();
            lock.lock();
            if (error != 0)
                failure_ = error;
            spare_.push_back(std::move(piece.bytes));
            busy_ = false;
            changed_.notify_all();
        }
    }

    const int fd_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Piece> waiting_;
    std::vector<std::vector<char>> spare_;
    bool busy_ = false;
    bool stop_ = false;
    int failure_ = 0;
    std::unique_ptr<StoreBehind> store_; // made and asked on the writing thread
    std::thread thread_;
};

FileHandle::FileHandle() = default;

FileHandle::~FileHandle()
{
    Close();
}

std::string FileHandle::RealName() const
{
    return IsOpen() && !realName_.empty() ? realName_ : name_;
}

bool FileHandle::Exists() const
{
    struct stat info {};
    return name_.find('\0') == std::string::npos && !name_.empty() && ::stat(name_.c_str(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

void FileHandle::Fail(int error)
{
    systemError_ = error;
    error_ = FILE_ErrorFromErrno(error);
}

bool FileHandle::CheckName()
{
    if (name_.find('\0') != std::string::npos) {
        error_ = FILE_ERR_NAME_CONVERSION;
        return false;
    }
    if (name_.empty() || name_.size() >= PATH_MAX) {
        error_ = FILE_ERR_SYNTAX;
        return false;
    }
    return true;
}

bool FileHandle::OpenDescriptor(const std::string& path, int flags, int access)
{
    Close();
    systemError_ = 0;
    if (!CheckName())
        return false;
    if (int injected = Backend::System().FileFault(FileStep::Open)) {
        Fail(injected);
        return false;
    }
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, access);
    if (fd < 0) {
        Fail(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        int error = errno;
        ::close(fd);
        if (error == 0 || S_ISDIR(info.st_mode) || !S_ISREG(info.st_mode))
            error_ = FILE_ERR_WRONG_TYPE;
        else
            Fail(error);
        return false;
    }
    fd_ = fd;
    writing_ = (flags & O_ACCMODE) != O_RDONLY;
    error_ = FILE_ERR_NONE;
    position_ = 0;
    buffer_.clear();
    readAt_ = 0;
    std::error_code ignored;
    realName_ = std::filesystem::canonical(path, ignored).string();
    return true;
}

bool FileHandle::Open(int32_t mode)
{
    if (mode == FILE_MODE_WRITE)
        return OpenDescriptor(name_, O_WRONLY | O_TRUNC, 0);
    return OpenDescriptor(name_, O_RDONLY, 0);
}

bool FileHandle::Create(const FILE_CreateInfo* info, bool exclusive)
{
    int access = info ? (info->access & 07777) : 0666;
    int flags = O_WRONLY | O_CREAT | O_TRUNC;
    if (exclusive)
        flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    if (!OpenDescriptor(name_, flags, access))
        return false;
    SetCodes(info);
    return true;
}

void FileHandle::SetCodes(const FILE_CreateInfo* info)
{
    if (!info)
        return;
    // The codes are a courtesy: a file system without user attributes keeps none.
    ::fsetxattr(fd_, "user.tessorand.creator", info->creator, sizeof info->creator, 0);
    ::fsetxattr(fd_, "user.tessorand.type", info->type, sizeof info->type, 0);
}

bool FileHandle::CreateTemporary(const FILE_CreateInfo* info)
{
    Close();
    if (!CheckName())
        return false;
    int access = info ? (info->access & 07777) : 0666;
    // Named after the file it replaces, so that a user can tell what one left by a
    // killed save is; the next save of that file removes such a one.
    std::string file;
    FNAME_SplitFile(name_, nullptr, &file);
    const std::string prefix = file + ".";
    FNAME_RemoveStaleTmpFiles(prefix, name_);
    for (int attempt = 0; attempt < FNAME_TMP_ATTEMPTS; ++attempt) {
        std::string candidate = FNAME_TmpFileCandidate(prefix, name_);
        if (OpenDescriptor(candidate, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, access)) {
            temporary_ = candidate;
            realName_.clear(); // the open file is known by the name it is to take
            SetCodes(info);
            return true;
        }
        if (systemError_ != EEXIST)
            return false;
    }
    return false;
}

// Hands the full buffer of a replacement to the thread that writes behind, with a request to
// store the file on the disk once another kStoreStep has been written; false when a piece
// handed earlier could not be written.
bool FileHandle::PassBehind()
{
    if (!behind_) {
        try {
            behind_ = std::make_unique<WriteBehind>(fd_);
        } catch (const std::exception&) {
            return Flush(); // without a thread the file is written at once
        }
    }
    bool store = false;
    position_ += static_cast<int64_t>(buffer_.size());
    if (storeFailure_ == 0 && position_ - storeAskedAt_ >= kStoreStep) {
        storeAskedAt_ = position_;
        if (int injected = Backend::System().FileFault(FileStep::Sync))
            storeFailure_ = injected;
        else
            store = true;
    }
    behind_->Take(buffer_, store);
    if (int failed = behind_->Failure()) {
        Fail(failed);
        return false;
    }
    return true;
}

// Ends the writing behind (what is still waiting is dropped); the errno of its first failure
// to write, or else of its first failure to store, 0 when none failed.
int FileHandle::StopWritingBehind()
{
    int failure = behind_ ? behind_->Stop() : 0;
    behind_.reset();
    if (failure == 0)
        failure = storeFailure_;
    storeFailure_ = 0;
    storeAskedAt_ = 0;
    return failure;
}

bool FileHandle::SyncTemporary(int64_t* size)
{
    if (int failed = StopWritingBehind()) {
        Fail(failed);
        return false;
    }
    if (int injected = Backend::System().FileFault(FileStep::Sync)) {
        Fail(injected);
        return false;
    }
    struct stat info {};
    if (SyncDescriptor(fd_) != 0 || ::fstat(fd_, &info) != 0) {
        Fail(errno);
        return false;
    }
    *size = static_cast<int64_t>(info.st_size);
    return true;
}

void FileHandle::DropTemporary()
{
    StopWritingBehind();
    buffer_.clear();
    CloseDescriptor();
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

int32_t FileHandle::Replace(const FILE_CreateInfo* info, const std::function<bool()>& write,
                            const std::function<bool(int64_t)>& admit)
{
    if (!CreateTemporary(info))
        return FILE_REPLACE_CREATE;
    // However the replacement ends early, a raise from write or admit too, the
    // temporary file goes and the target stays as it was.
    struct Dropper {
        FileHandle* file;
        ~Dropper() { file->DropTemporary(); }
    } dropper{this};
    if (!write() || !Flush())
        return FILE_REPLACE_WRITE;
    int64_t size = 0;
    if (!SyncTemporary(&size))
        return FILE_REPLACE_SYNC;
    if (!CloseDescriptor())
        return FILE_REPLACE_WRITE;
    if (!admit(size))
        return FILE_REPLACE_REFUSED;
    if (int32_t error = FMGR_Rename(temporary_, name_)) {
        error_ = error;
        return FILE_REPLACE_RENAME;
    }
    temporary_.clear();
    SyncDirectoryOf(name_);
    return FILE_REPLACE_DONE;
}

bool FileHandle::Flush()
{
    if (behind_) {
        // Every byte in the file, in order: the rest after what was handed over.
        if (error_ == FILE_ERR_NONE && !buffer_.empty())
            PassBehind();
        if (int failed = behind_->Drain(); failed != 0 && error_ == FILE_ERR_NONE)
            Fail(failed);
        buffer_.clear();
        return error_ == FILE_ERR_NONE;
    }
    if (!writing_ || buffer_.empty())
        return error_ == FILE_ERR_NONE;
    size_t done = 0;
    while (done < buffer_.size()) {
        ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
            break;
        }
        done += static_cast<size_t>(n);
    }
    position_ += static_cast<int64_t>(done);
    buffer_.clear();
    return error_ == FILE_ERR_NONE;
}

bool FileHandle::Close()
{
    if (!temporary_.empty()) {
        DropTemporary();
        return false;
    }
    return CloseDescriptor();
}

bool FileHandle::CloseDescriptor()
{
    if (fd_ < 0)
        return true;
    // A write that failed earlier makes the close fail too, so no lost data goes unnoticed.
    bool ok = !writing_ || (error_ == FILE_ERR_NONE && Flush());
    // Never closed under a write that is still running.
    if (int failed = StopWritingBehind(); failed != 0 && ok) {
        Fail(failed);
        ok = false;
    }
    if (::close(fd_) != 0 && ok) {
        Fail(errno);
        ok = false;
    }
    fd_ = -1;
    buffer_.clear();
    buffer_.shrink_to_fit();
    readAt_ = 0;
    position_ = 0;
    writing_ = false;
    return ok;
}

int64_t FileHandle::Write(const void* buffer, int64_t count)
{
    if (fd_ < 0 || !writing_) {
        error_ = fd_ < 0 ? FILE_ERR_SYSTEM : FILE_ERR_ACCESS;
        return 0;
    }
    if (error_ != FILE_ERR_NONE || count <= 0)
        return 0;
    if (int injected = Backend::System().FileFault(FileStep::Write)) {
        Fail(injected);
        return 0;
    }
    const char* bytes = static_cast<const char*>(buffer);
    int64_t taken = 0;
    while (taken < count) {
        if (buffer_.capacity() < kBufferSize)
            buffer_.reserve(kBufferSize);
        size_t room = kBufferSize - buffer_.size();
        size_t n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(room), count - taken));
        buffer_.insert(buffer_.end(), bytes + taken, bytes + taken + n);
        taken += static_cast<int64_t>(n);
        // A replacement's pieces are written behind, the file's own bytes at once.
        if (buffer_.size() == kBufferSize && !(temporary_.empty() ? Flush() : PassBehind()))
            return taken - static_cast<int64_t>(n);
    }
    return taken;
}

int64_t FileHandle::Read(void* buffer, int64_t count)
{
    if (fd_ < 0 || writing_) {
        error_ = fd_ < 0 ? FILE_ERR_SYSTEM : FILE_ERR_ACCESS;
        return 0;
    }
    char* bytes = static_cast<char*>(buffer);
    int64_t got = 0;
    while (got < count) {
        if (readAt_ == buffer_.size()) {
            position_ += static_cast<int64_t>(buffer_.size());
            buffer_.resize(kBufferSize);
            readAt_ = 0;
            ssize_t n;
            do
                n = ::read(fd_, buffer_.data(), kBufferSize);
            while (n < 0 && errno == EINTR);
            if (n <= 0) {
                buffer_.clear();
                if (n < 0)
                    Fail(errno);
                break;
            }
            buffer_.resize(static_cast<size_t>(n));
        }
        size_t n = std::min<size_t>(buffer_.size() - readAt_, static_cast<size_t>(count - got));
        std::memcpy(bytes + got, buffer_.data() + readAt_, n);
        readAt_ += n;
        got += static_cast<int64_t>(n);
    }
    return got;
}

int64_t FileHandle::Offset() const
{
    if (fd_ < 0)
        return 0;
    return writing_ ? position_ + static_cast<int64_t>(buffer_.size()) : position_ + static_cast<int64_t>(readAt_);
}

bool FileHandle::Seek(int64_t offset)
{
    if (fd_ < 0 || offset < 0)
        return false;
    if (writing_ && !Flush())
        return false;
    if (::lseek(fd_, offset, SEEK_SET) < 0) {
        Fail(errno);
        return false;
    }
    position_ = offset;
    buffer_.clear();
    readAt_ = 0;
    return true;
}
