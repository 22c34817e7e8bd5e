// A save either puts the complete new document under its name or leaves the
// old file as it was: after a failure at any step, and after the saving
// process is killed at any moment. An open as a copy reads the file as an
// open does.
#include "DocumentWorld.h"

#include "ALRTW.h"
#include "AStream.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>

namespace {

using DurableSave = DocumentWorld;

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// A file object of a kind that is opened as a copy.
class CopyOpenedFile : public AFile {
public:
    bool OpensAsCopy() const override { return true; }
};

// The text of line i of generation g: the generation and the line's number
// first, then filler, so that lines of two generations never mix unseen.
std::string GenerationLine(int64_t g, int32_t i, size_t width)
{
    std::string line = std::to_string(g) + ":" + std::to_string(i) + ":";
    line.resize(width, static_cast<char>('a' + g % 26));
    return line;
}

void FillGeneration(TextDocument* document, int64_t g, int32_t lines, size_t width)
{
    document->lines.clear();
    for (int32_t i = 0; i < lines; ++i)
        document->lines.push_back(GenerationLine(g, i, width));
}

// The generation of a complete document of that many lines, or -1.
int64_t CompleteGeneration(const std::vector<std::string>& lines, int32_t count, size_t width)
{
    if (lines.size() != static_cast<size_t>(count))
        return -1;
    int64_t g = std::strtoll(lines[0].c_str(), nullptr, 10);
    for (int32_t i = 0; i < count; ++i)
        if (lines[static_cast<size_t>(i)] != GenerationLine(g, i, width))
            return -1;
    return g;
}

// The lines of the document under path, read as an open reads them; false when the open failed.
bool OpenLines(TextApplication& application, const std::string& path, std::vector<std::string>& lines)
{
    auto* reader = A_NEW TextDocument;
    auto* file = A_NEW AFile;
    file->SetName(path.c_str());
    reader->Initialize(&application, file);
    bool opened = true;
    ERR_FRAME(readFrame, "DurableSaveTest") {
        reader->Open(0);
    }
    ERR_ON_FAILURE(readFrame) {
        opened = false;
        APendingError::Clear();
        ERR_Recover(&readFrame);
    }
    lines = opened ? reader->lines : std::vector<std::string>{};
    A_DELETE(reader);
    return opened;
}

// Each step of the save fails once, under every save command: the file the
// save was to replace stays byte-identical, no temporary file is left, the
// document stays modified and the failure is shown once with today's text.
TEST_F(DurableSave, AFailureAtEachStepLeavesTheOldFileByteIdentical)
{
    struct Case {
        const char* what;
        std::function<void(Driver&)> inject;
        int16_t command;
        std::string alert; // "@3" stands for the target's path
    };
    const std::vector<Case> cases = {
        {"create, Save", [](Driver& d) { d.FailNextOpen(EACCES); }, 1530,
         "Error 4: file access denies opening in specified I/O mode"},
        {"write, Save", [](Driver& d) { d.FailNextWrite(ENOSPC); }, 1530,
         "Error 6: no space available to create or extend a file"},
        {"fsync, Save", [](Driver& d) { d.FailNextSync(EIO); }, 1530,
         "Error 8: the error is operating system specific"},
        {"rename, Save", [](Driver& d) { d.FailNextRename(EACCES); }, 1530,
         "The document could not be saved to \"@3\"."},
        {"fsync, Save As", [](Driver& d) { d.FailNextSync(ENOSPC); }, 1540,
         "Error 6: no space available to create or extend a file"},
        {"rename, Save As", [](Driver& d) { d.FailNextRename(EXDEV); }, 1540,
         "The document could not be saved as \"@3\"."},
        {"create, Save a Copy", [](Driver& d) { d.FailNextOpen(ENOSPC); }, 1560,
         "Error 6: no space available to create or extend a file"},
        {"rename, Save a Copy", [](Driver& d) { d.FailNextRename(EIO); }, 1560,
         "A copy of the document could not be saved to \"@3\"."},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        const std::string path = Path("model" + std::to_string(n) + ".tsb");
        const std::string target = c.command == 1560 ? Path("copy" + std::to_string(n) + ".tsb") : path;
        std::string original, after;
        std::vector<std::string> filesBefore, filesAfter;
        int32_t count = 0;
        size_t alertsBefore = driver.Alerts().size();
        Then([&] {
            driver.ChooseMenuItem(50);
            driver.AnswerFileChooser(path);
            driver.ChooseMenuItem(1540);
        });
        Then([&] {
            if (target != path)
                std::ofstream(target, std::ios::binary) << "an older copy";
            original = Bytes(target);
            filesBefore = Files();
            driver.ChooseMenuItem(50);
            if (c.command != 1530) {
                driver.AnswerFileChooser(target);
                driver.AnswerAlertWith(ALRTW_ANSWER_OK); // replace the existing file
            }
            c.inject(driver);
            driver.AnswerAlert("OK");
            driver.ChooseMenuItem(c.command);
        });
        Then([&] {
            after = Bytes(target);
            filesAfter = Files();
            count = Front()->GetChangeCount();
            driver.AnswerAlert("Don't Save"); // the quit at the end of input
        });
        Run();

        ASSERT_FALSE(original.empty());
        EXPECT_EQ(after, original);
        EXPECT_EQ(filesAfter, filesBefore) << "no temporary file left";
        EXPECT_NE(count, 0);
        std::vector<std::string> alerts = AlertTexts(alertsBefore);
        size_t replaceQuestion = c.command == 1530 ? 0 : 1;
        ASSERT_EQ(alerts.size(), replaceQuestion + 2) << "the failure, then the question of the quit";
        std::string expected = c.alert;
        if (size_t at = expected.find("@3"); at != std::string::npos)
            expected.replace(at, 2, target);
        EXPECT_EQ(alerts[replaceQuestion], expected);
    }
}

// A document of many megabytes is written and stored on the disk part by part while the
// save goes on. Saved through the menu it reopens complete. When a part fails to reach the
// disk (though the final fsync succeeds), or the system refuses a write part-way (the limit
// on a file's size, reported as a full disk), the save fails: the old file stays
// byte-identical, no temporary file is left, the document stays modified and the failure
// is shown once.
TEST_F(DurableSave, ALargeDocumentWhosePartFailsToReachTheDiskIsNotSaved)
{
    constexpr int32_t kLines = 20'000;
    constexpr size_t kWidth = 1000; // some 20 MB
    struct SizeLimit {
        rlimit before{};
        void (*handler)(int) = SIG_DFL;
        bool set = false;
        void Set(rlim_t bytes)
        {
            getrlimit(RLIMIT_FSIZE, &before);
            handler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limited = before;
            limited.rlim_cur = bytes;
            set = setrlimit(RLIMIT_FSIZE, &limited) == 0;
        }
        void Clear()
        {
            if (set) {
                setrlimit(RLIMIT_FSIZE, &before);
                std::signal(SIGXFSZ, handler);
                set = false;
            }
        }
        ~SizeLimit() { Clear(); }
    } limit;
    struct Case {
        const char* what;
        std::function<void(Driver&)> inject;
        std::string alert;
    };
    const std::vector<Case> cases = {
        {"a part's store", [](Driver& d) { d.FailNextSync(EIO); },
         "Error 8: the error is operating system specific"},
        {"a write part-way", [&](Driver&) { limit.Set(12'000'000); },
         "Error 6: no space available to create or extend a file"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Path("large" + std::to_string(++n) + ".tsb");
        std::string first, after;
        std::vector<std::string> filesBefore, filesAfter;
        int32_t countAfterSave = -1, countAfterFailure = 0;
        size_t alertsBefore = 0;
        Then([&] {
            FillGeneration(Front(), 1, kLines, kWidth);
            driver.ChooseMenuItem(50);
            driver.AnswerFileChooser(path);
            driver.ChooseMenuItem(1540);
        });
        Then([&] {
            countAfterSave = Front()->GetChangeCount();
            first = Bytes(path);
            filesBefore = Files();
            FillGeneration(Front(), 2, kLines, kWidth);
            driver.ChooseMenuItem(50);
            alertsBefore = driver.Alerts().size();
            c.inject(driver);
            driver.AnswerAlert("OK");
            driver.ChooseMenuItem(1530);
        });
        Then([&] {
            limit.Clear();
            after = Bytes(path);
            filesAfter = Files();
            countAfterFailure = Front()->GetChangeCount();
            driver.AnswerAlert("Don't Save"); // the quit at the end of input
        });
        Run();

        EXPECT_EQ(countAfterSave, 0);
        ASSERT_GT(first.size(), size_t(20'000'000));
        std::vector<std::string> lines;
        EXPECT_TRUE(OpenLines(application, path, lines));
        EXPECT_EQ(lines.size(), size_t(kLines) + 1) << "the generation and the appended line";
        if (!lines.empty() && lines.back() == "x")
            lines.pop_back();
        EXPECT_EQ(CompleteGeneration(lines, kLines, kWidth), 1) << "the saved document reads back whole";

        EXPECT_TRUE(after == first) << "the failed save left the old file byte-identical";
        EXPECT_EQ(filesAfter, filesBefore) << "no temporary file left";
        EXPECT_NE(countAfterFailure, 0);
        std::vector<std::string> alerts = AlertTexts(alertsBefore);
        ASSERT_EQ(alerts.size(), 2u) << "the failure, then the question of the quit";
        EXPECT_EQ(alerts[0], c.alert);
    }
}

// A process that saves a document of a few megabytes over and over is killed
// at random moments: the file under the document's name always opens as one
// complete generation, the one seen before or a later one.
TEST_F(DurableSave, ASaveKilledAtAnyMomentLeavesACompleteDocument)
{
    constexpr int32_t kLines = 3000;
    constexpr size_t kWidth = 1000;
    const std::string path = Path("large.tsb");
    auto* document = A_NEW TextDocument;
    document->Initialize(&application, nullptr);
    FillGeneration(document, 0, kLines, kWidth);
    driver.AnswerFileChooser(path);
    auto started = std::chrono::steady_clock::now();
    bool saved = true;
    ERR_FRAME(frame, "DurableSaveTest") {
        document->Save(AFileBasedDocument::kSaveAs);
    }
    ERR_ON_FAILURE(frame) {
        saved = false;
        ERR_Recover(&frame);
    }
    ASSERT_TRUE(saved);
    auto saveTime = std::chrono::steady_clock::now() - started;
    ASSERT_GT(std::filesystem::file_size(path), 3'000'000u);

    std::mt19937 random(12345);
    std::uniform_int_distribution<int64_t> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count() * 3);
    int64_t seen = 0;
    int kills = 0, interrupted = 0, advanced = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    // Ten kills at least, however slow the machine; more while time allows.
    while (kills < 10 || (kills < 40 && std::chrono::steady_clock::now() < deadline)) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                ERR_FRAME(childFrame, "DurableSaveTest") {
                    for (int64_t g = seen + 1;; ++g) {
                        FillGeneration(document, g, kLines, kWidth);
                        document->Save(AFileBasedDocument::kSave);
                    }
                }
                ERR_ON_FAILURE(childFrame) {
                    ERR_Recover(&childFrame);
                }
            } catch (...) {
            }
            _exit(3); // a save failed: the parent sees no kill
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving process ended by itself";
        ++kills;

