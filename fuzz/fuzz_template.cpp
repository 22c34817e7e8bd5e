// An export template of any text, compiled and, when runnable, run over a
// small mesh layer into files of a folder of the fuzzer's own, named as the
// export command names them (an absolute base name). Texts that could name a
// file elsewhere (a slash, a backslash, a tilde) are passed over.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "AExportTemplate.h"
#include "AMeshLayer.h"
#include "Driver.h"
#include "FuzzLayers.h"
#include "RLIB.h"

namespace {

std::string gFolder;
AMeshLayer* gLayer = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUp();
    gFolder = (std::filesystem::temp_directory_path() / ("tessorand-fuzz-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(gFolder);
    if (chdir(gFolder.c_str()) != 0)
        std::abort();
    FuzzImport mesh = FuzzRead(A_NEW AMeshLayer(nullptr, nullptr, AScreenPoint{}, String("Mesh"), nullptr),
                               "2 4\nN 1 0 0\nN 2 10 0\nN 3 10 10\nN 4 0 10\nE 1 1 2 3\nE 2 1 3 4\n");
    gLayer = static_cast<AMeshLayer*>(mesh.layer.release());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find_first_of("/\\~") != std::string::npos || text.find('\0') != std::string::npos)
        return 0;
    APendingError::Clear();
    ERR_FRAME(frame, "FuzzTemplate") {
        AExportTemplate compiled{String(text.c_str())};
        if (compiled.IsRunnable())
            compiled.Run(gLayer, String((gFolder + "/model").c_str()), String(" "), 80);
    }
    ERR_ON_FAILURE(frame) {
        ERR_Recover(&frame);
    }
    APendingError::Clear();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(gFolder, error))
        std::filesystem::remove_all(entry.path(), error);
    if (PLATFORM_InErrorFrame())
        std::abort();
    return 0;
}
