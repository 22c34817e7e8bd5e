// The plain system driver's clock and free-space answer.
#include "SystemDriver.h"

#include <chrono>
#include <filesystem>
#include <sys/statvfs.h>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

// Answers time as milliseconds since the first call, on a clock that never runs backwards, and
// free space for a path that need not exist yet.
int64_t SystemDriver::ClockMillis()
{
    using namespace std::chrono;
    static const steady_clock::time_point origin = steady_clock::now();
    return duration_cast<milliseconds>(steady_clock::now() - origin).count();
}

void SystemDriver::Pause(int32_t millis)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(millis));
}

bool SystemDriver::QueryDiskFree(const std::string& path, uint64_t* bytes)
{
    std::error_code error;
    fs::path probe = fs::absolute(path.empty() ? fs::path(".") : fs::path(path), error);
    if (error)
        return false;
    // Climbs to the nearest existing ancestor: for /data/new/file with just /data present, /data
    // is measured.
    while (!fs::exists(probe, error)) {
        // A root is its own parent, which ends the climb.
        if (!probe.has_parent_path() || probe.parent_path() == probe)
            return false;
        probe = probe.parent_path();
    }
    struct statvfs info {};
    // On failure `bytes` is left untouched.
    if (statvfs(probe.c_str(), &info) != 0)
        return false;
    *bytes = static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
    return true;
}
