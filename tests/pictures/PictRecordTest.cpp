// Picture records through the stream: every kind read back as written, the
// gates of older formats, and damaged counts failing cleanly.
#include <gtest/gtest.h>

#include "../layers/LayerTestSupport.h"
#include "AChart.h"
#include "AObjectRecord.h"
#include "APictArc.h"
#include "APictChart.h"
#include "APictCircle.h"
#include "APictContainer.h"
#include "APictExtData.h"
#include "APictPolygon.h"
#include "APictText.h"

using namespace fields;

namespace {

// The format has to be set before the object is written. The bytes begin with the reference number
// and the four-letter class tag and end with an asterisk, which the tests below rely on when they
// spell records out by hand.
std::string Written(APictObject& object, int16_t format = 29)
{
    MemoryStream out;
    SetFormat(out, format);
    WriteObjectRef(out, &object);
    return out.Bytes();
}

// Reads one object of the class; null and no failure only for a null reference.
template <class T>
std::unique_ptr<T> ReadBack(const std::string& bytes, int16_t format = 29, bool* failed = nullptr)
{
    // A caller that passes failed gets the outcome back and judges it itself; without it, a
    // failure counts against the running test.
    MemoryStream in(bytes);
    SetFormat(in, format);
    // Starting from null matters, since the reading may fail before it binds anything and the
    // pointer is wrapped all the same.
    T* read = nullptr;
    bool failure = FailsSilently([&] { ReadOwnedObjectRef(in, read); });
    if (failed)
        *failed = failure;
    else
        EXPECT_FALSE(failure);
    return std::unique_ptr<T>(read);
}

// The marker keeps an object without extra data apart from one whose name is the empty string.
std::string Name(const APictObject& object)
{
    return object.GetExtData() ? Std(object.GetExtData()->GetName()) : "<none>";
}

APointList Line(std::initializer_list<APoint> points)
{
    APointList list;
    for (const APoint& p : points)
        list.Append(p);
    return list;
}

} // namespace

