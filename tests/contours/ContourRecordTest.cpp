// Records of drawn and domain contours and families, with the contour table
// inside: round trips, the format gates and damaged files.
#include <gtest/gtest.h>

#include <typeinfo>

#include "ACntrOverrideValues.h"
#include "AExpression.h"
#include "AGeographicContour.h"
#include "AGeographicFamily.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "AIntegerType.h"
#include "AObjectRecord.h"
#include "ARealType.h"
#include "../layers/LayerTestSupport.h"

using namespace fields;

namespace {

APointList Points(std::initializer_list<APoint> points)
{
    APointList list;
    for (const APoint& p : points)
        list.Append(p);
    return list;
}

// Corners run from (x, y) round the square, and the fifth point repeats the first, which makes the
// ring closed. Vertex 2 is the corner opposite the start: Square(0, 0, 10) has (10, 10) there,
// which the first round trip checks.
APointList Square(double x, double y, double size)
{
    return Points({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}, {x, y}});
}

// The family creates the contour itself, so a domain family yields its own contour class through
// the same call. The returned pointer stays usable because the family holds that very object.
AGraphicContour* Add(AGraphicContourFamily& family, const APointList& points, const char* name = "")
{
    AGraphicContour* contour = family.CreateContour(nullptr, points);
    contour->SetName(String(name));
    family.AddContour(contour);
    return contour;
}

// Writing goes through an object reference, so the bytes start with a reference number and a class
// tag, the layout the hand-built records below imitate.
std::string Written(AStreamable& object, int16_t format = 29)
{
    MemoryStream out;
    SetFormat(out, format);
    WriteObjectRef(out, &object);
    return out.Bytes();
}

// Pass the same format the bytes were written at. The caller deletes the family returned. Bytes
// left over mean the reader and writer disagree on the layout, and this is reported without
// stopping the test.
template <class Family>
Family* ReadBack(const std::string& bytes, int16_t format = 29)
{
    MemoryStream in(bytes);
    SetFormat(in, format);
    Family* family = nullptr;
    ReadOwnedObjectRef(in, family);
    EXPECT_EQ(in.BytesLeft(), 0);
    return family;
}

// Looks contours up by name so that the tests don't depend on member order. The first match wins,
// an empty name finds the first unnamed contour, and null means there is none.
AGraphicContour* Named(AGraphicContourFamily& family, const char* name)
{
    for (int32_t i = 0; i < family.ContourCount(); ++i)
        if (Std(family.GraphicContourAt(i)->GetName()) == name)
            return family.GraphicContourAt(i);
    return nullptr;
}

// The contour's record contents as written at format 29.
std::string ContourRecord(const char* tag, std::initializer_list<const char*> coordinates, int flags = 165,
                          const std::string& name = "")
{
    // The vertex count is half the number of coordinates: {"1", "2"} gives 1 and {} gives 0.
    // Coordinates come as text so that a damaged record can hold INF or NAN.
    std::string bytes = tag + Long(int(coordinates.size() / 2));
    for (const char* c : coordinates)
        bytes += Double(c);
    return bytes + Long(flags) + Text(name) + "*";
}

// An empty contour table at reference `number`.
std::string EmptyTable()
{
    return "COvr" + Long(0) + Long(0) + "*";
}

} // namespace

