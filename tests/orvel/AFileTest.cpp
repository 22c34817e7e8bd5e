/*
 * Checks the file object against real files in a scratch folder, while the driver supplies the
 * answers to choosers and alerts and injects failures. A file object holds a name and a separate
 * knowledge of whether the file exists, which opening or moving sets and which deleting and
 * comparing depend on. Failures to open or write are shown to the user once and returned as false.
 * Saving is covered as a chain: make a temporary file beside the target, write it, then move it
 * over the target.
 */
#include "AFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ALRTW.h"
#include "Driver.h"
#include "FMGR.h"

namespace {

namespace fs = std::filesystem;

// Copies by length and not up to a terminator, so no byte of the string is lost in a comparison.
std::string Text(const String& s)
{
    return std::string(s.Data(), size_t(s.Length()));
}
String S(const std::string& s)
{
    return String(s.data(), int32_t(s.size()));
}

// Gives each test a new folder and its own driver. Answers must be queued before the call that
// asks for them, and alerts a test expects must be collected with TakeAlerts, or TearDown reports
// them.
class AFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/afile-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        fDir = pattern;
    }
    void TearDown() override
    {
        std::error_code error;
        // The overload with an error code does not throw, so a failed clean-up cannot hide the
        // result of the test.
        fs::remove_all(fDir, error);
        EXPECT_TRUE(TakeAlerts().empty()) << "an alert no test expected";
    }

    // An empty name cancels the chooser.
    void AnswerNextFileChooser(const std::string& name)
    {
        if (name.empty()) {
            fDriver.CancelFileChooser();
        } else {
            fDriver.AnswerFileChooser(name);
        }
    }
    void AnswerNextAlert(int32_t answer) { fDriver.AnswerAlertWith(answer); }
    // The texts of the alerts shown since the last call.
    std::vector<std::string> TakeAlerts()
    {
        std::vector<std::string> texts;
        // The driver keeps its full list, so only the entries past the last seen position are
        // copied and the position is then moved to the end. A second call without new alerts
        // returns nothing.
        for (size_t i = fAlertsSeen; i < fDriver.Alerts().size(); ++i) {
            texts.push_back(fDriver.Alerts()[i].text);
        }
        fAlertsSeen = fDriver.Alerts().size();
        return texts;
    }
    // Needs at least one chooser to have been shown, since back() on an empty list is undefined.
    const FileChooserRequest& LastChooser() const { return fDriver.FileChoosers().back(); }

    std::string Path(const std::string& name) const { return (fDir / name).string(); }
    static void Put(const std::string& path, const std::string& bytes)
    {
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file when Put returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    Driver fDriver;
    size_t fAlertsSeen = 0;
    fs::path fDir;
};

