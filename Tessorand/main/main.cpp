// Program entry: chooses the back end, brings the toolkit layer and the one
// application object up, runs it and takes everything down in order.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ARGS.h"
#include "AStartupRegistrar.h"
#include "BackendRegistry.h"
#include "ERR.h"
#include "GMemory.h"
#include "RLIB.h"
#include "ATessorandApplication.h"
#include "WIN.h"

namespace {

// The order matters on both sides: the libraries come up before the application object is built,
// and GMemory::Finish comes after the object is deleted.
int RunApplication(int argc, char** argv)
{
    ERR_Master();
    ERR_Init();
    GW_LibInstall();
    GW_LibLoadInit();
    ARGS_Init(argc, argv);

    ATessorandApplication* application = new ("main", __LINE__) ATessorandApplication();
    if (!application) {
        std::fprintf(stderr, "Tessorand: not enough memory to start\n");
        return 1;
    }
    application->SetUp();
    // This check comes before the startup functions and Run, so without the module neither starts,
    // and the application is still taken down as at a normal end.
    if (!RLIB_HasModule("TessorandMod")) {
        std::fprintf(stderr, "Tessorand: %s\n", RLIB_GetLastError().c_str());
        A_DELETE(application);
        GMemory::Finish();
        return 1;
    }
    RunStartupFunctions();
    application->Run();
    A_DELETE(application);
    GMemory::Finish();
    return 0;
}

// Names every back end there is, for the message on an unknown name.
std::string KnownBackends()
{
    std::string known;
    for (const std::string& name : BackendRegistry::Names()) {
        // The separator goes before each name except the first, so "a" and "b" give "a, b".
        known += (known.empty() ? "" : ", ") + name;
    }
    return known;
}

} // namespace

int main(int argc, char** argv)
{
    const char* chosen = std::getenv("TESSORAND_BACKEND");
    // An empty variable counts as unset and leads to the default back end. Naming a back end also
    // skips the DISPLAY test below.
    bool named = chosen && *chosen;
    std::string name = named ? chosen : BackendRegistry::DefaultName();
    if (!named && !std::getenv("DISPLAY")) {
        std::fprintf(
            stderr,
            "Tessorand: no display (DISPLAY is not set); run it under xvfb-run or set TESSORAND_BACKEND=headless\n");
        return 1;
    }
    std::unique_ptr<BackendSession> backend = BackendRegistry::Start(name);
    if (!backend) {
        std::fprintf(stderr, "Tessorand: no back end named \"%s\" (there are: %s)\n", name.c_str(),
                     KnownBackends().c_str());
        return 1;
    }
    int result = RunApplication(argc, argv);
    VGM_LibExit();
    // The session ends only here, after the application and VGM_LibExit, so the back end outlives
    // what ran on it.
    backend.reset();
    return result;
}
