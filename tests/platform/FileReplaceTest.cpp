// Replacing a file in one atomic step, and what a failure at each step leaves.
#include "Driver.h"
#include "FILE.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives each test its own directory and a handle already named after the target in it. Comparing
// the full list of files in that directory is how the tests notice a temporary file left behind.
class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tessorand-replace-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        target_ = dir_ + "/model.tsb";
        file_ = FILE_New();
        FILE_SetSpecName(file_, target_);
    }
    void TearDown() override
    {
        // The handle goes first, so that nothing in the directory is still held when it is
        // removed. The error_code form of remove_all reports a failure there without throwing.
        FILE_Dispose(file_);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // A file that cannot be opened reads as an empty string, so a missing file looks the same as
    // an empty one; the tests check the file list as well.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, and the tests compare with fixed lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    // True only when the handle took every byte, which makes it usable directly as the writer's
    // answer.
    bool WriteAll(const std::string& bytes)
    {
        return FILE_WriteNBytes(file_, bytes.data(), static_cast<int64_t>(bytes.size())) ==
               static_cast<int64_t>(bytes.size());
    }

    Driver driver_;
    std::string dir_, target_;
    FILE_Obj file_ = nullptr;
};

TEST_F(FileReplaceTest, ASaveRemovesTheTemporaryFileAKilledSaveOfTheSameFileLeft)
{
    std::ofstream(target_) << "old";
    // What a save killed mid-way leaves, and look-alikes that are not its own.
    for (const char* name : {"model.tsb.k3j9x0qa.tmp", "model.tsb.7f2m1zzb.tmp", "model.tsb.ABCD1234.tmp",
                             "model.tsb.abc.tmp", "other.tsb.k3j9x0qa.tmp", "model.tsb.k3j9x0qa.tmp.keep"})
        std::ofstream(dir_ + "/" + name) << "stale";
    // A folder and a link whose names do fit the pattern: both must stay, since only regular files
    // are swept away.
    fs::create_directory(dir_ + "/model.tsb.folder00.tmp");
    fs::create_symlink(dir_ + "/other.tsb.k3j9x0qa.tmp", dir_ + "/model.tsb.link0000.tmp");
    EXPECT_EQ(FILE_ReplaceAtomically(
                  file_, nullptr, [&] { return WriteAll("new"); }, [](int64_t) { return true; }),
              FILE_REPLACE_DONE);
    EXPECT_EQ(Read(target_), "new");
    // Of the nine entries two are gone, those with eight lower-case letters or digits between the
    // target's name and ".tmp". Upper case, three characters, another target's name or a further
    // suffix each keep an entry.
    EXPECT_EQ(Files(), (std::vector<std::string>{"model.tsb", "model.tsb.ABCD1234.tmp", "model.tsb.abc.tmp",
                                                 "model.tsb.folder00.tmp", "model.tsb.k3j9x0qa.tmp.keep",
                                                 "model.tsb.link0000.tmp", "other.tsb.k3j9x0qa.tmp"}));
}

