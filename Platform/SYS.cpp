// Program path, free space and the failure report hook.
#include "SYS.h"

#include <cstdio>
#include <filesystem>
#include <sys/statvfs.h>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::function<bool(const std::string&, uint64_t*)>& DiskFreeProc()
{
    static std::function<bool(const std::string&, uint64_t*)> proc;
    return proc;
}

SYS_ReportProc reportProc = nullptr;
intptr_t reportData = 0;

} // namespace

std::string SYS_QueryProgramPath()
{
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string SYS_QueryProgramDir()
{
    std::string path = SYS_QueryProgramPath();
    return path.empty() ? std::string() : fs::path(path).parent_path().string();
}

bool SYS_QueryDiskFree(const std::string& path, uint64_t* bytes)
{
    if (const auto& proc = DiskFreeProc())
        return proc(path, bytes);
    std::error_code error;
    fs::path probe = fs::absolute(path.empty() ? fs::path(".") : fs::path(path), error);
    if (error)
        return false;
    while (!fs::exists(probe, error)) {
        if (!probe.has_parent_path() || probe.parent_path() == probe)
            return false;
        probe = probe.parent_path();
    }
    struct statvfs info {};
    if (statvfs(probe.c_str(), &info) != 0)
        return false;
    *bytes = static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
    return true;
}

void SYS_SetDiskFreeProc(std::function<bool(const std::string&, uint64_t*)> proc)
{
    DiskFreeProc() = std::move(proc);
}

void SYS_SetReportProcDS(SYS_ReportProc proc, intptr_t data)
{
    reportProc = proc;
    reportData = data;
}

void SYS_ReportFailure(const char* what)
{
    if (reportProc) {
        reportProc(what, reportData);
        return;
    }
    std::fprintf(stderr, "Tessorand: unreported failure: %s\n", what ? what : "(pending error)");
}