        std::vector<std::string> lines;
        const bool opened = OpenLines(application, path, lines);
        int64_t g = opened ? CompleteGeneration(lines, kLines, kWidth) : -1;
        ASSERT_TRUE(opened) << "after kill " << kills;
        ASSERT_GE(g, seen) << "after kill " << kills << ": a damaged or an older document";
        advanced += g > seen;
        seen = g;
        // A save cut short leaves its temporary file, never a damaged document; it is
        // named after the document, and the next save removes it.
        int left = 0;
        for (const std::string& name : Files()) {
            if (name != "large.tsb") {
                ++left;
                EXPECT_EQ(name.rfind("large.tsb.", 0), 0u) << name;
                EXPECT_EQ(name.size(), std::string("large.tsb.").size() + 8 + 4) << name;
            }
        }
        EXPECT_LE(left, 1) << "after kill " << kills << ": what the saves before left is gone";
        interrupted += left > 0;
    }
    FillGeneration(document, seen + 1, kLines, kWidth);
    bool savedAfter = true;
    ERR_FRAME(lastFrame, "DurableSaveTest") {
        document->Save(AFileBasedDocument::kSave);
    }
    ERR_ON_FAILURE(lastFrame) {
        savedAfter = false;
        ERR_Recover(&lastFrame);
    }
    EXPECT_TRUE(savedAfter);
    EXPECT_EQ(Files(), std::vector<std::string>{"large.tsb"}) << "the last save removed what a killed one left";
    A_DELETE(document);
    RecordProperty("kills", kills);
    RecordProperty("interrupted", interrupted);
    RecordProperty("advanced", advanced);
}

