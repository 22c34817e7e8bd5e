/*
 * Checks the arithmetic that maps world coordinates to pixels and back, with numbers worked out
 * from a default drawing of 30 by 20.5 units. Most tests start from a fresh manager, change its
 * zoom, size or units, and compare the resulting pixels, steps and sizes. Setters that return a
 * status answer 1 when they take a change and 0 when they refuse it, and after a refusal the
 * earlier values must still stand. The last tests read the scale through the ruler's interface and
 * pass it through a stored record, whole and damaged.
 */
#include "AScaleManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AObjectRecord.h"
#include "ARuler.h"
#include "LayerTestSupport.h"

using namespace fields;

namespace {

// Counts the announcements a dependent receives.
class ScaleWatcher : public AObject {
public:
    // Counts the scale aspect alone, so an announcement of another kind cannot upset the exact
    // counts the tests expect.
    void Update(int32_t aspect, AObject*, intptr_t) override
    {
        if (aspect == AScaleManager::kScaleChanged) {
            ++changes;
        }
    }
    int changes = 0;
};

AScreenPoint Pixel(int32_t x, int32_t y)
{
    return AScreenPoint{x, y};
}

} // namespace

TEST(AScaleManagerTest, DefaultTransform)
{
    AScaleManager m;
    // 72 points per inch over 2.54 cm gives 28.346 points per unit, and the steps are its
    // reciprocal. The y step is negative because world y grows upward while pixel rows grow
    // downward.
    EXPECT_DOUBLE_EQ(m.GetPointsPerUnit(), 28.346456692913385);
    EXPECT_DOUBLE_EQ(m.GetXStep(), 0.035277777777777776);
    EXPECT_DOUBLE_EQ(m.GetYStep(), -0.035277777777777776);
    // The drawing's height in pixels, negated: 20.5 * 28.346 = 581.10. It puts world y 0 on row
    // 581 and the top edge, 20.5, on row 0.
    EXPECT_DOUBLE_EQ(m.GetYTranslation(), -581.1023622047244);
    // Six pixels at the default step: 6 * 0.0352778 = 0.2116667 world units.
    EXPECT_DOUBLE_EQ(m.GetPickTolerance(), 0.21166666666666667);
    EXPECT_DOUBLE_EQ(m.GetTickPixels(), m.GetPickTolerance());
    EXPECT_EQ(m.WorldToScreen(APoint(0, 0)), Pixel(0, 581));
    EXPECT_EQ(m.WorldToScreen(APoint(30, 20.5)), Pixel(850, 0));
    // The zoom at which the 850.39 pixel width reaches 32767: 32767 / 850.39 = 38.53.
    EXPECT_NEAR(m.GetMaxZoom(), 38.53, 0.005);
    EXPECT_DOUBLE_EQ(m.GetScaleRatio(), 1.0);
    APoint back = m.ScreenToWorld(Pixel(850, 0));
    EXPECT_NEAR(back.x, 29.986, 0.001);
    EXPECT_NEAR(back.y, 20.5, 0.02);
}

// -0.7 pixels before rounding: truncation gives 0, the distance's floor gives -1.
TEST(AScaleManagerTest, PointsTruncateDistancesRoundDown)
{
    AScaleManager m;
    APoint world(-0.7 * m.GetXStep(), 0);
    EXPECT_EQ(m.WorldToScreen(world).x, 0);
    EXPECT_EQ(m.WorldToScreenDistance(world).x, -1);
    // Coordinates beyond the integer range stop at its end instead of wrapping. The negative y
    // also ends at the maximum, because the y step turns its sign.
    EXPECT_EQ(m.WorldToScreen(APoint(1e300, -1e300)), Pixel(INT32_MAX, INT32_MAX));
}

TEST(AScaleManagerTest, RectanglesAreOrderedAndCountBothEnds)
{
    AScaleManager m;
    ARect world = m.ScreenRectToWorld(AScreenRect{0, 0, 850, 581});
    EXPECT_GE(world.size.x, 0);
    EXPECT_GE(world.size.y, 0);
    EXPECT_NEAR(world.origin.y, 0.0, 0.04);
    AScreenRect screen = m.WorldRectToScreen(m.GetDrawingRect());
    // Pixels 0 to 850 and 0 to 581 with both ends counted, hence 851 by 582.
    EXPECT_EQ(screen, (AScreenRect{0, 0, 851, 582}));
}

