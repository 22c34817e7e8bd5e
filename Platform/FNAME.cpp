// File names.
#include "FNAME.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

// Either output may be null. "/a/b.txt" gives "/a" and "b.txt", "/b" gives "/" and "b", and "b"
// gives an empty directory.
void FNAME_SplitFile(const std::string& path, std::string* directory, std::string* file)
{
    size_t slash = path.rfind('/');
    if (directory)
        *directory =
            slash == std::string::npos ? std::string() : (slash == 0 ? std::string("/") : path.substr(0, slash));
    if (file)
        *file = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Joins the requested parts in fixed order; all four together give the name back.
// "/usr/lib/a.tar.gz" splits into drive "/", directory "usr/lib/", base "a.tar" and extension
// ".gz".
std::string FNAME_QueryComps(const std::string& name, int32_t comps)
{
    std::string directory, file;
    size_t slash = name.rfind('/');
    directory = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    file = slash == std::string::npos ? name : name.substr(slash + 1);
    std::string drive;
    if (!directory.empty() && directory[0] == '/') {
        drive = "/";
        directory.erase(0, 1);
    }
    size_t dot = file.rfind('.');
    // A leading dot starts no extension: ".profile" is all base.
    if (dot == 0 || dot == std::string::npos)
        dot = file.size();
    std::string result;
    if (comps & FNAME_COMP_DRIVE)
        result += drive;
    if (comps & FNAME_COMP_DIRECTORY)
        result += directory;
    if (comps & FNAME_COMP_BASE)
        result += file.substr(0, dot);
    if (comps & FNAME_COMP_EXTENSION)
        result += file.substr(dot);
    return result;
}

// Only makes up a name and creates nothing, so another process may take it first. With beside
// given, the file lands in the same directory, where a later rename onto that file stays within
// one directory.
std::string FNAME_TmpFileCandidate(const std::string& prefix, const std::string& beside)
{
    std::string directory;
    if (!beside.empty()) {
        size_t slash = beside.rfind('/');
        directory = slash == std::string::npos ? std::string("./") : beside.substr(0, slash + 1);
    } else {
        const char* tmp = std::getenv("TMPDIR");
        directory = tmp && *tmp ? tmp : "/tmp";
        if (directory.back() != '/')
            directory.push_back('/');
    }
    // Seeded once per process; later calls go on in the same sequence.
    static std::mt19937_64 generator{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string candidate = directory + FNAME_MakeValidIn(prefix, FNAME_SYNTAX_POSIX);
    for (int i = 0; i < 8; ++i)
        candidate += letters[generator() % (sizeof letters - 1)];
    return candidate + ".tmp";
}

// Deletes files shaped like the names from FNAME_TmpFileCandidate, so both must change together.
// Age is not looked at: call it when no temporary file with this prefix is in use there.
void FNAME_RemoveStaleTmpFiles(const std::string& prefix, const std::string& beside)
{
    size_t slash = beside.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string(".") : beside.substr(0, slash + 1);
    const std::string valid = FNAME_MakeValidIn(prefix, FNAME_SYNTAX_POSIX);
    // Eight random characters and ".tmp": prefix "sav" gives 3 + 8 + 4 = 15.
    const size_t length = valid.size() + 8 + 4;
    std::error_code error;
    // If the directory cannot be opened, the error code form gives an empty range instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != length || name.compare(0, valid.size(), valid) != 0 ||
            name.compare(length - 4, 4, ".tmp") != 0)
            continue;
        bool random = true;
        for (size_t i = valid.size(); i < valid.size() + 8; ++i)
            random = random && ((name[i] >= 'a' && name[i] <= 'z') || (name[i] >= '0' && name[i] <= '9'));
        std::error_code kind;
        // symlink_status does not follow links, so a link with a matching name is left alone.
        if (random && entry.symlink_status(kind).type() == std::filesystem::file_type::regular)
            ::unlink(entry.path().c_str());
    }
}

// name goes in as the file to be placed beside, or empty for the temporary directory, and comes
// out as the new name. It changes only on success, and the empty file then exists already.
bool FNAME_MakeTmpFileName(const std::string& prefix, std::string& name)
{
    for (int attempt = 0; attempt < FNAME_TMP_ATTEMPTS; ++attempt) {
        std::string candidate = FNAME_TmpFileCandidate(prefix, name);
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            name = candidate;
            return true;
        }
        // O_EXCL makes creating and checking one step. Only a name already taken is worth another
        // try; other errors would come back.
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Slashes and zero bytes become underscores, so "a/b" gives "a_b", and an empty name becomes "_".
// The syntax argument is ignored.
std::string FNAME_MakeValidIn(const std::string& name, int32_t)
{
    std::string valid = name;
    for (char& c : valid)
        if (c == '/' || c == '\0')
            c = '_';
    return valid.empty() ? std::string("_") : valid;
}

int32_t FNAME_GetCurSyntax()
{
    return FNAME_SYNTAX_POSIX;
}
