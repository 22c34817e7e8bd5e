// The posted-command ring and the running of posted commands.
#include "AApplication.h"
#include "CommandNumbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ACommandMessage.h"
#include "AMenuBarManager.h"
#include "ARingBuffer.h"
#include "CommandProbe.h"
#include "ERR.h"

namespace {

// Checks the ring that holds posted commands and the way an application takes them from its queue,
// runs them and disposes of them. The fixture makes its own application the current one and starts
// each test with no pending error. Tests post probes or small messages, step the queue with
// RunNextPostedCommand, and then read the shared log or a flag set by a destructor to see what
// ran, in what order, and what was deleted. The ring test needs no application and stands outside
// the fixture.
class PostedCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        AApplication::SetCurrent(&application);
        // The pending error is static state, so a record left by an earlier test would otherwise
        // show up in this one.
        APendingError::Clear();
    }
    void TearDown() override
    {
        APendingError::Clear();
        AApplication::SetCurrent(nullptr);
    }
    // The probe writes what happens to it into log under its name, as in "c0.Do" or
    // "inner.deleted". Tests do not delete it; the run does.
    ProbeCommand* Make(const std::string& name)
    {
        return A_NEW ProbeCommand(&log, name, 5, &application, false, false);
    }

    // Declared before application and so destroyed after it, which keeps the log alive for as long
    // as the application exists.
    CommandLog log;
    AApplication application;
};

// Two puts and two gets first move the indices, then 50 values go into a ring sized for 3, and all
// have to come out in the order they went in.
TEST(RingBuffer, KeepsOrderAcrossWrapAndGrowth)
{
    ARingBuffer ring;
    ring.SetCapacity(3);
    // Move the indices off zero so that growth has to unroll a wrapped ring.
    ring.Put(-1);
    ring.Put(-2);
    EXPECT_EQ(ring.Get(), -1);
    EXPECT_EQ(ring.Get(), -2);
    for (intptr_t i = 1; i <= 50; ++i)
        ring.Put(i);
    std::vector<intptr_t> out;
    while (!ring.IsEmpty())
        out.push_back(ring.Get());
    // Stops the test on a wrong count before single values are compared.
    ASSERT_EQ(out.size(), 50u);
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(out[i], static_cast<intptr_t>(i + 1));
    // The stored values start at 1, so this 0 cannot be mistaken for one of them.
    EXPECT_EQ(ring.Get(), 0) << "an empty ring answers nothing";
}

TEST_F(PostedCommands, MoreThanTheSizedNumberArePendingAndNoneIsLost)
{
    application.LoadResources("Tessorand", "Tessornd.dat");
    // Five more than the constant, so the queue has to take commands beyond its set size.
    const int total = AApplication::kPostedCommands + 5;
    for (int i = 0; i < total; ++i)
        application.PostCommand(Make("c" + std::to_string(i)));
    EXPECT_EQ(application.PendingCommands(), total);
    int turns = 0;
    // The bound on turns makes a queue that never drains fail the test instead of looping forever.
    while (application.PendingCommands() > 0 && turns < 2 * total) {
        EXPECT_EQ(application.RunNextPostedCommand(), 1);
        ++turns;
    }
    EXPECT_EQ(turns, total);
    ASSERT_EQ(log.Count("c0.Do"), 1);
    // Each ran once, in posting order.
    std::vector<std::string> done;
    // Keeps only the lines that end in ".Do", as probes log other events too. The size test comes
    // first because size() - 3 is unsigned and would wrap for a shorter line.
    for (const std::string& line : log.lines)
        if (line.size() > 3 && line.compare(line.size() - 3, 3, ".Do") == 0)
            done.push_back(line);
    ASSERT_EQ(done.size(), static_cast<size_t>(total));
    for (int i = 0; i < total; ++i)
        EXPECT_EQ(done[i], "c" + std::to_string(i) + ".Do");
}

// The inner command fails inside the outer one's Do. The failure has to pass through the inner run
// and the rest of outer's Do, and end in the run that RunNextPostedCommand started.
TEST_F(PostedCommands, NestedFailureIsEndedOnceByTheOutermostRun)
{
    ProbeCommand* inner = Make("inner");
    inner->failInDo = true;
    // Starts at -1 and has to stay there, which shows that RunCommand left by the failure and did
    // not return a result.
    int32_t innerResult = -1;
    int32_t depthInside = -1;
    ProbeCommand* outer = Make("outer");
    // Captures locals by reference, which holds because the command runs and is deleted before the
    // test body ends.
    outer->onDo = [&] {
        depthInside = application.NestingDepth();
        innerResult = application.RunCommand(inner);
        log.Add("outer.after-inner"); // never reached: the failure goes on
    };
    application.PostCommand(outer);
    // The outer run answers 0 for the failure, where a command that went well gives 1.
    EXPECT_EQ(application.RunNextPostedCommand(), 0);
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(innerResult, -1);
    EXPECT_FALSE(log.Has("outer.after-inner"));
    EXPECT_TRUE(log.Has("inner.deleted") && log.Has("outer.deleted"));
    EXPECT_EQ(application.NestingDepth(), 0);
    EXPECT_FALSE(ERR_InError()) << "the failure was recovered";
    EXPECT_EQ(APendingError::ErrorNumber(), 42) << "the record waits for the report";
}

TEST_F(PostedCommands, PlainMessageRunsThroughItsHandlerAndIsDeleted)
{
    class Counting : public AHandler {
    public:
        void ExecuteCommandMessage(int16_t number, intptr_t data, ACommandMessage*) override
        {
            // Packs both arguments into one number: 3 and 4 give 3 * 1000 + 4 = 3004.
            seen.push_back(number * 1000 + static_cast<int>(data));
        }
        std::vector<int> seen;
    } handler;

    class Message : public ACommandMessage {
    public:
        Message(int16_t n, intptr_t d, AHandler* h, bool* gone) : ACommandMessage(n, d, h), gone(gone) {}
        // The flag lives outside the message, so it can still be read once the message has been
        // deleted.
        ~Message() override { *gone = true; }
        bool* gone;
    };
    bool gone = false;
    auto* message = A_NEW Message(3, 4, &handler, &gone);
    // Posted through the handler, yet run by application below, so both ways of posting lead to
    // the same queue.
    handler.PostCommand(message);
    EXPECT_EQ(application.RunNextPostedCommand(), 1);
    EXPECT_EQ(handler.seen, (std::vector<int>{3004}));
    EXPECT_TRUE(gone);

    // A message without a handler is finished (deleted) all the same.
    bool orphanGone = false;
    application.PostCommand(A_NEW Message(9, 0, nullptr, &orphanGone));
    EXPECT_EQ(application.RunNextPostedCommand(), 1);
    EXPECT_TRUE(orphanGone);
}

// The same done flag and id leave the label alone even when the name differs, so "Second" is
// ignored at first. Changing the flag to false takes the new name and gives "Redo Second".
TEST_F(PostedCommands, UndoLabelComparesDoneAndIdOnly)
{
    application.SetUndoLabel(true, 7, "First");
    EXPECT_EQ(application.GetUndoLabel(), "Undo First");
    application.SetUndoLabel(true, 7, "Second");
    EXPECT_EQ(application.GetUndoLabel(), "Undo First");
    application.SetUndoLabel(false, 7, "Second");
    EXPECT_EQ(application.GetUndoLabel(), "Redo Second");
    // kCmdNone gives the fixed text whatever name comes with it.
    application.SetUndoLabel(false, kCmdNone, "ignored");
    EXPECT_EQ(application.GetUndoLabel(), "Cant Undo");
}

} // namespace
