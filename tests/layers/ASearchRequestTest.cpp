/*
 * Checks how a search request is written, read, copied and assigned, mostly against records
 * spelled out byte by byte. RequestRecord and ParamRecord build the bytes of a chosen file format,
 * and ReadRequest feeds them to a request and demands that they are used up. The format lives in
 * the stream's version record, so a stream gets it through SetFormat before it is read or written.
 * FullRequest supplies a request filled with other values than the defaults, which shows up fields
 * that are dropped or left over.
 */
#include "ASearchRequest.h"

#include <gtest/gtest.h>

#include "AObjectRecord.h"
#include "AParamRequest.h"
#include "LayerTestSupport.h"

using namespace fields;

namespace {

// Sets the request's own fields to values that differ from the defaults listed in
// DefaultRecordBytes, so that a field lost on the way through a record makes the comparison fail.
ASearchRequest FullRequest()
{
    ASearchRequest r;
    r.SetDomain(ASearchRequest::kBlocks);
    r.SetKindMask(144);
    r.SetBoundaryOn(1);
    r.SetBoundaryIs(0);
    r.SetNameOn(1);
    r.SetNameDoes(0);
    r.SetNameMatch(3);
    r.SetNameText(String("WELL"));
    r.SetNumberOn(1);
    r.SetNumberIs(0);
    r.SetNumberRangeType(4);
    r.SetNumberFrom(-12);
    r.SetNumberTo(-3);
    r.SetSecondNumberOn(1);
    r.SetSecondNumberIs(0);
    r.SetSecondNumberRangeType(5);
    r.SetSecondNumberFrom(-70000);
    r.SetSecondNumberTo(2000000);
    r.SetContourOn(1);
    r.SetContourIs(0);
    r.SetContourKind(2);
    r.SetIconOn(1);
    r.SetIconIs(0);
    r.SetIcon(10);
    r.SetSelectionMode(ASearchRequest::kRemove);
    // The three criteria differ in name, range type and bounds, so a mixed-up order is noticed.
    // The bounds are -1.5, -3 and -4.5 with 1e-7, 2e-7 and 3e-7; numbers this small take the
    // exponent form of %G.
    for (int32_t i = 0; i < 3; ++i) {
        AParamRequest* p = r.GetParamRequest(i);
        p->SetOn(i != 1);
        p->SetParameterName(String(i == 0 ? "Head" : i == 1 ? "K x" : "Density"));
        p->SetIs(i == 2 ? 0 : 1);
        p->SetRangeType(i + 1);
        p->SetFrom(-1.5 * (i + 1));
        p->SetTo(1e-7 * (i + 1));
    }
    return r;
}

// One criterion as an object in the stream: its reference number, the class tag, the fields and
// the closing "*". The range type is left out for formats below 21, which do not hold it. The
// bounds come as text, so the caller fixes their exact characters.
std::string ParamRecord(int ref, bool on, const std::string& name, bool is, int rangeType, bool withRangeType,
                        const std::string& from = "0", const std::string& to = "0")
{
    return Long(ref) + "pRqs" + Bool(on) + Text(name) + Bool(is) + (withRangeType ? Short(rangeType) : "") +
           Double(from) + Double(to) + "*";
}

// The contents of an "sRqs" record as a file of the given format holds them: the
// ungated fields off their defaults, then `count` criteria records.
std::string RequestRecord(int format, int count, const std::string& criteria)
{
    // The order of the pieces is the order of reading. A piece put in for a format that lacks it
    // would shift all that follows, since nothing in the bytes names a field.
    std::string bytes = Short(1) + Short(80) + Bool(true) + Bool(false);
    if (format >= 21) {
        bytes += Bool(true) + Bool(false) + Short(2) + Text("AB");
    }
    bytes += Bool(true) + Bool(false);
    if (format >= 21) {
        bytes += Short(3);
    }
    bytes += Long(-5) + Long(9) + Bool(true) + Bool(false);
    if (format >= 21) {
        bytes += Short(1);
    }
    bytes += Long(7) + Long(8) + Bool(true) + Bool(false) + Short(1);
    if (format >= 11) {
        bytes += Bool(true) + Bool(false) + Short(4);
    }
    // The count is written as given, whether or not it fits the criteria, which lets the damaged
    // records be built here too. The last Short is the selection mode.
    return bytes + Short(count) + criteria + Short(1);
}

// True if the read raised no failure and left no bytes. The second condition catches a reader that
// stops early: without the selection mode, 7 bytes would remain although nothing failed.
bool ReadRequest(const std::string& bytes, int16_t format, ASearchRequest& into)
{
    MemoryStream in(bytes);
    SetFormat(in, format);
    bool failed = FailsSilently([&] { into.Read(in); });
    return !failed && in.BytesLeft() == 0;
}

} // namespace

