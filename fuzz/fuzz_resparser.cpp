// A resource file of any text, loaded as the program loads its resource file:
// it answers an error or a library, and every resource of a library that loaded
// is instantiated and released again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Driver.h"
#include "ERR.h"
#include "RES.h"
#include "RLIB.h"
#include "RESFullName.h"

namespace {

std::string gPath;

// The unquoted module names of the text (a line "module NAME").
std::vector<std::string> ModuleNames(const std::string& text)
{
    std::vector<std::string> names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string keyword, name;
        if (words >> keyword >> name && keyword == "module")
            names.push_back(name);
    }
    return names;
}

// Every resource the module's object names, loaded and released.
void LoadEach(const std::string& module)
{
    std::vector<std::string> names;
    ERR_FRAME(frame, "FuzzResources") {
        RES_Obj object = RES_LoadByFullName(module);
        RES_LoadChildren(object);
        for (int32_t i = 0; i < RES_GetNumChildren(object); ++i)
            names.emplace_back(RES_GetName(RES_GetNthChild(object, i)));
    }
    ERR_ON_FAILURE(frame) {
        ERR_Recover(&frame);
    }
    for (const std::string& name : names) {
        ERR_FRAME(frame, "FuzzResources") {
            RES_Obj object = RES_LoadInit(module, name);
            RES_GetNumChildren(object);
            RES_Release(object);
        }
        ERR_ON_FAILURE(frame) {
            ERR_Recover(&frame);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gPath = (std::filesystem::temp_directory_path() / ("tessorand-fuzz-" + std::to_string(getpid()) + ".res")).string();
    static Driver driver;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::ofstream(gPath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (RLIB_LoadLibFile("Fuzz", gPath)) {
        for (const std::string& name : ModuleNames(std::string(reinterpret_cast<const char*>(data), size)))
            if (RLIB_HasModule(name))
                LoadEach(name);
    }
    RLIB_UnloadAll();
    return 0;
}
