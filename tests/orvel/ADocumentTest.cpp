// The document base: the change count, titles, named values and the
// closing of its windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ADocument.h"
#include "APendingError.h"
#include "AWindow.h"
#include "CommandNumbers.h"
#include "Driver.h"
#include "ERR.h"
#include "PRINT.h"
#include "RLIB.h"
#include "WIN.h"

namespace {

// Adds one to a counter owned by the test when it is deleted. The counter outlives the document,
// so the test can still tell whether the document was deleted, and how often, when the pointer may
// no longer be used.
class CountedDocument : public ADocument {
public:
    explicit CountedDocument(int* deletions) : deletions(deletions) {}
    ~CountedDocument() override { ++*deletions; }
    int* deletions;
};

TEST(ADocumentChanges, TheCountFollowsTheAnnouncedAspects)
{
    struct Case {
        std::vector<int32_t> aspects;
        int32_t count;
        bool selectionChanged;
    };
    // Aspects 50 and 60 each add one, 100 takes one away, and 15 only marks the selection. So 50
    // then 100 gives 1 and then 0, while 100, 100, 50 goes to -1, -2 and then straight to 1.
    const std::vector<Case> cases = {
        {{}, 0, false},          {{50}, 1, false},           {{50, 60}, 2, false}, {{50, 100}, 0, false},
        {{100, 100}, -2, false}, {{100, 100, 50}, 1, false}, // a negative count becomes 1, not -1
        {{15}, 0, true},         {{15, 50, 15}, 1, true},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (int32_t aspect : c.aspects)
            trace += std::to_string(aspect) + " ";
        SCOPED_TRACE(trace);
        ADocument document;
        for (int32_t aspect : c.aspects)
            document.Changed(aspect, 0);
        EXPECT_EQ(document.GetChangeCount(), c.count);
        EXPECT_EQ(document.IsSelectionChanged(), c.selectionChanged);
    }
}

TEST(ADocumentChanges, SettingTheCountToZeroClearsTheSelectionChange)
{
    ADocument document;
    document.Changed(15, 0);
    // A count other than zero leaves the selection mark alone; only the zero below clears it.
    document.SetChangeCount(3);
    EXPECT_TRUE(document.IsSelectionChanged());
    document.SetChangeCount(0);
    EXPECT_FALSE(document.IsSelectionChanged());
}

// The first document asks again after the second and gets the next number, so the counter is
// shared and not kept per document. Only differences are checked, because other tests in the same
// run may already have used up numbers.
TEST(ADocumentTitles, UntitledTitlesAreNumberedOnceForTheWholeRun)
{
    ADocument first, second;
    String a, b, c;
    first.MakeUntitledTitle(&a);
    second.MakeUntitledTitle(&b);
    first.MakeUntitledTitle(&c);
    // Takes the number from the end of a title: "untitled" alone counts as 0 and "untitled7" as 7.
    // It uses EXPECT because ASSERT cannot be used in a function that returns a value.
    auto number = [](const String& title) {
        std::string text = title.CStr();
        EXPECT_EQ(text.rfind("untitled", 0), 0u) << text;
        return text == "untitled" ? 0 : std::stoi(text.substr(8));
    };
    EXPECT_EQ(number(b), number(a) + 1);
    EXPECT_EQ(number(c), number(b) + 1);
}

TEST(ADocumentNamedValues, AnUnsetNameReadsZero)
{
    ADocument document;
    document.SetNamedValue("Ok*TButton", 42);
    document.SetNamedValue("Other", -7);
    // Setting a name a second time replaces its value and does not disturb the other name.
    document.SetNamedValue("Ok*TButton", 43);
    EXPECT_EQ(document.GetNamedValue("Ok*TButton"), 43);
    EXPECT_EQ(document.GetNamedValue("Other"), -7);
    EXPECT_EQ(document.GetNamedValue("Never"), 0);
}

// Loads the resource library that the windows are built from before each test and unloads it
// afterwards. If loading fails, the ASSERT in SetUp keeps the test body from running.
class DocumentWindows : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError(); }
    void TearDown() override { RLIB_UnloadAll(); }

    // Creating a window with an owner is not enough here: it is also added to the document's list,
    // which is what the document goes through when it closes. The document then takes care of
    // deleting the window.
    AWindow* MakeWindow(ADocument* owner)
    {
        auto* window = A_NEW AWindow(owner, nullptr, 0, "TessorandMod", "MainWin");
        owner->AddWindow(window);
        window->Show();
        return window;
    }

    Driver driver;
};