TEST(PictRecordTest, EveryKindRoundTrips)
{
    // The values are compared exactly afterwards. 0.1 and 1e-7 have no exact binary form and 3e12
    // exceeds 32 bits, so a writer that drops digits or narrows the number would show.
    APictPolygon polygon(Line({APoint(1.5, -2), APoint(0.1, 1e-7), APoint(3e12, 4)}));
    polygon.SetName(String("river"));
    // Selection is part of the stored flags, so it must come back with the record; no layer is
    // needed to set it.
    polygon.Select(nullptr);
    auto p = ReadBack<APictPolygon>(Written(polygon));
    ASSERT_EQ(p->GetPoints().Count(), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(p->GetPoints().GetPoint(i), polygon.GetPoints().GetPoint(i));
    EXPECT_EQ(Name(*p), "river");
    EXPECT_EQ(p->GetFlags(), polygon.GetFlags());
    EXPECT_TRUE(p->IsSelected());

    // The end angle of 370 must come back as it is and not be reduced to 10.
    APictArc arc(APoint(5, 6), 2.25, 350, 370);
    auto a = ReadBack<APictArc>(Written(arc));
    EXPECT_EQ(a->GetCentre(), APoint(5, 6));
    EXPECT_EQ(a->GetRadius(), 2.25);
    EXPECT_EQ(a->GetStart(), 350);
    EXPECT_EQ(a->GetEnd(), 370);
    EXPECT_EQ(Name(*a), "<none>");

    APictCircle circle(APoint(-1, 0.3), 7);
    // An empty name is still a name: it reads back as an empty string, while the unnamed arc above
    // gives the marker for none.
    circle.SetName(String(""));
    auto c = ReadBack<APictCircle>(Written(circle));
    EXPECT_EQ(c->GetCentre(), APoint(-1, 0.3));
    EXPECT_EQ(c->GetRadius(), 7);
    EXPECT_EQ(Name(*c), "");

    APictText text(String("two\nlines"));
    text.SetPosition(APoint(3, 4));
    EXPECT_EQ(text.GetValue(), 0.0);
    text.SetValue(0.125);
    auto t = ReadBack<APictText>(Written(text));
    EXPECT_EQ(Std(t->GetText()), "two\nlines");
    EXPECT_EQ(t->GetPosition(), APoint(3, 4));
    EXPECT_EQ(t->GetValue(), 0.125);
}

TEST(PictRecordTest, ChartsKeepTheirRectanglesAndTitles)
{
    AChart* chart = A_NEW AChart;
    // SetRect takes a position and a size, ARect takes two corners. Position 1, 2 with size 10 by
    // 5 is therefore the same rectangle as the corners 1, 2 and 11, 7 used for the picture object.
    chart->SetRect(1, 2, 10, 5);
    chart->SetTitle(String("Heads"));
    chart->SetSubTitle(String("well 3"));
    APictChart moved(ARect(1, 2, 11, 7), chart);
    // Moving by 2 and -1 turns the corners 1, 2, 11, 7 into 3, 1, 13, 6. The chart inside has to
    // move along, or the two rectangles would drift apart.
    moved.MoveBy(AScreenPoint{}, APoint(2, -1));
    EXPECT_EQ(moved.GetRect(), ARect(3, 1, 13, 6));
    EXPECT_EQ(chart->GetRect(), moved.GetRect());

    const std::string bytes = Written(moved);
    auto read = ReadBack<APictChart>(bytes);
    EXPECT_EQ(read->GetRect(), ARect(3, 1, 13, 6));
    ASSERT_NE(read->GetChart(), nullptr);
    EXPECT_EQ(read->GetChart()->GetRect(), ARect(3, 1, 13, 6));
    EXPECT_EQ(Std(read->GetChart()->GetTitle()), "Heads");
    EXPECT_EQ(Std(read->GetChart()->GetSubTitle()), "well 3");
    EXPECT_EQ(read->GetChart()->GetKind(), 0);
    // The chart record is its kind, rectangle and titles, nothing else.
    EXPECT_NE(bytes.find("ChVB" + Short(0) + Double("3") + Double("1") + Double("10") + Double("5") + Text("Heads") +
                         Text("well 3") + "*"),
              std::string::npos);

    // A picture chart may hold no chart at all, and the null reference has to survive the round
    // trip.
    APictChart empty(ARect(0, 0, 1, 1), nullptr);
    auto none = ReadBack<APictChart>(Written(empty));
    EXPECT_EQ(none->GetChart(), nullptr);
    EXPECT_EQ(none->GetRect(), ARect(0, 0, 1, 1));
}

TEST(PictRecordTest, FormatGatesOfTheBaseRecord)
{
    // The drawable bit is left out on purpose: each record below must come back with it set,
    // whatever its format.
    const uint32_t visibleOnly = AGraphicItem::kVisible | AGraphicItem::kSelectable;
    // A point list is its count followed by x and y of each point, here one point at 1, 2.
    const std::string point = Long(1) + Double("1") + Double("2");
    // The records differ only in what follows the flags. Format 26 goes straight to the points;
    // from 27 on a name reference stands between them. In the 27 row it is object 2, since the
    // polygon itself is object 1, and in the later rows it is 0, which stands for no object.
    const struct {
        int16_t format;
        std::string bytes;
        std::string name;
    } cases[] = {
        // Before 27 there is no name reference.
        {26, Long(1) + "Pcpg" + Long(int(visibleOnly)) + point + "*", "<none>"},
        {27, Long(1) + "Pcpg" + Long(int(visibleOnly)) + Long(2) + "PcED" + Text("a") + "*" + point + "*", "a"},
        {28, Long(1) + "Pcpg" + Long(int(visibleOnly)) + Long(0) + point + "*", "<none>"},
        // A stored drawable bit of 0 in the current format is set as well.
        {29, Long(1) + "Pcpg" + Long(int(visibleOnly)) + Long(0) + point + "*", "<none>"},
    };
    for (const auto& c : cases) {
        auto read = ReadBack<APictPolygon>(c.bytes, c.format);
        ASSERT_NE(read, nullptr) << c.format;
        EXPECT_TRUE(read->IsDrawable()) << c.format;
        EXPECT_EQ(read->GetFlags(), visibleOnly | AGraphicItem::kDrawable) << c.format;
        EXPECT_EQ(Name(*read), c.name) << c.format;
        ASSERT_EQ(read->GetPoints().Count(), 1) << c.format;
        EXPECT_EQ(read->GetPoints().GetPoint(0), APoint(1, 2));
    }
}

TEST(PictRecordTest, ContainersKeepTheirStoredOrderAndNesting)
{
    APictContainer outer;
    // The creation order is inner, first, second, third. Three of them go into the outer container
    // as third, inner, first and come out as inner, first, third; the second belongs to the inner
    // one.
    APictContainer* inner = A_NEW APictContainer;
    APictPolygon* first = A_NEW APictPolygon(Line({APoint(0, 0)}));
    APictCircle* second = A_NEW APictCircle(APoint(1, 1), 1);
    APictText* third = A_NEW APictText(String("t"));
    // Added out of creation order: the container's order is the creation order.
    outer.AddItem(third);
    outer.AddItem(inner);
    outer.AddItem(first);
    inner->AddItem(second);
    ASSERT_EQ(outer.GetChildCount(), 3);
    EXPECT_EQ(outer.GetChild(0), inner);
    EXPECT_EQ(outer.GetChild(1), first);
    EXPECT_EQ(outer.GetChild(2), third);

    auto read = ReadBack<APictContainer>(Written(outer));
    ASSERT_EQ(read->GetChildCount(), 3);
    // The cast is checked before use, because a wrong order would put another kind at this place
    // and leave a null pointer.
    auto* readInner = dynamic_cast<APictContainer*>(read->GetChild(0));
    ASSERT_NE(readInner, nullptr);
    ASSERT_EQ(readInner->GetChildCount(), 1);
    EXPECT_NE(dynamic_cast<APictCircle*>(readInner->GetChild(0)), nullptr);
    EXPECT_NE(dynamic_cast<APictPolygon*>(read->GetChild(1)), nullptr);
    EXPECT_NE(dynamic_cast<APictText*>(read->GetChild(2)), nullptr);
    // Read again, it is stored in the same order.
    EXPECT_EQ(Written(*read), Written(outer));

    // An empty container is its flags, a null name reference and a count of 0, closed by the end
    // mark.
    APictContainer none;
    const std::string empty = Written(none);
    EXPECT_EQ(empty, Long(1) + "PcCo" + Long(int(none.GetFlags())) + Long(0) + Long(0) + "*");
}

TEST(PictRecordTest, DamagedRecordsFailCleanly)
{
    // This is the start common to all the damaged records: the flags and then a null name
    // reference.
    const std::string flags = Long(int(AGraphicItem::kVisible | AGraphicItem::kDrawable)) + Long(0);
    // A complete polygon without points, numbered as object 2. In the case that holds a child
    // twice, the second Long(2) points back to this object instead of bringing a new one.
    const std::string polygon = Long(2) + "Pcpg" + flags + Long(0) + "*";
    // The counts are negative, or larger than the data that follows: a million points with only
    // one stored, or 400000000 children with none. The reader must give up on each and not believe
    // the count. The last record has a polygon tag where the picture chart expects its chart.
    const std::string cases[] = {
        Long(1) + "Pcpg" + flags + Long(-1) + "*",
        Long(1) + "Pcpg" + flags + Long(1000000) + Double("1") + Double("2") + "*",
        Long(1) + "Pcpg" + flags + Long(2) + Double("1") + Double("2") + "*",
        Long(1) + "PcCo" + flags + Long(-5) + "*",
        Long(1) + "PcCo" + flags + Long(400000000) + "*",
        // A child ending early, and one held twice.
        Long(1) + "PcCo" + flags + Long(1) + Long(2) + "Pcpg" + flags + Long(3),
        Long(1) + "PcCo" + flags + Long(2) + polygon + Long(2) + "*",
        // A container inside itself, and a name where a child belongs.
        Long(1) + "PcCo" + flags + Long(1) + Long(1) + "*",
        Long(1) + "PcCo" + flags + Long(1) + Long(2) + "PcED" + Text("x") + "*" + "*",
        Long(1) + "Pcch" + flags + Double("0") + Double("0") + Double("1") + Double("1") + Long(2) + "Pcpg",
    };
    // Reading as the base class lets the same call take polygons, containers and charts.
    for (const std::string& bytes : cases) {
        bool failed = false;
        // What was bound before the failure is the caller's to delete.
        auto read = ReadBack<APictObject>(bytes, 29, &failed);
        EXPECT_TRUE(failed) << bytes;
    }
}
