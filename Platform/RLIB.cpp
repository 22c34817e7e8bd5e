// Resource libraries: finding, reading and freeing resource files.
#include "RLIB.h"

#include "ResLibrary.h"
#include "ResModule.h"
#include "ResObject.h"
#include "ResParser.h"
#include "SYS.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Reads a resource file into a new library and puts it in the list that ResLibrary::All holds. A
// failed load returns 0 and leaves its reason in one shared text, which a later success clears.
// Objects point to their module and through it to the library, so unloading destroys them before
// the library is freed.
constexpr std::streamoff kMaxFileSize = 16 * 1024 * 1024;

std::string& LastError()
{
    static std::string error;
    return error;
}

void DestroyObjectsOf(ResLibrary* library)
{
    // Instances and shared resources made from the library's modules go with it.
    ResObject::DestroyRoots(
        [library](const ResObject* object) { return object->module && object->module->Library() == library; });
}

} // namespace

std::string RLIB_FindResourceFile(const std::string& fileName)
{
    if (!fileName.empty() && fileName[0] == '/')
        return fileName;
    // The variable replaces the whole path, so the file name passed in is ignored. An empty value
    // counts as unset.
    if (const char* setting = std::getenv("TESSORAND_RESOURCES"); setting && *setting)
        return setting;
    // Never the working directory: without the program's folder there is no file.
    std::string dir = SYS_QueryProgramDir();
    return dir.empty() ? std::string() : dir + "/" + fileName;
}

int32_t RLIB_LoadLibFile(const std::string& library, const std::string& fileName)
{
    std::string path = RLIB_FindResourceFile(fileName);
    if (path.empty()) {
        LastError() = "cannot find the program's folder to read " + fileName + " from";
        return 0;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LastError() = "cannot open the resource file " + path;
        return 0;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size > kMaxFileSize) {
        LastError() = "the resource file " + path + " is larger than 16 MiB";
        return 0;
    }
    in.seekg(0);
    std::stringstream text;
    text << in.rdbuf();
    auto loaded = std::make_unique<ResLibrary>(library);
    // With an error code the call does not throw; if no absolute path can be made, the library
    // merely has no directory set.
    std::error_code failed;
    std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    if (!failed)
        loaded->SetDirectory(absolute.parent_path().string());
    std::string error;
    if (!ResParser::Parse(text.str(), path, *loaded, error)) {
        LastError() = error;
        return 0;
    }
    // The old library of this name goes only after the new text has parsed, so a broken file
    // leaves the loaded one in use.
    RLIB_UnloadLib(library);
    ResLibrary::All().push_back(std::move(loaded));
    LastError().clear();
    return 1;
}

// A name that is not loaded is ignored.
void RLIB_UnloadLib(const std::string& library)
{
    auto& all = ResLibrary::All();
    for (auto it = all.begin(); it != all.end(); ++it)
        if ((*it)->Name() == library) {
            // This must come before the erase, because the test for each object reads its module
            // and that module's library.
            DestroyObjectsOf(it->get());
            all.erase(it);
            return;
        }
}

void RLIB_UnloadAll()
{
    // Objects go first here as well, while their modules can still be told to forget them.
    // Permanent objects are left alive.
    ResObject::DestroyAll();
    ResLibrary::All().clear();
}

bool RLIB_HasModule(const std::string& module)
{
    return ResLibrary::FindModule(module) != nullptr;
}

// The reference is to the shared text, so the next load changes what it reads.
const std::string& RLIB_GetLastError()
{
    return LastError();
}