TEST_F(FileReplaceTest, TheNewFileTakesTheNameOnlyWhenCompleteAndStored)
{
    std::ofstream(target_) << "old";
    const std::string bytes(200'000, 'n'); // more than the handle's buffer
    std::vector<std::string> whileWriting;
    std::string oldWhileAdmitting;
    int64_t admitted = -1;
    FILE_CreateInfo info{0644, {'T', 'S', 'R', 'v'}, {'T', 'S', 'd', 'v'}};
    int32_t step = FILE_ReplaceAtomically(
        file_, &info,
        [&] {
            // Taken before the first byte is written, so the temporary file must already exist
            // when the writer is called.
            whileWriting = Files();
            return WriteAll(bytes);
        },
        [&](int64_t size) {
            // The admission call comes after the writing, when the full size is known, and before
            // the rename, so the target must still read "old" here.
            admitted = size;
            oldWhileAdmitting = Read(target_);
            return true;
        });
    EXPECT_EQ(step, FILE_REPLACE_DONE);
    EXPECT_EQ(admitted, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(oldWhileAdmitting, "old");
    ASSERT_EQ(whileWriting.size(), 2u) << "the temporary file is beside the target";
    // Named after the target: its name, eight random letters or digits, ".tmp".
    EXPECT_EQ(whileWriting[1].rfind("model.tsb.", 0), 0u) << whileWriting[1];
    // The name is 10 + 8 + 4 = 22 characters long. A change to this form also affects which
    // leftovers the next save recognises.
    EXPECT_EQ(whileWriting[1].size(), std::string("model.tsb.").size() + 8 + 4) << whileWriting[1];
    EXPECT_EQ(whileWriting[1].substr(whileWriting[1].size() - 4), ".tmp");
    EXPECT_EQ(Read(target_), bytes);
    EXPECT_EQ(Files(), std::vector<std::string>{"model.tsb"});
    EXPECT_FALSE(FILE_IsOpen(file_));
    EXPECT_EQ(FILE_GetSpecName(file_), target_) << "the handle keeps the target's name";
    // Checks only that no permission beyond 0644 is set, because the process's umask may have
    // taken some away.
    EXPECT_EQ(fs::status(target_).permissions() & ~fs::perms(0644), fs::perms::none);

    fs::remove(target_);
    EXPECT_EQ(FILE_ReplaceAtomically(
                  file_, nullptr, [&] { return WriteAll("first"); }, [](int64_t) { return true; }),
              FILE_REPLACE_DONE)
        << "a file that did not exist yet";
    EXPECT_EQ(Read(target_), "first");
}

// Wherever the replacement stops, the old file is byte-identical and no temporary file is left.
TEST_F(FileReplaceTest, AFailureAtAnyStepLeavesTheOldFileAndNoTemporary)
{
    const std::string old = "old contents\n";
    // One way to stop a replacement, with the step it must report and the error the handle must
    // hold. writeAnswers and admit are what the two callbacks return.
    struct Case {
        const char* what;
        std::function<void(Driver&)> inject;
        bool writeAnswers;
        bool admit;
        int32_t step;
        int32_t error;
    };
    // In the order in which the steps run. Where a callback says no, the handle's error stays
    // FILE_ERR_NONE, as no file operation failed; the step alone tells the caller why it ended.
    const std::vector<Case> cases = {
        {"create", [](Driver& d) { d.FailNextOpen(EACCES); }, true, true, FILE_REPLACE_CREATE, FILE_ERR_ACCESS},
        {"write", [](Driver& d) { d.FailNextWrite(ENOSPC); }, true, true, FILE_REPLACE_WRITE, FILE_ERR_NO_SPACE},
        {"write answers false", [](Driver&) {}, false, true, FILE_REPLACE_WRITE, FILE_ERR_NONE},
        {"fsync", [](Driver& d) { d.FailNextSync(EIO); }, true, true, FILE_REPLACE_SYNC, FILE_ERR_SYSTEM},
        {"refused", [](Driver&) {}, true, false, FILE_REPLACE_REFUSED, FILE_ERR_NONE},
        {"rename", [](Driver& d) { d.FailNextRename(EXDEV); }, true, true, FILE_REPLACE_RENAME, FILE_ERR_SYSTEM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written afresh for each case and before the injection, so a case that damaged the file
        // cannot spoil the next one.
        std::ofstream(target_, std::ios::binary) << old;
        c.inject(driver_);
        // The writer stores its 100,000 bytes before it gives the answer of the case, so a refusal
        // also finds a temporary file with content to remove.
        int32_t step = FILE_ReplaceAtomically(
            file_, nullptr, [&] { return WriteAll(std::string(100'000, 'n')) && c.writeAnswers; },
            [&](int64_t) { return c.admit; });
        EXPECT_EQ(step, c.step);
        EXPECT_EQ(FILE_GetError(file_), c.error);
        EXPECT_EQ(Read(target_), old);
        EXPECT_EQ(Files(), std::vector<std::string>{"model.tsb"});
        EXPECT_FALSE(FILE_IsOpen(file_));
    }

    // A failure raised while writing passes out; the temporary file is gone all the same.
    EXPECT_THROW(FILE_ReplaceAtomically(
                     file_, nullptr,
                     [&]() -> bool {
                         // Some bytes go out first, so the exception leaves a file that has been
                         // started and not just created.
                         WriteAll("partial");
                         throw std::runtime_error("raised by the writer");
                     },
                     [](int64_t) { return true; }),
                 std::runtime_error);
    EXPECT_EQ(Read(target_), old);
    EXPECT_EQ(Files(), std::vector<std::string>{"model.tsb"});
}

// A file of many megabytes is stored on the disk part by part while it is written; what it
// holds is what was written, and a part that fails to be stored fails the replacement even
// though the final fsync succeeds.
TEST_F(FileReplaceTest, ALargeFileStoredWhileItIsWrittenIsCompleteOrNotPutInPlace)
{
    std::string bytes(40 << 20, '\0');
    // The i / 4093 term shifts the letters by one every 4093 bytes, so a part put in the wrong
    // place is likely to show. Byte 4093 is 'a', as (28651 + 1) % 26 is 0; without the term it
    // would be 'z'.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + (i * 7 + i / 4093) % 26);
    auto writeInPieces = [&] {
        // Pieces of an odd size, as a stream hands them over.
        for (size_t at = 0; at < bytes.size(); at += 100'003) {
            // 40 MiB is 41,943,040 bytes: 419 full pieces and a last one of 41,783.
            const size_t n = std::min<size_t>(100'003, bytes.size() - at);
            if (FILE_WriteNBytes(file_, bytes.data() + at, static_cast<int64_t>(n)) != static_cast<int64_t>(n))
                return false;
        }
        return true;
    };
    int64_t admitted = -1;
    EXPECT_EQ(FILE_ReplaceAtomically(
                  file_, nullptr, writeInPieces,
                  [&](int64_t size) {
                      admitted = size;
                      return true;
                  }),
              FILE_REPLACE_DONE);
    EXPECT_EQ(admitted, static_cast<int64_t>(bytes.size()));
    // A plain truth check, because EXPECT_EQ would print both 40 MiB strings on a mismatch.
    EXPECT_TRUE(Read(target_) == bytes);
    EXPECT_EQ(Files(), std::vector<std::string>{"model.tsb"});

    struct Case {
        const char* what;
        int error;
        int32_t code;
    };
    for (const Case& c : {Case{"EIO", EIO, FILE_ERR_SYSTEM}, Case{"ENOSPC", ENOSPC, FILE_ERR_NO_SPACE}}) {
        SCOPED_TRACE(c.what);
        const std::string old = "old contents\n";
        std::ofstream(target_, std::ios::binary | std::ios::trunc) << old;
        driver_.FailNextSync(c.error); // the first part's store, long before the final fsync
        // The answer is the sync step although the failure strikes while the writer is still being
        // called.
        EXPECT_EQ(FILE_ReplaceAtomically(file_, nullptr, writeInPieces, [](int64_t) { return true; }),
                  FILE_REPLACE_SYNC);
        EXPECT_EQ(FILE_GetError(file_), c.code);
        EXPECT_EQ(Read(target_), old);
        EXPECT_EQ(Files(), std::vector<std::string>{"model.tsb"});
        EXPECT_FALSE(FILE_IsOpen(file_));
    }

    // Given up while the parts are being stored: the temporary file goes all the same.
    std::ofstream(target_, std::ios::binary | std::ios::trunc) << "old";
    // All pieces are written before the writer answers false, so the parts already stored must not
    // keep the file alive.
    EXPECT_EQ(FILE_ReplaceAtomically(
                  file_, nullptr, [&] { return writeInPieces() && false; }, [](int64_t) { return true; }),
              FILE_REPLACE_WRITE);
    EXPECT_EQ(Read(target_), "old");
    EXPECT_EQ(Files(), std::vector<std::string>{"model.tsb"});
}

// A write that the system refuses part-way through a large replacement fails it and leaves
// the old file: here the limit on a file's size (EFBIG), which a full disk's ENOSPC is reported
// as, cutting a piece in two.
TEST_F(FileReplaceTest, AWriteTheSystemRefusesPartWayFailsALargeReplacement)
{
    // Lowers the file size limit of the whole process for one scope and puts back both the limit
    // and the signal handler at its end.
    struct Limit {
        rlimit before{};
        void (*handler)(int) = SIG_DFL;
        Limit()
        {
            getrlimit(RLIMIT_FSIZE, &before);
            // By default SIGXFSZ ends the process at the first write past the limit. Ignored, it
            // lets that write fail with EFBIG instead.
            handler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limited = before;
            // The limit is 20,983,865 bytes. 209 pieces of 100,003 make 20,900,627, so it falls
            // 83,238 bytes into the 210th. Only the soft limit changes, which lets the destructor
            // raise it again without privileges.
            limited.rlim_cur = (20 << 20) + 12'345;
            setrlimit(RLIMIT_FSIZE, &limited);
        }
        ~Limit()
        {
            setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, handler);
        }
    };
    const std::string old = "old contents\n";
    std::ofstream(target_, std::ios::binary) << old;
    const std::string piece(100'003, 'n');
    int32_t step = 0;
    {
        // Kept to this block so that the limit is lifted before the checks below run.
        Limit limit;
        step = FILE_ReplaceAtomically(
            file_, nullptr,
            [&] {
                // 400 pieces are about 40 MB, nearly twice the limit, so the writer is sure to run
                // into it.
                for (int i = 0; i < 400; ++i)
                    if (!WriteAll(piece))
                        return false;
                return true;
            },
            [](int64_t) { return true; });
    }
    EXPECT_EQ(step, FILE_REPLACE_WRITE);
    EXPECT_EQ(FILE_GetError(file_), FILE_ERR_NO_SPACE);
    EXPECT_EQ(Read(target_), old);
    EXPECT_EQ(Files(), std::vector<std::string>{"model.tsb"});
    EXPECT_FALSE(FILE_IsOpen(file_));
}

} // namespace
