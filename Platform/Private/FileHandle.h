// One toolkit file: its name, open descriptor, buffer and last error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct FILE_CreateInfo;
class WriteBehind;

class FileHandle {
public:
    FileHandle();
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    void SetName(const std::string& name) { name_ = name; }
    const std::string& Name() const { return name_; }
    std::string RealName() const;
    bool Exists() const;

    bool Open(int32_t mode);
    bool Create(const FILE_CreateInfo* info, bool exclusive);
    // FILE_ReplaceAtomically.
    int32_t Replace(const FILE_CreateInfo* info, const std::function<bool()>& write,
                    const std::function<bool(int64_t)>& admit);
    bool IsOpen() const { return fd_ >= 0; }
    bool Close();
    int32_t Error() const { return error_; }

    int64_t Write(const void* buffer, int64_t count);
    int64_t Read(void* buffer, int64_t count);
    int64_t Offset() const;
    bool Seek(int64_t offset);

private:
    bool CheckName();
    bool OpenDescriptor(const std::string& path, int flags, int access);
    void SetCodes(const FILE_CreateInfo* info);
    bool CreateTemporary(const FILE_CreateInfo* info);
    bool SyncTemporary(int64_t* size);
    void DropTemporary();
    bool CloseDescriptor();
    bool Flush();
    void Fail(int error);
    bool PassBehind();
    int StopWritingBehind();

    std::string name_;
    std::string realName_;
    int fd_ = -1;
    bool writing_ = false;
    int32_t error_ = 0;
    int systemError_ = 0;      // errno of the last failure
    std::string temporary_;    // while a replacement is written: the file open on fd_
    int64_t position_ = 0;     // file offset of buffer_[0] (once what is written behind is written)
    std::vector<char> buffer_; // pending writes, or bytes read ahead
    size_t readAt_ = 0;        // next unread byte of buffer_ when reading
    // While a replacement larger than the buffer is written: what writes its pieces and
    // stores them on the disk behind the writer, the file offset up to which it was last
    // asked to store, and the first failure to store that was injected.
    std::unique_ptr<WriteBehind> behind_;
    int64_t storeAskedAt_ = 0;
    int storeFailure_ = 0;
};
