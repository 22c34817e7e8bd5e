// File-system nodes.
#include "FMGR.h"

#include "Backend.h"
#include "FILE.h"
#include "SystemDriver.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// A zero byte would end the name early in c_str(), and the system call would then act on a
// different, shorter path.
bool Usable(const std::string& name)
{
    return !name.empty() && name.find('\0') == std::string::npos;
}

std::string Code(const std::string& name, const char* attribute)
{
    char code[4];
    ssize_t n = ::getxattr(name.c_str(), attribute, code, sizeof code);
    // Only a value of exactly four bytes counts. A missing, shorter or longer one gives an empty
    // string; a longer one makes getxattr fail because the buffer is too small.
    return n == 4 ? std::string(code, 4) : std::string();
}

} // namespace

bool FMGR_Exists(const std::string& name)
{
    struct stat info {};
    return Usable(name) && ::stat(name.c_str(), &info) == 0;
}

bool FMGR_DeleteFile(const std::string& name)
{
    struct stat info {};
    // lstat looks at a link itself, so a link is removed even if it dangles or points to a
    // directory, and its target stays.
    if (!Usable(name) || ::lstat(name.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    return ::unlink(name.c_str()) == 0;
}

int32_t FMGR_Rename(const std::string& from, const std::string& to)
{
    if (!Usable(from) || !Usable(to))
        return FILE_ERR_SYNTAX;
    // A back end can make this step fail with an errno of its choice; the rename is then not
    // tried.
    if (int injected = Backend::System().FileFault(FileStep::Rename))
        return FILE_ErrorFromErrno(injected);
    return std::rename(from.c_str(), to.c_str()) == 0 ? FILE_ERR_NONE : FILE_ErrorFromErrno(errno);
}

bool FMGR_QueryNodeInfo(const std::string& name, FMGR_NodeInfo* info)
{
    struct stat st {};
    // On failure info is left untouched.
    if (!Usable(name) || ::stat(name.c_str(), &st) != 0)
        return false;
    info->size = static_cast<int64_t>(st.st_size);
    info->isDirectory = S_ISDIR(st.st_mode);
    info->creator = Code(name, "user.tessorand.creator");
    info->type = Code(name, "user.tessorand.type");
    return true;
}