TEST(ASearchRequestTest, RecordRoundTrips)
{
    for (const ASearchRequest& original : {ASearchRequest(), FullRequest()}) {
        MemoryStream out;
        SetFormat(out);
        // The elements of an initializer list are const, so the constness is cast away for the
        // writer.
        WriteObjectRef(out, const_cast<ASearchRequest*>(&original));
        MemoryStream in(out.Bytes());
        // The bytes carry no format of their own here, so the reading stream must be given the
        // same one as the writing stream.
        SetFormat(in);
        ASearchRequest* read = nullptr;
        ReadOwnedObjectRef(in, read);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(*read == original);
        EXPECT_EQ(read->CountParamRequests(), 3);
        EXPECT_EQ(in.BytesLeft(), 0);
        A_DELETE(read);
    }
}

TEST(ASearchRequestTest, DefaultRecordBytes)
{
    ASearchRequest request;
    MemoryStream out;
    SetFormat(out);
    request.Write(out);
    // A criterion is off by default, with an empty name, is set, range type 0 and both bounds 0.
    std::string criterion = Bool(false) + Text("") + Bool(true) + Short(0) + Double("0") + Double("0") + "*";
    // The criteria are numbered from 1 because Write puts down the contents alone, with no
    // reference for the request itself in front.
    std::string expected = Short(0) + Short(16) + Bool(false) + Bool(true) + Bool(false) + Bool(true) + Short(0) +
                           Text("") + Bool(false) + Bool(true) + Short(0) + Long(0) + Long(0) + Bool(false) +
                           Bool(true) + Short(0) + Long(0) + Long(0) + Bool(false) + Bool(true) + Short(0) +
                           Bool(false) + Bool(true) + Short(0) + Short(3) + Long(1) + "pRqs" + criterion + Long(2) +
                           "pRqs" + criterion + Long(3) + "pRqs" + criterion + Short(0);
    EXPECT_EQ(out.Bytes(), expected);
}

TEST(ASearchRequestTest, OlderFormatsGiveDefaultsOfGatedFields)
{
    // The formats lie around the two limits: 10 has no icon and no name fields, 20 has the icon
    // fields, 21 has both.
    for (int format : {10, 20, 21}) {
        SCOPED_TRACE(format);
        const bool names = format >= 21;
        std::string criteria = ParamRecord(1, true, "Head", false, 2, names, "-1.5", "2.5");
        ASearchRequest r;
        ASSERT_TRUE(ReadRequest(RequestRecord(format, 1, criteria), int16_t(format), r));
        // Ungated fields come from the record whatever the format.
        EXPECT_EQ(r.GetDomain(), 1);
        EXPECT_EQ(r.GetKindMask(), 80);
        EXPECT_EQ(r.GetNumberFrom(), -5);
        EXPECT_EQ(r.GetSecondNumberTo(), 8);
        EXPECT_EQ(r.GetContourKind(), 1);
        EXPECT_EQ(r.GetSelectionMode(), 1);
        // The record holds on as true and does as false, the opposites of the defaults 0 and 1, so
        // a value read and a default cannot be taken for each other.
        EXPECT_EQ(r.GetNameOn(), names ? 1 : 0);
        EXPECT_EQ(r.GetNameDoes(), names ? 0 : 1);
        EXPECT_EQ(r.GetNameMatch(), names ? 2 : 0);
        EXPECT_EQ(Std(r.GetNameText()), names ? "AB" : "");
        EXPECT_EQ(r.GetNumberRangeType(), names ? 3 : 0);
        EXPECT_EQ(r.GetSecondNumberRangeType(), names ? 1 : 0);
        EXPECT_EQ(r.GetIconOn(), format >= 11 ? 1 : 0);
        EXPECT_EQ(r.GetIconIs(), format >= 11 ? 0 : 1);
        EXPECT_EQ(r.GetIcon(), format >= 11 ? 4 : 0);
        AParamRequest* p = r.GetParamRequest(0);
        EXPECT_EQ(p->GetRangeType(), names ? 2 : 0);
        EXPECT_EQ(Std(p->GetParameterName()), "Head");
        EXPECT_EQ(p->GetFrom(), -1.5);
        EXPECT_EQ(p->GetTo(), 2.5);
    }
}

