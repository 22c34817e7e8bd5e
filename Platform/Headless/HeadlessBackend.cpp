// Registers the headless back end under the name "headless".
#include "Backend.h"
#include "BackendRegistry.h"
#include "HeadlessGraphicsDriver.h"
#include "HeadlessSystemDriver.h"
#include "HeadlessWindowDriver.h"

namespace {

class HeadlessBackend : public BackendSession {
public:
    HeadlessBackend() { Backend::Install(&windows_, &graphics_, &system_); }
    ~HeadlessBackend() override { Backend::Install(nullptr, nullptr, nullptr); }

private:
    HeadlessWindowDriver windows_;
    HeadlessGraphicsDriver graphics_;
    HeadlessSystemDriver system_;
};

std::unique_ptr<BackendSession> StartHeadless()
{
    return std::make_unique<HeadlessBackend>();
}

// Lowest priority: any desktop back end is the default over this one.
const BackendRegistrar registrar("headless", 0, StartHeadless);

} // namespace
