// Toolkit file calls over FileHandle.
#include "FILE.h"

#include "FileHandle.h"

#include <cerrno>

// The caller owns the handle and ends it with FILE_Dispose.
FILE_Obj FILE_New()
{
    return new FileHandle;
}

void FILE_Dispose(FILE_Obj file)
{
    // Deleting a null handle does nothing.
    delete file;
}

void FILE_SetSpecName(FILE_Obj file, const std::string& name)
{
    file->SetName(name);
}

std::string FILE_GetSpecName(FILE_Obj file)
{
    return file->Name();
}

std::string FILE_GetRealName(FILE_Obj file)
{
    return file->RealName();
}

bool FILE_Find(FILE_Obj file)
{
    return file->Exists();
}

// The last argument is ignored; only mode reaches the handle.
bool FILE_TryOpen(FILE_Obj file, int32_t mode, int32_t)
{
    return file->Open(mode);
}

bool FILE_TryCreateOpen(FILE_Obj file, const FILE_CreateInfo* info, int32_t flags)
{
    // Only the exclusive bit of flags is looked at; other bits have no effect.
    return file->Create(info, (flags & FILE_CREATE_EXCLUSIVE) != 0);
}

// Hands both callbacks straight to the handle and returns its error code instead of a bool.
int32_t FILE_ReplaceAtomically(FILE_Obj file, const FILE_CreateInfo* info, const std::function<bool()>& write,
                               const std::function<bool(int64_t)>& admit)
{
    return file->Replace(info, write, admit);
}

bool FILE_IsOpen(FILE_Obj file)
{
    return file->IsOpen();
}

bool FILE_Close(FILE_Obj file)
{
    return file->Close();
}

int32_t FILE_GetError(FILE_Obj file)
{
    return file->Error();
}

int64_t FILE_WriteNBytes(FILE_Obj file, const void* buffer, int64_t count)
{
    return file->Write(buffer, count);
}

int64_t FILE_ReadNBytes(FILE_Obj file, void* buffer, int64_t count)
{
    return file->Read(buffer, count);
}

int64_t FILE_CurBinaryOffset(FILE_Obj file)
{
    return file->Offset();
}

bool FILE_SeekBinaryTo(FILE_Obj file, int64_t offset)
{
    return file->Seek(offset);
}

// Folds the system's error numbers into the toolkit's few codes. EEXIST, as an exclusive create
// reports it, counts as an access error and not as a name error. A full disk, an exceeded quota
// and a file that is too large all become FILE_ERR_NO_SPACE. Numbers not listed, such as EIO, end
// as FILE_ERR_SYSTEM.
int32_t FILE_ErrorFromErrno(int error)
{
    switch (error) {
    case 0:
        return FILE_ERR_NONE;
    case EILSEQ:
        return FILE_ERR_NAME_CONVERSION;
    case ENOENT:
        return FILE_ERR_NOT_FOUND;
    case EISDIR:
    case ELOOP:
    case ENXIO:
    case ENODEV:
        return FILE_ERR_WRONG_TYPE;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EEXIST:
        return FILE_ERR_ACCESS;
    case ENAMETOOLONG:
    case EINVAL:
        return FILE_ERR_SYNTAX;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FILE_ERR_NO_SPACE;
    case ENOTDIR:
        return FILE_ERR_NOT_DIRECTORY;
    default:
        return FILE_ERR_SYSTEM;
    }
}