// Fewer than three criteria are completed with defaults, more are kept and written back.
TEST(ASearchRequestTest, CriteriaCountsAreCompletedOrKept)
{
    for (int count : {0, 2, 5}) {
        SCOPED_TRACE(count);
        std::string criteria;
        for (int i = 0; i < count; ++i) {
            criteria += ParamRecord(i + 1, true, "P" + std::to_string(i), true, i, true);
        }
        // The request starts with three named criteria. Reading must replace them: with a count of
        // 0 the names have to come back empty, not as "Head" or "Density".
        ASearchRequest r = FullRequest();
        ASSERT_TRUE(ReadRequest(RequestRecord(29, count, criteria), 29, r));
        ASSERT_EQ(r.CountParamRequests(), count < 3 ? 3 : count);
        for (int i = 0; i < r.CountParamRequests(); ++i) {
            AParamRequest* p = r.GetParamRequest(i);
            EXPECT_EQ(Std(p->GetParameterName()), i < count ? "P" + std::to_string(i) : "");
            EXPECT_EQ(p->IsOn(), i < count ? 1 : 0);
        }
        // The completed criteria are written as well: after a count of 2 the new record holds 3,
        // after 5 it holds 5.
        MemoryStream out;
        SetFormat(out);
        r.Write(out);
        ASearchRequest again;
        ASSERT_TRUE(ReadRequest(out.Bytes(), 29, again));
        EXPECT_TRUE(again == r);
    }
}

TEST(ASearchRequestTest, DamagedRecordsFailCleanly)
{
    const std::string one = ParamRecord(1, true, "Head", true, 0, true);
    const std::string good = RequestRecord(29, 1, one);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each row spoils one thing. The criterion of another class is a complete request record, so
    // its class is what makes it fail. The last row loses 30 bytes: 7 of the selection mode, the
    // "*" and 22 of the 25 characters of the last bound, so the record ends inside a number.
    const Case cases[] = {
        {"negative count", RequestRecord(29, -1, "")},
        {"count beyond the bytes left", RequestRecord(29, 3000, one)},
        {"criterion of another class", RequestRecord(29, 1, Long(1) + "sRqs" + good + "*")},
        {"null criterion", RequestRecord(29, 1, Long(0))},
        {"unknown tag", RequestRecord(29, 1, Long(1) + "zzzz*")},
        {"cut short", good.substr(0, good.size() - 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASearchRequest r;
        MemoryStream in(c.bytes);
        SetFormat(in);
        // The request is destroyed at the end of each round, so a read that fails halfway must
        // leave it in a state that can be destroyed.
        EXPECT_TRUE(FailsSilently([&] { r.Read(in); }));
    }
}

TEST(ASearchRequestTest, CopyTakesThreeCriteriaAssignmentAll)
{
    std::string criteria;
    for (int i = 0; i < 5; ++i) {
        criteria += ParamRecord(i + 1, true, "P" + std::to_string(i), true, 0, true);
    }
    ASearchRequest five;
    ASSERT_TRUE(ReadRequest(RequestRecord(29, 5, criteria), 29, five));

    // The copy constructor takes the first three of the five criteria, while the assignment below
    // takes all five. Code that passes requests by value therefore loses the criteria beyond the
    // third.
    ASearchRequest copy(five);
    EXPECT_EQ(copy.CountParamRequests(), 3);
    EXPECT_EQ(copy.GetKindMask(), 80);
    // Different addresses with equal contents show that the criteria are duplicated, not shared,
    // so that each request can delete its own.
    EXPECT_NE(copy.GetParamRequest(0), five.GetParamRequest(0));
    EXPECT_TRUE(*copy.GetParamRequest(2) == *five.GetParamRequest(2));

    ASearchRequest assigned = FullRequest();
    assigned = five;
    EXPECT_TRUE(assigned == five);
    EXPECT_EQ(assigned.CountParamRequests(), 5);
    EXPECT_NE(assigned.GetParamRequest(4), five.GetParamRequest(4));

    ASearchRequest self = FullRequest();
    AParamRequest* first = self.GetParamRequest(0);
    ASearchRequest& alias = self;
    self = alias;
    EXPECT_TRUE(self == FullRequest());
    // Assigning a request to itself must keep the very same criterion objects. Deleting the old
    // ones before copying would read from deleted objects.
    EXPECT_EQ(self.GetParamRequest(0), first);
}