TEST(ContourRecordTest, InformationFamilyRoundTripsNamesFlagsValuesAndIcons)
{
    AExpression* head = A_NEW AExpression(nullptr);
    head->SetText(String("5"));
    AGraphicContourFamily family(nullptr);
    AGraphicContour* outer = Add(family, Square(0, 0, 10), "Lake");
    AGraphicContour* well = Add(family, Points({{3, 3}}), "Well 1");
    // Left unnamed on purpose, so the search for an empty name below finds just this line.
    AGraphicContour* river = Add(family, Points({{20, 0}, {30, 5}}));
    outer->SetFlags(AGraphicItem::kSelected);
    family.SetContourIcon(well, 11);
    family.SetOverrideValue(head, river, GeneralValue(2.5));
    family.SetOverrideValue(head, outer, GeneralValue(-1e-9));

    MemoryStream out;
    SetFormat(out);
    // The expression is written ahead of the family, and the reads below follow the same order.
    // This gives the test its own pointer to the expression that was read, which it needs to look
    // up the values stored under it.
    WriteObjectRef(out, head);
    WriteObjectRef(out, &family);
    MemoryStream in(out.Bytes());
    SetFormat(in);
    AExpression* readHead = nullptr;
    AGraphicContourFamily* read = nullptr;
    ReadOwnedObjectRef(in, readHead);
    ReadOwnedObjectRef(in, read);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(typeid(*read), typeid(AGraphicContourFamily));
    ASSERT_EQ(read->ContourCount(), 3);
    AGraphicContour* readOuter = Named(*read, "Lake");
    AGraphicContour* readWell = Named(*read, "Well 1");
    AGraphicContour* readRiver = Named(*read, "");
    ASSERT_TRUE(readOuter && readWell && readRiver);
    // Flags are compared as a whole, so losing a bit other than the selected one shows up too.
    EXPECT_EQ(readOuter->GetFlags(), outer->GetFlags());
    EXPECT_TRUE(readOuter->IsSelected());
    EXPECT_FALSE(readWell->IsSelected());
    // The well at (3, 3) lies in the square from 0 to 10, so its parent must be there again after
    // reading.
    EXPECT_EQ(readWell->GetParent(), readOuter);
    EXPECT_TRUE(readWell->IsOnePoint());
    EXPECT_EQ(readRiver->VertexCount(), 2);
    EXPECT_EQ(readOuter->GetVertex(2), APoint(10, 10));
    EXPECT_EQ(read->GetContourIcon(readWell), 11);
    EXPECT_FALSE(read->ContourHasIcon(readOuter));
    EXPECT_EQ(read->GetContourValues().GetValueType(AGraphicContourFamily::kIconKey), ARealType::Instance());
    EXPECT_DOUBLE_EQ(read->GetOverrideValue(readHead, readRiver, true).GetReal(), 2.5);
    // A tiny negative value shows that neither the sign nor the small magnitude is lost on the way
    // through the stream.
    EXPECT_DOUBLE_EQ(read->GetOverrideValue(readHead, readOuter, true).GetReal(), -1e-9);
    EXPECT_TRUE(read->IsNotOverridden(readHead, readWell));
    EXPECT_EQ(read->GetContourValues().GetItemKind(), 0);
    // The table read back depends on its contours: a deleted contour's values go.
    read->RemoveContour(readRiver);
    A_DELETE(readRiver);
    // Head had two values, for the lake and the river. Deleting the river's contour leaves one.
    EXPECT_EQ(read->GetContourValues().CountValues(AOverrideValues::KeyOf(readHead)), 1);
    A_DELETE(read);
    A_DELETE(readHead);
    A_DELETE(head);
}

TEST(ContourRecordTest, DomainFamilyReadsBackAsDomainClassesWithItsIslands)
{
    AGeographicFamily family(nullptr);
    Add(family, Square(0, 0, 10), "Outline");
    Add(family, Square(2, 2, 2), "Island");
    Add(family, Points({{6, 6}}), "Well");
    const std::string bytes = Written(family);
    // The family must be written under its own tag, and none of its members under the tag of a
    // plain drawn contour.
    EXPECT_NE(bytes.find("gecf"), std::string::npos);
    EXPECT_EQ(bytes.find("gctr"), std::string::npos);

    AGeographicFamily* read = ReadBack<AGeographicFamily>(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsNestingAllowed());
    ASSERT_EQ(read->ContourCount(), 3);
    // The cast gives null both for a missing name and for a contour of the wrong class, so the
    // assertion below covers the two together.
    auto* island = dynamic_cast<AGeographicContour*>(Named(*read, "Island"));
    auto* outline = dynamic_cast<AGeographicContour*>(Named(*read, "Outline"));
    ASSERT_TRUE(island && outline);
    EXPECT_TRUE(island->IsIsland());
    EXPECT_FALSE(outline->IsIsland());
    EXPECT_EQ(island->GetParent(), outline);
    // The well at (6, 6) lies inside the outline but outside the island, which ends at 4, so the
    // nesting rule holds.
    EXPECT_TRUE(read->IsNestingValid());
    A_DELETE(read);
}

