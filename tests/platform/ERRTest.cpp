/*
 * Checks frames that catch failures: a guarded body, a handler that runs when a failure reaches
 * the frame, and the chain that links nested frames. Tests note their steps as strings and compare
 * the whole list, so a missing step shows as clearly as one that should have been skipped. A
 * failure travels from the raise outward through the handlers until one calls ERR_Recover; a
 * handler that ends without it hands the failure on. Reports arrive through a callback in a global
 * list, and the fixture checks after each test that the chain is empty.
 */
#include "ERR.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Global because the report callback is a plain function that gets only the text and so has no way
// to reach the fixture.
std::vector<std::string> gReports;

void CaptureReport(const char* text)
{
    gReports.push_back(text);
}

class ErrorFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        ERR_Init();
        gReports.clear();
        ERR_SetReportProc(CaptureReport);
    }
    void TearDown() override
    {
        ERR_SetReportProc(nullptr);
        // A body or handler that left its frame linked would make later tests start on a chain
        // that is not empty.
        EXPECT_EQ(ERR_Top(), nullptr) << "a frame stayed on the chain";
    }
    std::vector<std::string> steps;
};

// Runs call in a frame that recovers; true when a failure reached it.
template <class F>
bool Outer(std::vector<std::string>& steps, F call)
{
    bool failed = false;
    ERR_FRAME(frame, "Outer") {
        call();
        // Noted only when call returns normally, so its absence from the list proves that a
        // failure cut the body short.
        steps.push_back("outer body done");
    }
    ERR_ON_FAILURE(frame) {
        steps.push_back("outer handler");
        failed = true;
        // Without this the failure would go on past Outer into the test that called it.
        ERR_Recover(&frame);
    }
    return failed;
}

} // namespace

TEST_F(ErrorFrames, BodyWithoutFailureSkipsTheHandler)
{
    EXPECT_FALSE(Outer(steps, [&] { steps.push_back("body"); }));
    EXPECT_EQ(steps, (std::vector<std::string>{"body", "outer body done"}));
    EXPECT_FALSE(ERR_InError());
}

TEST_F(ErrorFrames, FrameRecordsItsSiteAndLinksToTheEnclosingOne)
{
    // This points at the record of first, which outlives its body because the handler below still
    // uses it, so className can be read at the end. The record of second is declared inside that
    // body, and inner is therefore read only there.
    const ERR_FrameRecord* outer = nullptr;
    const ERR_FrameRecord* inner = nullptr;
    int innerLine = 0;
    ERR_FRAME(first, "AFirst") {
        outer = ERR_Top();
        // The frame macro must stay on the line directly after this one. Anything put between
        // them, even a comment, makes innerLine differ from the line that the record stores.
        innerLine = __LINE__ + 1;
        ERR_FRAME(second, "ASecond") {
            inner = ERR_Top();
            EXPECT_EQ(inner->link, outer);
            EXPECT_STREQ(inner->className, "ASecond");
            EXPECT_EQ(inner->line, innerLine);
            EXPECT_STREQ(inner->file, __FILE__);
            EXPECT_EQ(inner->passOn, 0);
        }
        ERR_ON_FAILURE(second) {
        }
        EXPECT_EQ(ERR_Top(), outer);
    }
    ERR_ON_FAILURE(first) {
    }
    EXPECT_STREQ(outer->className, "AFirst");
    EXPECT_EQ(ERR_Top(), nullptr);
}

TEST_F(ErrorFrames, RecoverEndsTheFailureInItsFrame)
{
    int result = -1;
    ERR_FRAME(frame, "AReader") {
        steps.push_back("body");
        ERR_FailSilent();
        // Never reached, because the raise does not return; the expected list below has no such
        // step.
        steps.push_back("after raise");
    }
    ERR_ON_FAILURE(frame) {
        // passOn is 0 while the body runs and 1 on entry to the handler, which means the failure
        // goes on outward unless it is recovered here.
        EXPECT_EQ(frame.passOn, 1);
        EXPECT_TRUE(ERR_InError());
        steps.push_back("handler");
        ERR_Recover(&frame);
        EXPECT_EQ(frame.handled, 1);
        EXPECT_FALSE(ERR_InError());
        result = 0;
    }
    steps.push_back("after frame");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(steps, (std::vector<std::string>{"body", "handler", "after frame"}));
}

TEST_F(ErrorFrames, UnrecoveredFailurePassesOutwardThroughEveryFrame)
{
    // Neither handler recovers, so the code after each frame is skipped: "after inner" and "after
    // middle" must not appear, and the clean-ups run from the innermost frame outward.
    auto middle = [&] {
        ERR_FRAME(frame, "AMiddle") {
            ERR_FRAME(inner, "AInner") {
                ERR_FailSilent();
            }
            ERR_ON_FAILURE(inner) {
                steps.push_back("inner clean-up");
            }
            steps.push_back("after inner");
        }
        ERR_ON_FAILURE(frame) {
            steps.push_back("middle clean-up");
        }
        steps.push_back("after middle");
    };
    EXPECT_TRUE(Outer(steps, middle));
    EXPECT_EQ(steps, (std::vector<std::string>{"inner clean-up", "middle clean-up", "outer handler"}));
    EXPECT_FALSE(ERR_InError());
}