TEST_F(AFileTest, DefaultNameKeepsOnlyItsLastDot)
{
    struct Case {
        const char* name;
        const char* valid;
    };
    // Blanks and every dot but the last become underscores, one for one: "my model.v2.tsb" becomes
    // "my_model_v2.tsb". A dot at the very start is replaced even when it is the only one, as in
    // ".profile".
    const Case cases[] = {
        {"my model.v2.tsb", "my_model_v2.tsb"},
        {".profile", "_profile"},
        {"a..b", "a_.b"},
        {"plain", "plain"},
        {"end.", "end."},
        {"two  blanks", "two__blanks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(AFile::MakeValidDefaultName(String(c.name))), c.valid);
    }
    // The chooser is offered the valid name.
    AFile file;
    AnswerNextFileChooser("");
    EXPECT_FALSE(file.ChooseNameForSave(String("Save as:"), String("my model.v2/x.tsb")));
    // The slash is replaced too, so the suggestion cannot be taken for a path with a folder in it.
    EXPECT_EQ(LastChooser().defaultName, "my_model_v2_x.tsb");
    EXPECT_EQ(LastChooser().prompt, "Save as:");
    EXPECT_EQ(LastChooser().mode, FileChooserMode::Save);
}

TEST_F(AFileTest, DefaultExtensionIsAddedWhenTheFilePartHasNoDot)
{
    // The folder name has a dot of its own, which must not count: "models.d/first" still gets
    // ".tsb".
    fs::create_directory(fDir / "models.d");
    struct Case {
        std::string chosen;
        const char* extension;
        std::string name;
    };
    const Case cases[] = {
        {Path("models.d/first"), "tsb", Path("models.d/first.tsb")},
        {Path("models.d/first.old"), "tsb", Path("models.d/first.old")},
        {Path("second"), "tsb", Path("second.tsb")},
        {Path("second"), "", Path("second")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        AFile file;
        file.SetDefaultExtension(String(c.extension));
        AnswerNextFileChooser(c.chosen);
        EXPECT_TRUE(file.ChooseNameForSave(String("Save as:"), String("doc")));
        EXPECT_EQ(Text(file.GetName()), c.name);
    }
}

TEST_F(AFileTest, ExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    Put(Path("old.tsb"), "old");
    AFile file;
    file.SetName(String("before"));
    AnswerNextFileChooser(Path("old.tsb"));
    AnswerNextAlert(ALRTW_ANSWER_REFUSE);
    EXPECT_FALSE(file.ChooseNameForSave(String("Save as:"), String("doc")));
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"File already exists.  Do you want to replace it?"});
    // Refusing to replace the file keeps the earlier name, so the object still refers to what it
    // did before.
    EXPECT_EQ(Text(file.GetName()), "before");

    AnswerNextFileChooser(Path("old.tsb"));
    AnswerNextAlert(ALRTW_ANSWER_OK);
    EXPECT_TRUE(file.ChooseNameForSave(String("Save as:"), String("doc")));
    EXPECT_EQ(TakeAlerts().size(), 1u);
    EXPECT_EQ(Text(file.GetName()), Path("old.tsb"));
    // Agreeing only sets the name. The old contents stay until the file is actually written.
    EXPECT_EQ(Get(Path("old.tsb")), "old");
}

TEST_F(AFileTest, ChoosingAFileToOpen)
{
    AFile file;
    file.SetName(String("before"));
    AnswerNextFileChooser("");
    EXPECT_FALSE(file.ChooseNameForOpen(String("Choose file to open:")));
    // Unlike a refused save, a cancelled open clears the earlier name.
    EXPECT_EQ(Text(file.GetName()), "");
    // This file does not exist, and the choice is accepted all the same; a missing file shows up
    // only when it is opened.
    AnswerNextFileChooser(Path("a.tsb"));
    EXPECT_TRUE(file.ChooseNameForOpen(String("Choose file to open:")));
    EXPECT_EQ(Text(file.GetName()), Path("a.tsb"));
    EXPECT_EQ(LastChooser().mode, FileChooserMode::Open);
    EXPECT_EQ(LastChooser().defaultName, "");
}

TEST_F(AFileTest, OpeningFailuresAreShownAndAnsweredFalse)
{
    AFile missing;
    missing.SetName(S(Path("none.tsb")));
    AnswerNextAlert(ALRTW_ANSWER_OK);
    EXPECT_FALSE(missing.OpenForReading());
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"Unknown error while openning file"});
    EXPECT_FALSE(missing.Exists());

    // Writing would create a missing file, so the name needs a missing folder for opening to fail.
    AFile nowhere;
    nowhere.SetName(S(Path("no/such/folder.tsb")));
    AnswerNextAlert(ALRTW_ANSWER_OK);
    EXPECT_FALSE(nowhere.OpenForWriting());
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"Error 2: file could not be found"});
    EXPECT_FALSE(nowhere.Exists());

    EXPECT_STREQ(AFile::ErrorText(6), "no space available to create or extend a file");
    // Numbers without a text, negative ones included, give an empty string and not a null pointer.
    EXPECT_STREQ(AFile::ErrorText(9), "");
    EXPECT_STREQ(AFile::ErrorText(-1), "");
}

