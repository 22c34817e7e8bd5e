// The triangle tracker: press, release and press give the three corners;
// a release without movement and three collinear corners end tracking with
// the drawn area marked for redrawing and nothing executed.
#include "AStretchTriangle.h"

#include <gtest/gtest.h>

#include "APendingError.h"
#include "ERR.h"
#include "TrackerFixture.h"

namespace {

// Kept outside the tracker, because a tracker whose tracking fails is already deleted when the
// test looks at the count.
int32_t gTriangleDoCalls = 0;

// Counts its executions and deletions in globals and can refuse the third corner with an error. Do
// does not call the base class, so a finished triangle creates nothing.
class CountedTriangle : public AStretchTriangle {
public:
    CountedTriangle(ALayer* layer, AScreenPoint press) { InitTriangle(layer, press, true, true); }
    ~CountedTriangle() override { ++gTrackersDeleted; }
    void ValidateStep(int32_t state) override
    {
        AStretchTriangle::ValidateStep(state);
        // State 3 belongs to the third corner, so the first two steps go through without the
        // report.
        if (state == 3 && reportAtThird)
            APendingError::Raise(APendingError::kError, 1, 2);
    }
    void Do() override { ++gTriangleDoCalls; }
    bool reportAtThird = false;
};

class TriangleTest : public TrackerFixture {
protected:
    void SetUp() override
    {
        TrackerFixture::SetUp();
        gTriangleDoCalls = 0;
    }
    // True if exactly this rectangle was marked exactly once. A larger rectangle that covers it,
    // or a second marking, does not count.
    bool Invalidated(const AScreenRect& rect)
    {
        return std::count(layer->invalidated.begin(), layer->invalidated.end(), rect) == 1;
    }
};

TEST_F(TriangleTest, PressReleaseAndPressBuildTheTriangle)
{
    auto* tracker = A_NEW CountedTriangle(layer, Press(50, 50));
    EXPECT_EQ(layer->GetLock(), tracker);
    driver.MouseMove(100, 60);
    driver.MouseUp(100, 60);
    driver.MouseMove(100, 60); // the first report after the release
    driver.MouseDown(80, 110);
    driver.MouseMove(80, 110);
    driver.MouseUp(80, 110);
    driver.MouseMove(80, 110); // the next report finds tracking done
    // The events are queued beforehand and Dispatch works through them until tracking ends. In the
    // tests where it fails the tracker no longer exists afterwards, so they go on to read the
    // globals, the handler and the layer, never the tracker.
    tracker->Dispatch();
    ASSERT_EQ(handler.GetLastCommand(), tracker);
    EXPECT_EQ(gTriangleDoCalls, 1);
    EXPECT_EQ(tracker->GetState(), 3);
    EXPECT_EQ(tracker->GetCorner(0), At(50, 50));
    EXPECT_EQ(tracker->GetCorner(1), At(100, 60));
    EXPECT_EQ(tracker->GetCorner(2), At(80, 110));
    EXPECT_EQ(layer->GetLock(), nullptr);
}

TEST_F(TriangleTest, AReleaseWithoutMovementFailsAtTheSecondStep)
{
    auto* tracker = A_NEW CountedTriangle(layer, Press(50, 50));
    // The release comes at the place of the press, so the second corner would equal the first.
    driver.MouseUp(50, 50);
    driver.MouseMove(50, 50);
    tracker->Dispatch();
    EXPECT_EQ(gTriangleDoCalls, 0);
    EXPECT_EQ(handler.GetLastCommand(), nullptr);
    EXPECT_EQ(gTrackersDeleted, 1);
    const AScreenPoint first = At(50, 50);
    // A single point with 3 on every side: 3 + 1 + 3 gives 7.
    EXPECT_TRUE(Invalidated(AScreenRect{first.x - 3, first.y - 3, 7, 7}));
    EXPECT_EQ(layer->GetLock(), nullptr);
}

TEST_F(TriangleTest, CollinearCornersFailAtTheThirdStep)
{
    auto* tracker = A_NEW CountedTriangle(layer, Press(50, 50));
    // The corners (50, 50), (100, 70) and (150, 90) lie on one line: from the first, the others
    // are (50, 20) and (100, 40) away, and 50 * 40 - 20 * 100 is 0.
    driver.MouseMove(100, 70);
    driver.MouseUp(100, 70);
    driver.MouseMove(100, 70);
    driver.MouseDown(150, 90);
    driver.MouseMove(150, 90);
    tracker->Dispatch();
    EXPECT_EQ(gTriangleDoCalls, 0);
    EXPECT_EQ(handler.GetLastCommand(), nullptr);
    EXPECT_EQ(gTrackersDeleted, 1);
    const AScreenPoint first = At(50, 50);
    EXPECT_TRUE(Invalidated(AScreenRect{first.x - 3, first.y - 3, 110, 50}));
}

TEST_F(TriangleTest, ARefusalWithAMessageIsPassedOnToBeReported)
{
    auto* tracker = A_NEW CountedTriangle(layer, Press(50, 50));
    tracker->reportAtThird = true;
    driver.MouseMove(100, 60);
    driver.MouseUp(100, 60);
    driver.MouseMove(100, 60); // the first report after the release
    driver.MouseDown(80, 110);
    driver.MouseMove(80, 110);
    driver.MouseUp(80, 110);
    driver.MouseMove(80, 110); // the next report finds tracking done
    bool passedOn = false;
    // The frame catches the failure that Dispatch passes on. If Dispatch returned normally, the
    // block below would not run and passedOn would stay false.
    ERR_FRAME(frame, "TriangleTest") {
        tracker->Dispatch();
    }
    ERR_ON_FAILURE(frame) {
        // The kind is read before Clear removes it. Clearing keeps the error from lingering into
        // later tests.
        passedOn = APendingError::Kind() == APendingError::kError;
        APendingError::Clear();
        ERR_Recover(&frame);
    }
    EXPECT_TRUE(passedOn);
    EXPECT_EQ(gTriangleDoCalls, 0);
    EXPECT_EQ(gTrackersDeleted, 1);
    EXPECT_EQ(layer->GetLock(), nullptr);
}

} // namespace
