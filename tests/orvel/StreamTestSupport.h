#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "APendingError.h"
#include "ERR.h"

// The pending-error record's contents, for comparison.
inline std::string PendingErrorState()
{
    std::string state = std::to_string(APendingError::Kind()) + "/" + std::to_string(APendingError::ErrorNumber()) +
                        "/" + std::to_string(APendingError::MessageNumber());
    for (int n = 1; n <= 4; ++n) {
        state += std::string("/") + APendingError::Parameter(n).CStr();
    }
    return state;
}

// True when fn raised a failure and left the pending-error record as it was.
template <class F>
bool FailsSilently(F&& fn)
{
    const std::string before = PendingErrorState();
    bool failed = false;
    ERR_FRAME(frame, "StreamTest") {
        fn();
    }
    ERR_ON_FAILURE(frame) {
        failed = true;
        ERR_Recover(&frame);
    }
    return failed && PendingErrorState() == before;
}

// Switches the process to a German locale (decimal comma) for one test, making the
// locale from the system's sources when it is not installed.
class ScopedGermanLocale {
public:
    ScopedGermanLocale()
    {
        previous_ = std::setlocale(LC_ALL, nullptr);
        active_ =
            std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr || (MakeLocale() && std::setlocale(LC_ALL, "de_DE.UTF-8"));
    }
    ~ScopedGermanLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    ScopedGermanLocale(const ScopedGermanLocale&) = delete;
    ScopedGermanLocale& operator=(const ScopedGermanLocale&) = delete;

    bool Active() const { return active_; }

private:
    // Test processes may run side by side: each builds in a folder of its own and moves
    // the result into place in one rename.
    static bool MakeLocale()
    {
        static const bool made = [] {
            namespace fs = std::filesystem;
            fs::path dir = fs::temp_directory_path() / ("tessorand-locale-" + std::to_string(getuid()));
            fs::path target = dir / "de_DE.UTF-8";
            std::error_code error;
            fs::create_directories(dir, error);
            setenv("LOCPATH", dir.c_str(), 1);
            if (fs::exists(target / "LC_NUMERIC", error)) {
                return true;
            }
            fs::path build = dir / ("build-" + std::to_string(getpid()));
            fs::create_directories(build, error);
            std::string command =
                "localedef -i de_DE -f UTF-8 '" + (build / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
            bool built = std::system(command.c_str()) == 0;
            if (built) {
                fs::rename(build / "de_DE.UTF-8", target, error);
            }
            fs::remove_all(build, error);
            return fs::exists(target / "LC_NUMERIC", error);
        }();
        return made;
    }

    std::string previous_;
    bool active_ = false;
};