TEST_F(AFileTest, WritingReadingAndPositions)
{
    AFile file;
    file.SetName(S(Path("data.bin")));
    ASSERT_TRUE(file.OpenForWriting());
    EXPECT_TRUE(file.WriteBytes("abcdef", 6));
    EXPECT_EQ(file.Tell(), 6);
    EXPECT_TRUE(file.Close());
    // The size is asked for after closing, so it does not depend on an open file.
    EXPECT_EQ(file.GetSize(), 6);

    ASSERT_TRUE(file.OpenForReading());
    char buffer[4] = {};
    // From position 2 three bytes give "cde" and leave the position at 5 of 6. The next request
    // for two bytes finds only one and answers false.
    EXPECT_TRUE(file.Seek(2));
    EXPECT_TRUE(file.ReadBytes(buffer, 3));
    EXPECT_EQ(std::string(buffer, 3), "cde");
    EXPECT_FALSE(file.ReadBytes(buffer, 2)); // one byte left
    file.Close();

    AFile missing;
    missing.SetName(S(Path("none")));
    // A missing file counts as empty and raises no alert, which TearDown would otherwise report.
    EXPECT_EQ(missing.GetSize(), 0);
}

TEST_F(AFileTest, CreatedFilesCarryTheCreatorAndTypeCodes)
{
    struct Case {
        const char* name;
        const char* creator;
        const char* type;
    };
    const Case cases[] = {{"plain.txt", nullptr, nullptr}, {"doc.tsb", "Tsnd", "TSBF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AFile file;
        if (c.creator != nullptr) {
            file.SetTypeAndCreator(c.creator, c.type);
        }
        file.SetName(S(Path(c.name)));
        ASSERT_TRUE(file.OpenForWriting());
        EXPECT_TRUE(file.Close());
        FMGR_NodeInfo info;
        ASSERT_TRUE(FMGR_QueryNodeInfo(Path(c.name), &info));
        if (info.creator.empty()) {
            // Ends the whole test and not just this case, as a file system without codes has
            // nothing to check in either.
            GTEST_SKIP() << "this file system keeps no codes";
        }
        EXPECT_EQ(info.creator, c.creator != nullptr ? c.creator : "????");
        EXPECT_EQ(info.type, c.type != nullptr ? c.type : "TEXT");
    }
}

TEST_F(AFileTest, FailedWriteIsShownAndAnsweredFalse)
{
    AFile file;
    file.SetName(S(Path("full.bin")));
    ASSERT_TRUE(file.OpenForWriting());
    fDriver.FailNextWrite(ENOSPC);
    AnswerNextAlert(ALRTW_ANSWER_OK);
    EXPECT_FALSE(file.WriteBytes("abc", 3));
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"Error 6: no space available to create or extend a file"});
    // The driver fails only one write, yet this one is false too: the file object remembers the
    // failure and does not show it again. Closing also answers false, so a caller that checks only
    // Close still learns of it.
    EXPECT_FALSE(file.WriteBytes("d", 1));
    EXPECT_FALSE(file.Close()); // the file is incomplete; the user was told once
    EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(AFileTest, SameFileNeedsAFileKnownToExist)
{
    Put(Path("a.tsb"), "x");
    AFile first, second;
    first.SetName(S(Path("a.tsb")));
    second.SetName(S(Path("a.tsb")));
    EXPECT_TRUE(first.HasSameName(&second));
    // The names are equal, but the first file has not been opened, so its existence is not yet
    // known. Opening it once settles that, and the knowledge outlasts the close.
    EXPECT_FALSE(first.SameFileAs(&second));
    ASSERT_TRUE(first.OpenForReading());
    first.Close();
    EXPECT_TRUE(first.SameFileAs(&second));
    EXPECT_EQ(Text(first.GetShortName()), "a.tsb");

    AFile copy;
    copy.CopyFrom(&first);
    // Copying takes over the knowledge that the file exists along with the name, without opening
    // anything.
    EXPECT_TRUE(copy.Exists());
    EXPECT_EQ(Text(copy.GetName()), Path("a.tsb"));
}

TEST_F(AFileTest, DeleteNeedsAFileKnownToExist)
{
    Put(Path("a.tsb"), "x");
    AFile file;
    file.SetName(S(Path("a.tsb")));
    // The file is there on disk, but the object has not seen it yet, so nothing is deleted.
    // Opening it first makes the same call succeed.
    EXPECT_FALSE(file.Delete());
    EXPECT_TRUE(fs::exists(Path("a.tsb")));
    ASSERT_TRUE(file.OpenForReading());
    EXPECT_TRUE(file.Delete());
    EXPECT_FALSE(fs::exists(Path("a.tsb")));
}