// A contour cut and not yet committed keeps its values in the table, but a
// copy saved meanwhile carries only the members' values.
TEST(ContourRecordTest, TableTravelsWithTheMembersValuesOnly)
{
    AGraphicContourFamily family(nullptr);
    AGraphicContour* kept = Add(family, Square(0, 0, 1), "kept");
    AGraphicContour* cut = Add(family, Square(5, 5, 1), "cut");
    family.SetContourIcon(kept, 3);
    family.SetContourIcon(cut, 4);
    // Removal takes the contour out of the family without deleting it. From here the test holds it
    // and must delete it itself.
    family.RemoveContour(cut);
    EXPECT_TRUE(family.ContourHasIcon(cut));

    AGraphicContourFamily* read = ReadBack<AGraphicContourFamily>(Written(family));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->ContourCount(), 1);
    EXPECT_EQ(read->GetContourIcon(read->GraphicContourAt(0)), 3);
    // A count of 1 shows that the cut contour's icon 4 was left out of the copy, not just hidden
    // behind the member's icon.
    EXPECT_EQ(read->GetContourValues().CountValues(AGraphicContourFamily::kIconKey), 1);
    A_DELETE(read);
    // The discarded cut deletes the contour; the table drops its values.
    A_DELETE(cut);
    EXPECT_EQ(family.GetContourValues().CountValues(AGraphicContourFamily::kIconKey), 1);
    EXPECT_EQ(family.GetContourIcon(kept), 3);
}

