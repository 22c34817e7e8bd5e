// Program entry: chooses the back end, brings the toolkit layer and the one
// application object up, runs it and takes everything down in order.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AApplication.h"
#include "ARGS.h"
#include "AStartupRegistrar.h"
#include "Backend.h"
#include "ERR.h"
#include "GMemory.h"
#include "HeadlessGraphicsDriver.h"
#include "HeadlessSystemDriver.h"
#include "HeadlessWindowDriver.h"
#include "WIN.h"

namespace {

int RunApplication(int argc, char** argv)
{
    ERR_Master();
    ERR_Init();
    GW_LibInstall();
    GW_LibLoadInit();
    ARGS_Init(argc, argv);

    AApplication* application = new ("main", __LINE__) AApplication();
    if (!application) {
        std::fprintf(stderr, "Tessorand: not enough memory to start\n");
        return 1;
    }
    application->LoadResources("Tessorand", "Tessornd.dat");
    RunStartupFunctions();
    application->Run();
    A_DELETE(application);
    GMemory::Finish();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* backend = std::getenv("TESSORAND_BACKEND");
    bool headless = backend && std::strcmp(backend, "headless") == 0;
    if (!headless && !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "Tessorand: no display (DISPLAY is not set); run it under xvfb-run or set TESSORAND_BACKEND=headless\n");
        return 1;
    }
    // Until the windowing back end is there, every run uses the headless one.
    HeadlessWindowDriver windows;
    HeadlessGraphicsDriver graphics;
    HeadlessSystemDriver system;
    Backend::Install(&windows, &graphics, &system);
    int result = RunApplication(argc, argv);
    VGM_LibExit();
    Backend::Install(nullptr, nullptr, nullptr);
    return result;
}
