// Toolkit file handles: a file name and, while open, one POSIX descriptor with
// a buffer. Errors are kept as the codes below, mapped from errno.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class FileHandle;
using FILE_Obj = FileHandle*;

enum : int32_t {
    FILE_ERR_NONE = 0,
    FILE_ERR_NAME_CONVERSION = 1, // the name cannot be given to the system (an embedded NUL)
    FILE_ERR_NOT_FOUND = 2,
    FILE_ERR_WRONG_TYPE = 3, // a directory, a device, a link where none may be
    FILE_ERR_ACCESS = 4,     // access denied for the asked mode
    FILE_ERR_SYNTAX = 5,     // empty or too long a name
    FILE_ERR_NO_SPACE = 6,
    FILE_ERR_NOT_DIRECTORY = 7, // a component of the path is not a directory
    FILE_ERR_SYSTEM = 8,        // any other system error
};

enum : int32_t {
    FILE_MODE_READ = 0,
    FILE_MODE_WRITE = 1, // an existing file opened for writing is truncated
};

enum : int32_t {
    FILE_CREATE_EXCLUSIVE = 1, // fail when the name exists, never follow a link
};

// What a created file gets: permission bits (before the umask) and the
// four-character creator and type codes, kept as extended attributes.
struct FILE_CreateInfo {
    int32_t access;
    char creator[4];
    char type[4];
};

FILE_Obj FILE_New();
// Closes the file when open and frees the handle; null is ignored.
void FILE_Dispose(FILE_Obj file);

void FILE_SetSpecName(FILE_Obj file, const std::string& name);
std::string FILE_GetSpecName(FILE_Obj file);
// The absolute, link-free name of the open file; the name given by FILE_SetSpecName when closed.
std::string FILE_GetRealName(FILE_Obj file);

// True when the name given by FILE_SetSpecName names an existing regular file.
bool FILE_Find(FILE_Obj file);
// Opens the existing file in the mode; false with FILE_GetError set on failure.
bool FILE_TryOpen(FILE_Obj file, int32_t mode, int32_t flags);
// Creates the file (or truncates an existing one unless flags hold
// FILE_CREATE_EXCLUSIVE) and opens it for writing.
bool FILE_TryCreateOpen(FILE_Obj file, const FILE_CreateInfo* info, int32_t flags);
bool FILE_IsOpen(FILE_Obj file);

// The step at which FILE_ReplaceAtomically stopped.
enum : int32_t {
    FILE_REPLACE_DONE = 0,
    FILE_REPLACE_CREATE = 1,  // the temporary file could not be created
    FILE_REPLACE_WRITE = 2,   // write answered false, or its bytes could not be written
    FILE_REPLACE_SYNC = 3,    // the bytes could not be stored on the disk
    FILE_REPLACE_REFUSED = 4, // admit answered false
    FILE_REPLACE_RENAME = 5,  // the temporary file could not take the name
};

// Puts new contents in place of the file named by FILE_SetSpecName in one
// atomic step: creates a temporary file exclusively in its directory and opens
// it on this handle, which keeps its name; write fills it through the handle;
// its bytes are stored on the disk (fsync) and it is closed; admit is given
// its size and may refuse; it is renamed over the named file and the directory
// is stored too. Answers FILE_REPLACE_DONE or the step that failed, with
// FILE_GetError telling why. Whenever it stops early, a failure raised by write
// or admit included, the temporary file is removed and the named file stays
// as it was. The handle is closed afterwards.
int32_t FILE_ReplaceAtomically(FILE_Obj file, const FILE_CreateInfo* info, const std::function<bool()>& write,
                               const std::function<bool(int64_t size)>& admit);
// Writes what is buffered and closes; false when a write or the close failed.
bool FILE_Close(FILE_Obj file);
// The error of the last failed operation; 0 after a successful open.
int32_t FILE_GetError(FILE_Obj file);

// Answers the number of bytes taken; fewer than count after an error.
int64_t FILE_WriteNBytes(FILE_Obj file, const void* buffer, int64_t count);
// Answers the number of bytes read; fewer than count at the end or after an error.
int64_t FILE_ReadNBytes(FILE_Obj file, void* buffer, int64_t count);
int64_t FILE_CurBinaryOffset(FILE_Obj file);
bool FILE_SeekBinaryTo(FILE_Obj file, int64_t offset);

// The error code for an errno value.
int32_t FILE_ErrorFromErrno(int error);