TEST(AScaleManagerTest, ZoomIsCappedAndAnnounced)
{
    AScaleManager m;
    ScaleWatcher watcher;
    m.AddDependent(&watcher);
    const double max = m.GetMaxZoom();
    m.SetZoom(1000.0, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(m.GetZoom(), max);
    EXPECT_EQ(watcher.changes, 1);
    AScreenRect spans = m.WorldRectToScreen(m.GetDrawingRect());
    EXPECT_LE(spans.width, AScaleManager::kMaxPixels);
    m.SetZoom(2.0, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(m.GetZoom(), 2.0);
    // 30 * 56.693 = 1700.79 gives 1701, while 850.39 gave 850 at zoom 1, so a point goes to the
    // nearest pixel. Adding a half before truncating fits this and also the -0.7 that becomes 0.
    EXPECT_EQ(m.WorldToScreen(APoint(30, 20.5)), Pixel(1701, 0));
    m.RemoveDependent(&watcher);
}

TEST(AScaleManagerTest, DrawingSizeBeyondThePixelLimitIsRefused)
{
    AScaleManager m;
    // 1200 * 28.346 = 34016 pixels is over the limit of 32767; 1155 * 28.346 = 32740 still fits.
    EXPECT_EQ(m.SetDrawingSize(1200, 10), 0);
    EXPECT_EQ(m.GetDrawingSize(), APoint(30, 20.5));
    EXPECT_EQ(m.SetDrawingSize(1155, 10), 1);
    EXPECT_EQ(m.GetDrawingSize(), APoint(1155, 10));
    EXPECT_EQ(m.SetDrawingSize(0, 10), 0);
    // The four numbers are two corners, so this is 1995 units wide and refused, and the origin
    // must not move either.
    EXPECT_EQ(m.SetDrawingRect(ARect(5, 5, 2000, 10)), 0);
    EXPECT_EQ(m.GetDrawingRect().origin, APoint(0, 0));
    EXPECT_EQ(m.SetDrawingRect(ARect(5, 6, 15, 26)), 1);
    EXPECT_EQ(m.GetDrawingRect().origin, APoint(5, 6));
}

TEST(AScaleManagerTest, ScaleToFitKeepsTheScreenExtent)
{
    AScaleManager m;
    // Twice the default size in both directions, so the real count doubles, the points per unit
    // halve and the far corner stays on pixel 850, 0.
    EXPECT_EQ(m.ScaleToFitRect(ARect(0, 0, 60, 41)), 1);
    EXPECT_DOUBLE_EQ(m.GetRealCount(), 2.0);
    EXPECT_DOUBLE_EQ(m.GetPointsPerUnit(), 28.346456692913385 / 2);
    EXPECT_EQ(m.WorldToScreen(APoint(60, 41)), Pixel(850, 0));
    EXPECT_EQ(m.ScaleToFitRect(ARect(0, 0, 0, 0)), 0);
    EXPECT_DOUBLE_EQ(m.GetRealCount(), 2.0);
}

TEST(AScaleManagerTest, ScaleAndUnits)
{
    AScaleManager m;
    // Reversing x keeps the size and moves the far edge to pixel 0.
    EXPECT_EQ(m.SetScaleAndUnits(-2, 1, 0, 2, 1.0, 1.0), 1);
    EXPECT_EQ(m.GetDrawingSize(), APoint(30, 20.5));
    EXPECT_EQ(m.WorldToScreen(APoint(30, 0)).x, 0);
    // With x reversed the left edge on screen is the larger world x.
    EXPECT_DOUBLE_EQ(m.GetLeftEdge(ARect(1, 2, 4, 6)), 4);
    EXPECT_DOUBLE_EQ(m.GetRightEdge(ARect(1, 2, 4, 6)), 1);

    // 1 cm to 1 Km: the same screen extent over 100000 times the world.
    EXPECT_EQ(m.SetScaleAndUnits(2, 1, 0, 0, 1.0, 1.0), 1);
    // A kilometre is 39370.08 inches of 72 points, divided by 28.346 points on screen: 100000.
    EXPECT_DOUBLE_EQ(m.GetScaleRatio(), 100000.0);
    EXPECT_EQ(m.WorldToScreen(APoint(30, 20.5)), Pixel(850, 0));

    // A drawing at the pixel limit cannot change its scale: everything comes back, the
    // converted drawing size as well.
    AScaleManager big;
    // 32767 * 0.0352778 = 1155.95 units, the widest drawing at zoom 1. The assertion below shows
    // that the limit itself is still accepted.
    const double limit = std::fabs(big.ScreenToWorldDistance(Pixel(32767, 32767)).x);
    ASSERT_EQ(big.SetDrawingSize(limit, limit), 1);
    ScaleWatcher watcher;
    big.AddDependent(&watcher);
    EXPECT_EQ(big.SetScaleAndUnits(2, 1, 2, 2, 1.0, 1.0), 0);
    EXPECT_EQ(watcher.changes, 0);
    EXPECT_EQ(big.GetDrawingSize(), APoint(limit, limit));
    EXPECT_EQ(big.GetScreenUnitKind(), 0);
    EXPECT_DOUBLE_EQ(big.GetPointsPerUnit(), 28.346456692913385);
    EXPECT_DOUBLE_EQ(big.GetXStep(), 0.035277777777777776);
    // The watcher is declared after the manager and so destroyed first; it is taken off the list
    // while both still exist.
    big.RemoveDependent(&watcher);
}

TEST(AScaleManagerTest, UnitTables)
{
    EXPECT_DOUBLE_EQ(AScaleManager::PointsPerScreenUnit(1), 2.834645669291339);
    EXPECT_DOUBLE_EQ(AScaleManager::PointsPerScreenUnit(2), 72.0);
    // Kind 3 lies past the last screen unit and answers zero rather than failing.
    EXPECT_DOUBLE_EQ(AScaleManager::PointsPerScreenUnit(3), 0.0);
    EXPECT_DOUBLE_EQ(AScaleManager::InchesPerRealUnit(0), 39370.07874015748);
    EXPECT_DOUBLE_EQ(AScaleManager::InchesPerRealUnit(4), 63360);
    EXPECT_EQ(Std(AScaleManager::RealUnitName(1)), "meter");
    EXPECT_EQ(Std(AScaleManager::RealUnitName(6)), "\"");
    EXPECT_EQ(Std(AScaleManager::RealUnitName(7)), "");
}

// A ruler sees the same numbers through its interface.
TEST(AScaleManagerTest, RulerReadsTheScale)
{
    AScaleManager m;
    m.SetZoom(2.0, nullptr, nullptr);
    ARulerScale& scale = m;
    EXPECT_DOUBLE_EQ(scale.GetPixelsPerUnit(), 2 * 28.346456692913385);
    // At 56.7 pixels per centimetre a ruler marks every 2 cm, halved.
    int32_t subdivisions = 0;
    // One unit spans 56.7 pixels, less than the 70 passed in; two units span 113.4.
    EXPECT_DOUBLE_EQ(ARuler::ChooseUnitsPerDivision(70, scale.GetPixelsPerUnit(), &subdivisions), 2.0);
    EXPECT_EQ(subdivisions, 2);
    AScreenPoint pixel;
    scale.WorldToScreen(APoint(30, 20.5), &pixel);
    EXPECT_EQ(pixel, Pixel(1701, 0));
    ARect world;
    scale.ScreenRectToWorld(AScreenRect{0, 0, 1701, 1162}, &world);
    EXPECT_NEAR(world.GetMaxX(), 30.0, 0.02);
    EXPECT_NEAR(world.origin.y, 0.0, 0.02);
}

TEST(AScaleManagerTest, RecordRoundTripsAndRejectsDamage)
{
    AScaleManager m;
    ASSERT_EQ(m.SetScaleAndUnits(-2, -1, 1, 5, 2.5, 3.0), 1);
    ASSERT_EQ(m.SetDrawingRect(ARect(-4, 3, 40, 23)), 1);
    m.SetZoom(1.5, nullptr, nullptr);
    MemoryStream out;
    SetFormat(out);
    WriteObjectRef(out, &m);
    {
        MemoryStream in(out.Bytes());
        SetFormat(in, 6);
        AScaleManager* read = nullptr;
        ReadOwnedObjectRef(in, read);
        ASSERT_NE(read, nullptr);
        // Brings the derived values up to date from the fields just read, before the steps and
        // points per unit are compared.
        read->Refresh();
        EXPECT_EQ(read->GetXOrientation(), -2);
        EXPECT_EQ(read->GetYOrientation(), -1);
        EXPECT_EQ(read->GetRealUnitKind(), 5);
        EXPECT_DOUBLE_EQ(read->GetScreenCount(), 2.5);
        EXPECT_DOUBLE_EQ(read->GetZoom(), 1.5);
        EXPECT_EQ(read->GetDrawingRect(), m.GetDrawingRect());
        EXPECT_DOUBLE_EQ(read->GetPointsPerUnit(), m.GetPointsPerUnit());
        EXPECT_DOUBLE_EQ(read->GetXStep(), m.GetXStep());
        EXPECT_EQ(read->GetPickDistance(), 6);
        A_DELETE(read);
    }
    // Builds the record field by field in reading order. Only the x orientation, width, zoom and
    // points per unit vary, so each damaged record below differs from the good one in a single
    // respect.
    auto record = [](int xCode, const std::string& width, const std::string& zoom, const std::string& points) {
        return Short(0) + Short(2) + Double("1") + Double("1") + Short(xCode) + Short(1) + Double("0") + Double("0") +
               Double(width) + Double("20.5") + Double(zoom) + Double(points) + Double("1") + Double("1");
    };
    AScaleManager good;
    MemoryStream fine(record(2, "30", "1", "28.3"));
    good.Read(fine);
    // The undamaged record is read to its last byte, which shows that the layout is right and that
    // the failures below come from the damage.
    EXPECT_EQ(fine.BytesLeft(), 0);
    const std::string damaged[] = {record(0, "30", "1", "28.3"), record(2, "-30", "1", "28.3"),
                                   record(2, "30", "0", "28.3"), record(2, "30", "1", "INF"),
                                   record(2, "30", "1", "NAN"),  record(2, "30", "1", "28.3").substr(0, 100)};
    // An orientation of 0, a negative width, a zoom of 0, points that are infinite or not a
    // number, and a record cut off after 100 bytes must each make the read fail.
    for (const std::string& bytes : damaged) {
        AScaleManager target;
        MemoryStream in(bytes);
        EXPECT_TRUE(FailsSilently([&] { target.Read(in); })) << bytes.size();
    }
}