TEST_F(ErrorFrames, PropagateAndReturnFromTheHandlerPassTheFailureOn)
{
    struct Case {
        const char* name;
        int how; // 0 ERR_Propagate, 1 return from the handler, 2 a new raise in the handler
    };
    for (const Case c : {Case{"propagate", 0}, Case{"return", 1}, Case{"raise in handler", 2}}) {
        steps.clear();
        auto inner = [&]() -> int {
            ERR_FRAME(frame, "AInner") {
                ERR_FailSilent();
            }
            ERR_ON_FAILURE(frame) {
                steps.push_back("inner handler");
                if (c.how == 0)
                    ERR_Propagate();
                // The returned value does not reach the caller, because the failure goes on from
                // here and Outer's body never gets to its last step.
                if (c.how == 1)
                    return 1;
                ERR_FailSilent();
            }
            steps.push_back("after inner");
            return 0;
        };
        EXPECT_TRUE(Outer(steps, inner)) << c.name;
        EXPECT_EQ(steps, (std::vector<std::string>{"inner handler", "outer handler"})) << c.name;
    }
}

TEST_F(ErrorFrames, ReturnFromTheBodyLeavesTheFrame)
{
    auto early = [&]() -> int {
        ERR_FRAME(frame, "AEarly") {
            // Leaving by return must unlink the frame although neither the end of the body nor the
            // handler is reached. A frame left behind would still be ERR_Top() after the call.
            return 7;
        }
        ERR_ON_FAILURE(frame) {
            steps.push_back("handler");
        }
        return 0;
    };
    EXPECT_EQ(early(), 7);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(ERR_Top(), nullptr);
}

TEST_F(ErrorFrames, InErrorFromRaiseUntilRecovery)
{
    // Its destructor runs while the failure leaves the body, before the handler starts, and so
    // samples the error state in between.
    struct Witness {
        std::vector<std::string>& steps;
        ~Witness() { steps.push_back(ERR_InError() ? "unwinding in error" : "unwinding clear"); }
    };
    EXPECT_FALSE(ERR_InError());
    ERR_FRAME(outer, "AOuter") {
        Witness witness{steps};
        ERR_FailSilent();
    }
    // Outer raises and recovers a second failure inside this handler. If that recovery simply
    // cleared one common flag, the next step would read "outer clear" while the first failure is
    // still being handled.
    ERR_ON_FAILURE(outer) {
        // A failure raised and recovered while this one is handled does not end it.
        EXPECT_TRUE(Outer(steps, [] { ERR_FailSilent(); }));
        steps.push_back(ERR_InError() ? "outer still in error" : "outer clear");
        ERR_Recover(&outer);
    }
    EXPECT_FALSE(ERR_InError());
    EXPECT_EQ(steps, (std::vector<std::string>{"unwinding in error", "outer handler", "outer still in error"}));
}

TEST_F(ErrorFrames, LayerFailuresAreReportedOnceUnlessAFrameIsReportSilent)
{
    struct Case {
        const char* name;
        bool silentInner;
        bool silentOuter;
        bool silentRaise;
        std::vector<std::string> reports;
    };
    // The first case crosses two frames and still gives one report. The next two show that one
    // silent frame on the chain is enough to suppress it, whether it is the inner or the enclosing
    // one.
    const Case cases[] = {
        {"reported once on its way out", false, false, false, {"disk full"}},
        {"inner frame silent", true, false, false, {}},
        {"enclosing frame silent", false, true, false, {}},
        {"silent failure never reported", false, false, true, {}},
    };
    for (const Case& c : cases) {
        gReports.clear();
        bool failed = false;
        ERR_FRAME(outer, "AOuter") {
            if (c.silentOuter)
                ERR_SetReportSilent(&outer);
            ERR_FRAME(inner, "AInner") {
                if (c.silentInner)
                    ERR_SetReportSilent(&inner);
                if (c.silentRaise)
                    ERR_FailSilent();
                ERR_Fail("disk full");
            }
            // Left empty so that the failure passes on unrecovered to the outer frame, where a
            // second report would show if each frame made its own.
            ERR_ON_FAILURE(inner) {
            }
        }
        ERR_ON_FAILURE(outer) {
            failed = true;
            ERR_Recover(&outer);
        }
        EXPECT_TRUE(failed) << c.name;
        EXPECT_EQ(gReports, c.reports) << c.name;
    }
    // A recovered report does not come back with the next failure.
    gReports.clear();
    EXPECT_TRUE(Outer(steps, [] { ERR_FailSilent(); }));
    EXPECT_TRUE(gReports.empty());
}