// Format 27 lacked the icon key, formats up to 28 stored icons as Integer
// values and no drawable bit; 29 keeps what it stored.
TEST(ContourRecordTest, OlderFormatsGetTheIconKeyRealIconsAndTheDrawableBit)
{
    // The drawable bit is left out, so a contour that reads back as drawable can only have got it
    // from the reader.
    const std::string flags = Long(AGraphicItem::kVisible | AGraphicItem::kSelectable | AGraphicItem::kMovable);
    const std::string contour = "gctr" + Long(1) + Double("1") + Double("2") + flags + Text("w") + "*";
    // One key, -3 for icons, holds one value: icon 11 for the contour at reference 2. The short
    // after the key gives the value type, 1 for Integer here and 2 for Real in the format 29 case
    // below.
    const std::string integerIcons =
        "COvr" + Long(0) + Long(1) + Short(2) + Long(-3) + Short(1) + Long(1) + Long(2) + Long(11) + "*";
    struct Case {
        int16_t format;
        std::string table;
        bool drawable;
        int32_t icon;
        AValueType* iconType;
    };
    // The two empty tables show the gate: format 27 gains the icon key although nothing was stored
    // under it, while format 29 stays without the key and so expects no type.
    const Case cases[] = {
        {27, EmptyTable(), true, 0, ARealType::Instance()},
        {27, integerIcons, true, 11, ARealType::Instance()},
        {28, integerIcons, true, 11, ARealType::Instance()},
        {29,
         "COvr" + Long(0) + Long(1) + Short(2) + Long(-3) + Short(2) + Long(1) + Long(2) + Double("7") + Short(0) + "*",
         false, 7, ARealType::Instance()},
        {29, EmptyTable(), false, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Reference 1 is the family, then come the member count 1, reference 2 with the contour's
        // record, and the table, which has no reference number of its own.
        const std::string bytes = Long(1) + "gcfm" + Long(1) + Long(2) + contour + c.table + "*";
        AGraphicContourFamily* read = nullptr;
        // A read that fails is turned into an ordinary test failure for this case.
        ASSERT_FALSE(FailsSilently([&] { read = ReadBack<AGraphicContourFamily>(bytes, c.format); }));
        ASSERT_NE(read, nullptr);
        AGraphicContour* well = read->GraphicContourAt(0);
        EXPECT_EQ(well->IsDrawable(), c.drawable);
        EXPECT_EQ(read->GetContourIcon(well), c.icon);
        ACntrOverrideValues& table = read->GetContourValues();
        // The key is checked apart from the icon because an icon of 0 is the answer with or
        // without the key.
        EXPECT_EQ(table.HasKey(AGraphicContourFamily::kIconKey), c.iconType != nullptr);
        if (c.iconType != nullptr) {
            EXPECT_EQ(table.GetValueType(AGraphicContourFamily::kIconKey), c.iconType);
        }
        A_DELETE(read);
    }
}

TEST(ContourRecordTest, DamagedRecordsFailCleanly)
{
    const std::string well = ContourRecord("gctr", {"1", "2"});
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each record keeps the valid layout except for the damage its name tells. In "one contour
    // twice" the second 2 stands alone, since a reference already read has no record after it. In
    // "a value of an unread contour" the family has no members, and the contour's record first
    // appears inside the table.
    const Case cases[] = {
        {"no vertex", Long(1) + "gcfm" + Long(1) + Long(2) + ContourRecord("gctr", {}) + EmptyTable() + "*"},
        {"negative vertex count",
         Long(1) + "gcfm" + Long(1) + Long(2) + "gctr" + Long(-2) + Long(0) + "*" + EmptyTable() + "*"},
        {"infinite coordinate",
         Long(1) + "gcfm" + Long(1) + Long(2) + ContourRecord("gctr", {"1", "INF"}) + EmptyTable() + "*"},
        {"not a number",
         Long(1) + "gcfm" + Long(1) + Long(2) + ContourRecord("gctr", {"NAN", "1"}) + EmptyTable() + "*"},
        {"negative contour count", Long(1) + "gcfm" + Long(-1) + EmptyTable() + "*"},
        {"null member", Long(1) + "gcfm" + Long(1) + Long(0) + EmptyTable() + "*"},
        {"domain contour in an information family",
         Long(1) + "gcfm" + Long(1) + Long(2) + ContourRecord("gect", {"1", "2"}) + EmptyTable() + "*"},
        {"drawn contour in a domain family", Long(1) + "gecf" + Long(1) + Long(2) + well + EmptyTable() + "*"},
        {"table in place of a contour", Long(1) + "gcfm" + Long(1) + Long(2) + EmptyTable() + EmptyTable() + "*"},
        {"one contour twice", Long(1) + "gcfm" + Long(2) + Long(2) + well + Long(2) + EmptyTable() + "*"},
        {"a value of an unread contour", Long(1) + "gcfm" + Long(0) + "COvr" + Long(0) + Long(1) + Short(2) + Long(-3) +
                                             Short(2) + Long(1) + Long(2) + well + Double("1") + Short(0) + "*" + "*"},
        {"cut short", (Long(1) + "gcfm" + Long(1) + Long(2) + well + EmptyTable() + "*").substr(0, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream in(c.bytes);
        SetFormat(in);
        AGraphicContourFamily* family = nullptr;
        // A family may be left behind by a failed read. The pointer starts as null, so the test
        // can tell and deletes what is there.
        EXPECT_TRUE(FailsSilently([&] { ReadOwnedObjectRef(in, family); }));
        if (family != nullptr)
            A_DELETE(family);
    }
}

// Two families of one file may not share a contour, nor may one family hold
// values of the other's contours.
TEST(ContourRecordTest, ContoursOfAnotherFamilyFailTheRead)
{
    const std::string first =
        Long(1) + "gcfm" + Long(1) + Long(2) + ContourRecord("gctr", {"1", "2"}) + EmptyTable() + "*";
    // Both records name reference 2 without a contour record, because the first family has already
    // read it. One claims it as a member, the other has no members and only stores a value for it.
    const std::string seconds[] = {
        Long(3) + "gcfm" + Long(1) + Long(2) + EmptyTable() + "*",
        Long(3) + "gcfm" + Long(0) + "COvr" + Long(0) + Long(1) + Short(2) + Long(-3) + Short(2) + Long(1) + Long(2) +
            Double("1") + Short(0) + "*" + "*",
    };
    for (const std::string& second : seconds) {
        // The two records share one stream because reference numbers are shared within it: 1 and 2
        // belong to the first family, 3 to the second.
        MemoryStream in(first + second);
        SetFormat(in);
        AGraphicContourFamily* a = nullptr;
        AGraphicContourFamily* b = nullptr;
        ReadOwnedObjectRef(in, a);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(FailsSilently([&] { ReadOwnedObjectRef(in, b); }));
        if (b != nullptr)
            A_DELETE(b);
        // Checked after the second family is gone: neither its failed read nor its deletion may
        // take the contour from the first family or change the contour's owner.
        ASSERT_EQ(a->ContourCount(), 1);
        EXPECT_EQ(a->GraphicContourAt(0)->GetFamily(), a);
        A_DELETE(a);
    }
}