TEST_F(DocumentWindows, ClosingOneOfTwoWindowsClosesOnlyThatOneAndTheLastClosesTheDocument)
{
    int deletions = 0;
    auto* document = A_NEW CountedDocument(&deletions);
    AWindow* first = MakeWindow(document);
    AWindow* second = MakeWindow(document);
    // The toolkit handle is fetched beforehand, because the window object is gone after the close
    // and may not be asked any more.
    RES_Obj secondToolkit = second->GetToolkitWindow();

    document->WindowClosing(second, 0);
    EXPECT_EQ(deletions, 0);
    ASSERT_EQ(document->CountWindows(), 1);
    EXPECT_EQ(document->WindowAt(0), first);
    EXPECT_FALSE(RES_IsLive(secondToolkit));

    // Lives on the stack and belongs to no document, so the call below must neither delete it nor
    // change the document's list.
    AWindow stranger(nullptr, nullptr, 0, "TessorandMod", "MainWin");
    document->WindowClosing(&stranger, 0);
    EXPECT_EQ(document->CountWindows(), 1) << "a window of another document is left alone";

    RES_Obj firstToolkit = first->GetToolkitWindow();
    // With the list down to one window this closes the document as well, so neither pointer may be
    // used from here on.
    document->WindowClosing(first, 0);
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(RES_IsLive(firstToolkit));
}

// A window closed on its own leaves its document's list, so the document
// does not delete it a second time.
TEST_F(DocumentWindows, AWindowClosedDirectlyLeavesItsDocument)
{
    int deletions = 0;
    auto* document = A_NEW CountedDocument(&deletions);
    AWindow* first = MakeWindow(document);
    MakeWindow(document)->Close(false);
    ASSERT_EQ(document->CountWindows(), 1);
    EXPECT_EQ(document->WindowAt(0), first);
    // Deletes the document itself, with one window still in its list and the other already gone
    // from it.
    A_DELETE(document);
    EXPECT_EQ(deletions, 1);
}

TEST_F(DocumentWindows, CloseAndDeleteClosesEveryWindowOnce)
{
    int deletions = 0;
    auto* document = A_NEW CountedDocument(&deletions);
    std::vector<RES_Obj> toolkit;
    for (int i = 0; i < 3; ++i)
        toolkit.push_back(MakeWindow(document)->GetToolkitWindow());
    document->SetTitle("plan");
    // Setting the document's title passes it on to the label of each of its windows.
    for (RES_Obj window : toolkit)
        EXPECT_EQ(WIN_GetLabel(window), "plan");

    document->CloseAndDelete(nullptr, 0);
    EXPECT_EQ(deletions, 1);
    for (RES_Obj window : toolkit)
        EXPECT_FALSE(RES_IsLive(window));
    // Nothing was changed, so the document closes without asking about saving.
    EXPECT_TRUE(driver.Alerts().empty());
}

TEST_F(DocumentWindows, ACancelledQuestionLeavesDocumentAndWindowsAsTheyWere)
{
    int deletions = 0;
    auto* document = A_NEW CountedDocument(&deletions);
    RES_Obj toolkit = MakeWindow(document)->GetToolkitWindow();
    document->SetTitle("plan");
    // Raises the change count to 1, which is what makes the close ask its question.
    document->Changed(50, 0);
    driver.AnswerAlert("Cancel");
    bool failed = false;
    // Cancelling does not return normally: it raises a failure that has to be caught by a frame.
    // The flag shows that this road was really taken.
    ERR_FRAME(frame, "Test") {
        document->CloseAndDelete(nullptr, 0);
    }
    ERR_ON_FAILURE(frame) {
        failed = true;
        EXPECT_EQ(APendingError::ErrorNumber(), APendingError::kCancelError);
        // Kind 0 marks a failure that is not reported to the user, so the cancelled question is
        // not followed by an error alert.
        EXPECT_EQ(APendingError::Kind(), 0);
        APendingError::Clear();
        // The record is cleared first, and then the frame is recovered so that the test can carry
        // on after it.
        ERR_Recover(&frame);
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(document->GetChangeCount(), 1) << "nothing was announced";
    EXPECT_TRUE(RES_IsLive(toolkit));
    ASSERT_EQ(driver.Alerts().size(), 1u);
    EXPECT_EQ(driver.Alerts()[0].text, "Do you want to save plan before closing?");

    // The count is still 1, so the second close asks again, and this answer lets the document go
    // without saving.
    driver.AnswerAlert("Don't Save");
    document->CloseAndDelete(nullptr, 0);
    EXPECT_EQ(deletions, 1);
}

// The redraw depends only on whether the page frame is shown and not on the answer: the last case
// refuses the dialog and still redraws once.
TEST_F(DocumentWindows, PageSetupShowsThePrintDialogAndRedrawsOnlyAShownPageFrame)
{
    struct Document : ADocument {
        void Redraw() override { ++redraws; }
        int redraws = 0;
    };
    struct Case {
        bool frameShown;
        bool answer;
    };
    for (const Case& c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
        // A new document for each case, so the redraw count starts from zero.
        Document document;
        document.SetPageFrameShown(c.frameShown);
        driver.AnswerPrintDialog(c.answer);
        // The next answer is left for a dialog of the test's own: the command
        // took exactly one.
        driver.AnswerPrintDialog(!c.answer);
        document.DoCommand(kCmdPageSetup);
        EXPECT_EQ(document.redraws, c.frameShown ? 1 : 0) << c.frameShown << c.answer;
        // Takes the second queued answer. Had the command shown no dialog or two, this would not
        // return the opposite of the first answer.
        EXPECT_EQ(PRINT_Dialog(), !c.answer);
        EXPECT_TRUE(driver.PrintedPages().empty());
    }
}

} // namespace
