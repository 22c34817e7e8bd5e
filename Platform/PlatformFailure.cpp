// Raising the layer's failures and handing on those caught at back-end entries.
#include "PlatformFailure.h"

#include "SYS.h"

#include <cstdio>

namespace {

std::string& LastMessage()
{
    static auto* message = new std::string;
    return *message;
}

} // namespace

void PLATFORM_Fail(const std::string& message)
{
    LastMessage() = message;
    // A frame that catches it reports the text; without one, it is told here.
    if (!PLATFORM_InErrorFrame())
        std::fprintf(stderr, "Tessorand: %s\n", message.c_str());
    ERR_Fail(message.c_str());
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
    return ERR_Top() != nullptr;
}

void PLATFORM_HandOn(std::exception_ptr failure)
{
    // The hook is the application's: whatever it raises stays here.
    try {
        if (!failure) {
            SYS_ReportFailure(nullptr);
            return;
        }
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            SYS_ReportFailure(e.what());
        } catch (...) {
            SYS_ReportFailure("an unknown exception");
        }
    } catch (...) {
        std::fprintf(stderr, "Tessorand: the failure report failed\n");
    }
}
