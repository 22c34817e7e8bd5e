// Program path, free space and the failure report hook.
#include "SYS.h"

#include "Backend.h"
#include "SystemDriver.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// While this is null, failures go to stderr.
SYS_ReportProc reportProc = nullptr;
intptr_t reportData = 0;

} // namespace

// Reads the Linux link to the running executable. The error_code overload reports failure without
// a filesystem exception, and the result is then empty.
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
    return Backend::System().QueryDiskFree(path, bytes);
}

void SYS_SetReportProcDS(SYS_ReportProc proc, intptr_t data)
{
    reportProc = proc;
    reportData = data;
}

// An installed hook replaces the stderr output and gets what unchanged, null included; only the
// stderr path puts a text in place of null.
void SYS_ReportFailure(const char* what)
{
    if (reportProc) {
        reportProc(what, reportData);
        return;
    }
    std::fprintf(stderr, "Tessorand: unreported failure: %s\n", what ? what : "(pending error)");
}