// An open as a copy reads the file it was given (opened first), binds the
// document to the new file object and counts it as modified; a damaged file
// fails as it fails an open, and the partly read document is gone.
TEST_F(DurableSave, AnOpenAsACopyReadsTheFileAndRefusesADamagedOne)
{
    const std::string path = Path("model.tsb");
    Then([&] {
        driver.ChooseMenuItem(50);
        driver.ChooseMenuItem(50);
        driver.AnswerFileChooser(path);
        driver.ChooseMenuItem(1540);
    });
    Then([&] { driver.Close(); });
    Run();
    const std::string bytes = Bytes(path);
    const std::string damaged = Path("damaged.tsb");
    std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.size() - 1);

    struct Outcome {
        bool failed = false;
        int32_t kind = -1, message = -1;
        std::string badFormat, name;
    };
    auto openAsCopy = [&](const std::string& name) {
        Outcome outcome;
        auto* file = A_NEW CopyOpenedFile;
        file->SetName(name.c_str());
        ERR_FRAME(frame, "DurableSaveTest") {
            application.OpenDocument(0, file);
        }
        ERR_ON_FAILURE(frame) {
            outcome = {true, APendingError::Kind(), APendingError::MessageNumber(), APendingError::Parameter(2).CStr(),
                       APendingError::Parameter(3).CStr()};
            APendingError::Clear();
            ERR_Recover(&frame);
        }
        return outcome;
    };

    Outcome good = openAsCopy(path);
    EXPECT_FALSE(good.failed);
    ASSERT_EQ(gTextDocuments.size(), 1u);
    TextDocument* copy = Front();
    EXPECT_EQ(copy->Text(), "xx");
    EXPECT_EQ(copy->GetChangeCount(), 1);
    EXPECT_TRUE(StartsWith(copy->GetTitle().CStr(), "untitled"));
    EXPECT_FALSE(copy->GetFile()->Exists()) << "bound to a new file object, not to the file read";
    EXPECT_EQ(Bytes(path), bytes);

    Outcome bad = openAsCopy(damaged);
    EXPECT_TRUE(bad.failed);
    EXPECT_EQ(bad.kind, APendingError::kError);
    EXPECT_EQ(bad.message, AStream::kBadFormatMessage);
    EXPECT_EQ(bad.badFormat, "Bad file format.");
    EXPECT_EQ(bad.name, damaged);
    EXPECT_EQ(gTextDocuments.size(), 1u) << "the partly read copy is gone";

    driver.FailNextOpen(EACCES);
    driver.AnswerAlert("OK");
    Outcome unopened = openAsCopy(path);
    EXPECT_TRUE(unopened.failed);
    EXPECT_EQ(unopened.kind, APendingError::kSilent) << "the file layer's alert said it all";
    EXPECT_EQ(AlertTexts().back(), "Unknown error while openning file");
    EXPECT_EQ(gTextDocuments.size(), 1u);
}

} // namespace
