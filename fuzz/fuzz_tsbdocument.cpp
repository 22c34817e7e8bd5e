// Opening a document file of any bytes in the program, as Open does: a file
// that cannot be read fails with an alert and leaves nothing behind; a
// document that opened is saved as a copy, the copy opened and saved as a copy
// again, and the two copies hold the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "AFile.h"
#include "AFileBasedDocument.h"
#include "AMeshDocument.h"
#include "APendingError.h"
#include "ATessorandApplication.h"
#include "AWindow.h"
#include "CommandNumbers.h"
#include "Driver.h"
#include "ERR.h"
#include "FuzzLayers.h"
#include "PlatformFailure.h"

namespace {

std::string gFolder;
ATessorandApplication* gApplication = nullptr;

Driver& TheDriver()
{
    static Driver driver;
    return driver;
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The document the open made, or null when it failed.
AMeshDocument* Open(const std::string& path)
{
    AFile* file = A_NEW AFile;
    file->SetName(path.c_str());
    APendingError::Clear();
    bool opened = false;
    ERR_FRAME(frame, "FuzzTsbDocument") {
        gApplication->OpenDocument(kCmdOpen, file);
        opened = true;
    }
    ERR_ON_FAILURE(frame) {
        ERR_Recover(&frame);
    }
    APendingError::Clear();
    AWindow* window = opened ? gApplication->GetActiveWindow() : nullptr;
    return window ? dynamic_cast<AMeshDocument*>(window->GetOwner()) : nullptr;
}

bool SaveACopy(AMeshDocument* document, const std::string& path)
{
    std::filesystem::remove(path);
    bool saved = false;
    ERR_FRAME(frame, "FuzzTsbDocument") {
        document->Save(AFileBasedDocument::kSaveACopy);
        saved = true;
    }
    ERR_ON_FAILURE(frame) {
        ERR_Recover(&frame);
    }
    APendingError::Clear();
    return saved && std::filesystem::exists(path);
}

// Closes every document; one that asks to be saved is not.
void CloseAll()
{
    for (int attempt = 0; attempt < 2 && gApplication->GetActiveWindow() != nullptr; ++attempt) {
        if (attempt > 0)
            TheDriver().AnswerAlert("Don't Save");
        ERR_FRAME(frame, "FuzzTsbDocument") {
            gApplication->CloseAll();
        }
        ERR_ON_FAILURE(frame) {
            ERR_Recover(&frame);
        }
        APendingError::Clear();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    TheDriver();
    gFolder = (std::filesystem::temp_directory_path() / ("tessorand-fuzz-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(gFolder);
    // The program's resource file, from the build's bin folder.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    setenv("TESSORAND_RESOURCES", (program.parent_path().parent_path() / "bin" / "Tessornd.dat").c_str(), 1);
    gApplication = new ATessorandApplication();
    gApplication->SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = gFolder + "/model.tsb", first = gFolder + "/first.tsb",
                      second = gFolder + "/second.tsb";
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << input;
    Driver& driver = TheDriver();
    // A failed open's alert finds no answer, which fails it in its frame.
    if (AMeshDocument* document = Open(path)) {
        driver.AnswerFileChooser(first);
        const bool copied = SaveACopy(document, first);
        CloseAll();
        FuzzExpect(Bytes(path) == input, "opening changed the file", input);
        if (copied) {
            AMeshDocument* copy = Open(first);
            FuzzExpect(copy != nullptr, "a saved copy does not open", input);
            driver.AnswerFileChooser(second);
            FuzzExpect(SaveACopy(copy, second), "a reopened copy does not save", input);
            CloseAll();
            FuzzExpect(Bytes(first) == Bytes(second), "a document saved, reopened and saved again differs", input);
        }
    }
    CloseAll();
    if (PLATFORM_InErrorFrame())
        std::abort();
    return 0;
}
