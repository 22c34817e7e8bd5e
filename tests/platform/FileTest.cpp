// Files, file names, temporary files, atomic rename and every error code.
#include "FILE.h"
#include "FMGR.h"
#include "FNAME.h"
#include "Driver.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test gets an empty directory of its own and a handle without a name, which it names itself.
// The driver is a member, so its injections end with the test.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tessorand-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        file_ = FILE_New();
    }
    void TearDown() override
    {
        FILE_Dispose(file_);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // Names made here lie inside the test's directory, which TearDown removes with everything in
    // it.
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    // The stream is a temporary, so the text is flushed and the file closed before the call
    // returns. It goes around the handle under test and sets no creator or type.
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Driver driver_;
    std::string dir_;
    FILE_Obj file_ = nullptr;
};

TEST_F(FileTest, CreatesWritesReadsSeeksAndCloses)
{
    FILE_SetSpecName(file_, Path("a.tsb"));
    // The name is set but nothing exists under it yet; the same query after the close must answer
    // true.
    EXPECT_FALSE(FILE_Find(file_));
    FILE_CreateInfo info{0644, {'T', 'S', 'R', 'v'}, {'T', 'S', 'd', 'v'}};
    ASSERT_TRUE(FILE_TryCreateOpen(file_, &info, 0));
    EXPECT_EQ(FILE_GetError(file_), FILE_ERR_NONE);
    std::string big(200'000, 'x'); // larger than the buffer
    // The first and last bytes differ from the rest, so the reads below can tell both ends of the
    // file from its middle.
    big[0] = 'A';
    big.back() = 'Z';
    EXPECT_EQ(FILE_WriteNBytes(file_, big.data(), static_cast<int64_t>(big.size())), static_cast<int64_t>(big.size()));
    // The position counts the bytes handed to the handle and is asked before the close.
    EXPECT_EQ(FILE_CurBinaryOffset(file_), static_cast<int64_t>(big.size()));
    EXPECT_TRUE(FILE_Close(file_));
    EXPECT_FALSE(FILE_IsOpen(file_));
    EXPECT_TRUE(FILE_Find(file_));
    EXPECT_EQ(Read(Path("a.tsb")), big);

    struct stat st {};
    ASSERT_EQ(::stat(Path("a.tsb").c_str(), &st), 0);
    // Bits missing from 0644 are accepted, since the umask may remove them; extra ones are not.
    EXPECT_EQ(st.st_mode & 0777 & ~0644, 0u);

    FMGR_NodeInfo node;
    ASSERT_TRUE(FMGR_QueryNodeInfo(Path("a.tsb"), &node));
    EXPECT_EQ(node.size, static_cast<int64_t>(big.size()));
    EXPECT_FALSE(node.isDirectory);
    if (!node.creator.empty()) { // kept where the file system has user attributes
        EXPECT_EQ(node.creator, "TSRv");
        EXPECT_EQ(node.type, "TSdv");
    }

    ASSERT_TRUE(FILE_TryOpen(file_, FILE_MODE_READ, 0));
    // While open, the handle gives the resolved path. The expected value is resolved too, because
    // /tmp itself may be a link on some systems.
    EXPECT_EQ(FILE_GetRealName(file_), fs::canonical(Path("a.tsb")).string());
    // One byte more than is read, and zeroed, so that the two characters end as a C string for the
    // comparison.
    char head[3] = {};
    EXPECT_EQ(FILE_ReadNBytes(file_, head, 2), 2);
    EXPECT_STREQ(head, "Ax");
    // Offset 199,999 is the last byte, so the read of 3 below can give only the 'Z'.
    ASSERT_TRUE(FILE_SeekBinaryTo(file_, static_cast<int64_t>(big.size()) - 1));
    EXPECT_EQ(FILE_CurBinaryOffset(file_), static_cast<int64_t>(big.size()) - 1);
    char tail[4] = {};
    EXPECT_EQ(FILE_ReadNBytes(file_, tail, 3), 1); // short at the end
    EXPECT_EQ(tail[0], 'Z');
    EXPECT_EQ(FILE_WriteNBytes(file_, "no", 2), 0); // opened for reading
    EXPECT_TRUE(FILE_Close(file_));
    EXPECT_EQ(FILE_GetRealName(file_), Path("a.tsb")); // closed: the name it was given
}

TEST_F(FileTest, OpeningForWritingTruncatesAndCreatingExclusivelyRefusesAnExistingName)
{
    Write(Path("old.exp"), "a much longer old content");
    FILE_SetSpecName(file_, Path("old.exp"));
    ASSERT_TRUE(FILE_TryOpen(file_, FILE_MODE_WRITE, 0));
    // Without truncation the file would now read "newuch longer old content".
    FILE_WriteNBytes(file_, "new", 3);
    ASSERT_TRUE(FILE_Close(file_));
    EXPECT_EQ(Read(Path("old.exp")), "new");

    EXPECT_FALSE(FILE_TryCreateOpen(file_, nullptr, FILE_CREATE_EXCLUSIVE));
    // An existing name is answered with the access code, the same one that a denied open gives.
    EXPECT_EQ(FILE_GetError(file_), FILE_ERR_ACCESS);
    EXPECT_EQ(Read(Path("old.exp")), "new");

    // An exclusive create never follows a link, even a dangling one.
    fs::create_symlink(Path("target"), Path("link"));
    FILE_SetSpecName(file_, Path("link"));
    EXPECT_FALSE(FILE_TryCreateOpen(file_, nullptr, FILE_CREATE_EXCLUSIVE));
    // A create that followed the link would have made this file.
    EXPECT_FALSE(fs::exists(Path("target")));
}

TEST_F(FileTest, EveryErrorCodeComesFromItsCause)
{
    Write(Path("plain"), "x");
    fs::create_directory(Path("folder"));
    // One failing open and the code it must give. With injected at 0 the file system itself causes
    // the failure; otherwise the driver makes the step named by fault fail with that errno, for
    // causes that are hard to bring about for real.
    struct Case {
        const char* what;
        std::string name;
        int32_t mode;
        FileStep fault;
        int injected;
        int32_t expected;
    } cases[] = {
        {"embedded NUL", Path("a") + std::string(1, '\0') + "b", FILE_MODE_READ, FileStep::Open, 0,
         FILE_ERR_NAME_CONVERSION},
        {"missing", Path("missing"), FILE_MODE_READ, FileStep::Open, 0, FILE_ERR_NOT_FOUND},
        {"directory", Path("folder"), FILE_MODE_READ, FileStep::Open, 0, FILE_ERR_WRONG_TYPE},
        {"denied", Path("plain"), FILE_MODE_WRITE, FileStep::Open, EACCES, FILE_ERR_ACCESS},
        {"empty name", "", FILE_MODE_READ, FileStep::Open, 0, FILE_ERR_SYNTAX},
        {"too long", Path(std::string(300, 'n')), FILE_MODE_READ, FileStep::Open, 0, FILE_ERR_SYNTAX},
        {"no space", Path("plain"), FILE_MODE_WRITE, FileStep::Open, ENOSPC, FILE_ERR_NO_SPACE},
        {"not a directory", Path("plain") + "/child", FILE_MODE_READ, FileStep::Open, 0, FILE_ERR_NOT_DIRECTORY},
        {"system", Path("plain"), FILE_MODE_READ, FileStep::Open, EIO, FILE_ERR_SYSTEM},
    };
    for (const Case& c : cases) {
        // Set only for the cases that need it. An injection that no open used up would carry over
        // and fail a later case with the wrong code.
        if (c.injected)
            driver_.FailNext(c.fault, c.injected);
        FILE_SetSpecName(file_, c.name);
        EXPECT_FALSE(FILE_TryOpen(file_, c.mode, 0)) << c.what;
        EXPECT_EQ(FILE_GetError(file_), c.expected) << c.what;
        EXPECT_FALSE(FILE_IsOpen(file_)) << c.what;
    }
    FILE_SetSpecName(file_, Path("plain"));
    ASSERT_TRUE(FILE_TryOpen(file_, FILE_MODE_READ, 0)); // the injected failure was used once
    EXPECT_EQ(FILE_GetError(file_), FILE_ERR_NONE);
}

TEST_F(FileTest, AnInjectedWriteFailureStopsWritingAndFailsTheClose)
{
    FILE_SetSpecName(file_, Path("full.tsb"));
    ASSERT_TRUE(FILE_TryCreateOpen(file_, nullptr, 0));
    EXPECT_EQ(FILE_WriteNBytes(file_, "abc", 3), 3);
    driver_.FailNextWrite(ENOSPC);
    // The failure shows in this very call, with a count of 0, and does not wait for the close.
    EXPECT_EQ(FILE_WriteNBytes(file_, "def", 3), 0);
    EXPECT_EQ(FILE_GetError(file_), FILE_ERR_NO_SPACE);
    EXPECT_EQ(FILE_WriteNBytes(file_, "ghi", 3), 0); // nothing more after an error
    EXPECT_FALSE(FILE_Close(file_));
    // The first cause survives both the refused third write and the close, so a caller may ask for
    // it at the end.
    EXPECT_EQ(FILE_GetError(file_), FILE_ERR_NO_SPACE);
}

TEST_F(FileTest, TemporaryFilesAreCreatedExclusivelyBesideTheirTargetAndRenamedAtomically)
{
    std::string target = Path("model.tsb");
    Write(target, "old");
    // Both start as the target's path: the call reads the directory from its argument and then
    // overwrites it with the new name.
    std::string first = target, second = target;
    ASSERT_TRUE(FNAME_MakeTmpFileName("Orvel", first));
    ASSERT_TRUE(FNAME_MakeTmpFileName("Orvel", second));
    // The first file already exists when the second name is chosen, so the two cannot share a
    // name.
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).parent_path(), fs::path(dir_));
    EXPECT_EQ(fs::path(first).filename().string().rfind("Orvel", 0), 0u);
    EXPECT_TRUE(fs::is_regular_file(first));
    // The call creates the file, empty, and does not merely think up a name; this is what reserves
    // it until the open below.
    EXPECT_EQ(fs::file_size(first), 0u);

    FILE_SetSpecName(file_, first);
    ASSERT_TRUE(FILE_Find(file_));
    ASSERT_TRUE(FILE_TryOpen(file_, FILE_MODE_WRITE, 0));
    FILE_WriteNBytes(file_, "new", 3);
    ASSERT_TRUE(FILE_Close(file_));

    driver_.FailNextRename(EXDEV);
    EXPECT_EQ(FMGR_Rename(first, target), FILE_ERR_SYSTEM);
    EXPECT_EQ(Read(target), "old"); // a failed rename leaves the old file whole
    EXPECT_EQ(FMGR_Rename(first, target), FILE_ERR_NONE);
    EXPECT_EQ(Read(target), "new");
    // The rename moves the file, so its old name must be gone and no copy left beside the target.
    EXPECT_FALSE(FMGR_Exists(first));
    EXPECT_EQ(FMGR_Rename(Path("missing"), target), FILE_ERR_NOT_FOUND);

    // No target is given here, and the call must still make a file; deleting it at once also keeps
    // it from staying behind, as it need not lie in the test's directory.
    std::string inTmp;
    ASSERT_TRUE(FNAME_MakeTmpFileName("Orvel", inTmp));
    EXPECT_TRUE(FMGR_DeleteFile(inTmp));
    EXPECT_FALSE(FMGR_DeleteFile(inTmp));
    // The directories do not exist, and the call fails instead of creating them.
    std::string nowhere = Path("no/such/dir/x");
    EXPECT_FALSE(FNAME_MakeTmpFileName("Orvel", nowhere));
}

