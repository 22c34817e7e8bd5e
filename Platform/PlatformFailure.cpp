// Raising the layer's failures and handing on those caught at back-end entries.
#include "PlatformFailure.h"

#include "SYS.h"

#include <cstdio>
#include <stdexcept>

namespace {

std::string& LastMessage()
{
    static std::string message;
    return message;
}

struct LayerFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

void PLATFORM_Fail(const std::string& message)
{
    LastMessage() = message;
    std::fprintf(stderr, "Tessorand: %s\n", message.c_str());
    throw LayerFailure(message);
}

const std::string& PLATFORM_LastFailureMessage()
{
    return LastMessage();
}

void PLATFORM_ClearLastFailure()
{
    LastMessage().clear();
}

bool PLATFORM_InErrorFrame()
{
    return false;
}

void PLATFORM_HandOn(std::exception_ptr failure, bool rethrowIntoFrame)
{
    if (rethrowIntoFrame && PLATFORM_InErrorFrame())
        std::rethrow_exception(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        try {
            SYS_ReportFailure(e.what());
        } catch (...) {
            std::fprintf(stderr, "Tessorand: the failure report failed: %s\n", e.what());
        }
    } catch (...) {
        try {
            SYS_ReportFailure(nullptr);
        } catch (...) {
            std::fprintf(stderr, "Tessorand: the failure report failed\n");
        }
    }
}