TEST_F(AFileTest, TemporaryFileIsMadeExclusivelyBesideTheTarget)
{
    AFile file;
    file.SetName(S(Path("doc.tsb")));
    std::string first = Text(file.MakeTempName());
    ASSERT_FALSE(first.empty());
    // The temporary file shares the target's folder, so the later move stays within one file
    // system and can be a plain rename.
    EXPECT_EQ(fs::path(first).parent_path(), fDir);
    // The name is already backed by a file, so it is reserved and not merely suggested.
    EXPECT_TRUE(fs::exists(first));
    std::string second = Text(file.MakeTempName());
    EXPECT_NE(second, first);
    EXPECT_FALSE(fs::exists(first)); // the unused placeholder is not left behind

    file.SetName(S(second));
    ASSERT_TRUE(file.OpenForWriting());
    EXPECT_TRUE(file.WriteBytes("new", 3));
    // The file is still open for writing here, and the bytes are nevertheless complete under the
    // target's name afterwards.
    EXPECT_TRUE(file.MoveTo(S(Path("doc.tsb"))));
    EXPECT_EQ(Get(Path("doc.tsb")), "new");
    EXPECT_FALSE(fs::exists(second));
}

// What stands in the placeholder's place by the time it is opened is never written.
TEST_F(AFileTest, TemporaryFileReplacedByALinkIsNotWrittenThrough)
{
    Put(Path("victim"), "keep");
    AFile file;
    file.SetName(S(Path("doc.tsb")));
    std::string temporary = Text(file.MakeTempName());
    // Swaps the placeholder for a link to another file. Opening for writing then makes a new file
    // in its place, so the linked file keeps its contents and the link is gone.
    fs::remove(temporary);
    fs::create_symlink(Path("victim"), temporary);
    file.SetName(S(temporary));
    ASSERT_TRUE(file.OpenForWriting());
    EXPECT_TRUE(file.WriteBytes("new", 3));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(Get(Path("victim")), "keep");
    EXPECT_FALSE(fs::is_symlink(temporary));
    EXPECT_EQ(Get(temporary), "new");
}

TEST_F(AFileTest, MoveReplacesTheTargetInOneStepOrLeavesEverything)
{
    Put(Path("doc.tsb"), "old");
    Put(Path("new.tmp"), "new");
    AFile file;
    file.SetName(S(Path("new.tmp")));
    // The failed rename must leave the name, the target and the source as they were, so the same
    // move can simply be tried again below.
    fDriver.FailNextRename(EACCES);
    EXPECT_FALSE(file.MoveTo(S(Path("doc.tsb"))));
    EXPECT_EQ(Text(file.GetName()), Path("new.tmp"));
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(Get(Path("doc.tsb")), "old");

    EXPECT_TRUE(file.MoveTo(S(Path("doc.tsb"))));
    EXPECT_EQ(Text(file.GetName()), Path("doc.tsb"));
    // The file was never opened, so it is the successful move that makes it known to exist, now
    // under the new name.
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(Get(Path("doc.tsb")), "new");
    EXPECT_FALSE(fs::exists(Path("new.tmp")));
}

TEST_F(AFileTest, FreeSpaceIsCountedIn64Bits)
{
    AFile file;
    file.SetName(S(Path("doc.tsb")));
    // Five thousand million does not fit in 32 bits, whose unsigned limit is 4294967295, so a
    // narrower step on the way would change the number.
    fDriver.SetDiskFree(5000000000ull);
    EXPECT_EQ(file.DiskFreeSpace(), 5000000000ll);
    EXPECT_EQ(fDriver.DiskFreeAsked(), Path("doc.tsb"));
    fDriver.FailDiskFree();
    // When the free space cannot be found out, the answer is the largest 32-bit signed value and
    // not zero, so a caller does not take the disk for full.
    EXPECT_EQ(file.DiskFreeSpace(), 2147483647);
    fDriver.RestoreDiskFree();
    EXPECT_GT(file.DiskFreeSpace(), 0);
}

} // namespace