TEST_F(FileTest, NodesExistDeleteAndMeasure)
{
    fs::create_directory(Path("folder"));
    Write(Path("five"), "12345");
    EXPECT_TRUE(FMGR_Exists(Path("folder")));
    EXPECT_TRUE(FMGR_Exists(Path("five")));
    EXPECT_FALSE(FMGR_Exists(Path("none")));
    EXPECT_FALSE(FMGR_Exists(""));
    FMGR_NodeInfo info;
    ASSERT_TRUE(FMGR_QueryNodeInfo(Path("five"), &info));
    EXPECT_EQ(info.size, 5);
    // Empty because the file was written by a plain stream and not created through the handle with
    // a creator and type.
    EXPECT_TRUE(info.creator.empty());
    ASSERT_TRUE(FMGR_QueryNodeInfo(Path("folder"), &info));
    EXPECT_TRUE(info.isDirectory);
    EXPECT_FALSE(FMGR_QueryNodeInfo(Path("none"), &info));
    EXPECT_FALSE(FMGR_DeleteFile(Path("folder"))); // never a directory
    EXPECT_TRUE(FMGR_DeleteFile(Path("five")));
    EXPECT_FALSE(FMGR_Exists(Path("five")));
}

TEST(FileName, SplitsQueriesComponentsAndMakesValidNames)
{
    // A path and its two expected parts. The slash between them belongs to neither, except that a
    // file directly under the root keeps "/" as its directory. A bare name has no directory, and a
    // path ending in a slash has no file.
    struct Split {
        const char* path;
        const char* directory;
        const char* file;
    } splits[] = {
        {"/home/u/model.tsb", "/home/u", "model.tsb"},
        {"/model.tsb", "/", "model.tsb"},
        {"model.tsb", "", "model.tsb"},
        {"dir/", "dir", ""},
    };
    for (const Split& s : splits) {
        std::string directory, file;
        FNAME_SplitFile(s.path, &directory, &file);
        EXPECT_EQ(directory, s.directory) << s.path;
        EXPECT_EQ(file, s.file) << s.path;
    }
    // The drive is the leading slash, and the directory part leaves it out but keeps its own
    // trailing one. The parts can so be joined without adding anything: "/" + "home/u/" +
    // "model.v2" + ".tsb".
    EXPECT_EQ(FNAME_QueryComps("/home/u/model.v2.tsb", FNAME_COMP_DRIVE), "/");
    EXPECT_EQ(FNAME_QueryComps("home/model.tsb", FNAME_COMP_DRIVE), "");
    EXPECT_EQ(FNAME_QueryComps("/home/u/model.v2.tsb", FNAME_COMP_DIRECTORY), "home/u/");
    EXPECT_EQ(FNAME_QueryComps("/home/u/model.v2.tsb", FNAME_COMP_BASE | FNAME_COMP_EXTENSION), "model.v2.tsb");
    // The extension starts at the last dot and includes it, so ".v2" stays with the base.
    EXPECT_EQ(FNAME_QueryComps("/home/u/model.v2.tsb", FNAME_COMP_EXTENSION), ".tsb");
    // A dot at the very start of the name begins no extension.
    EXPECT_EQ(FNAME_QueryComps("/home/u/.profile", FNAME_COMP_BASE), ".profile");
    EXPECT_EQ(
        FNAME_QueryComps("/a/b.c", FNAME_COMP_DRIVE | FNAME_COMP_DIRECTORY | FNAME_COMP_BASE | FNAME_COMP_EXTENSION),
        "/a/b.c");

    int32_t syntax = FNAME_GetCurSyntax();
    EXPECT_EQ(FNAME_MakeValidIn("a/b c.tsb", syntax), "a_b c.tsb");
    // Joined from pieces because a literal "x\0y" turned into a string would stop at the NUL and
    // leave only "x".
    EXPECT_EQ(FNAME_MakeValidIn(std::string("x") + '\0' + "y", syntax), "x_y");
    // The result is never an empty name, even when there is nothing to replace.
    EXPECT_EQ(FNAME_MakeValidIn("", syntax), "_");
}

// The codes are written as plain numbers, so renumbering a constant fails here even if the names
// still match. Several errno values share one code: EEXIST gives 4 like EACCES, and EIO and EMFILE
// both end in 8, the general system error.
TEST(FileErrors, ErrnoValuesMapToTheNineCodes)
{
    struct Case {
        int error;
        int32_t code;
    } cases[] = {{0, 0},      {EILSEQ, 1},       {ENOENT, 2}, {EISDIR, 3}, {ELOOP, 3},   {EACCES, 4}, {EROFS, 4},
                 {EEXIST, 4}, {ENAMETOOLONG, 5}, {ENOSPC, 6}, {EDQUOT, 6}, {ENOTDIR, 7}, {EIO, 8},    {EMFILE, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(FILE_ErrorFromErrno(c.error), c.code) << c.error;
}

} // namespace
