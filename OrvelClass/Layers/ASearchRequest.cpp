/*
 * Holds the settings of an object search together with an owned list of parameter criteria, and
 * copies, compares, writes and reads them. Write and Read must handle the fields in the same
 * order, since the record carries no field names. Read consults the file format and puts defaults
 * in place of most fields that older records lack. Construction and reading both end by filling
 * the list up to kParamCriteria entries.
 */
#include "ASearchRequest.h"

#include "AObjectRecord.h"
#include "AParamRequest.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "ERR.h"
#include "GMemory.h"

namespace {

// Registers the creator while the program's static objects are set up, so that a stream meeting
// this tag can make an empty request and then fill it through Read.
AStreamClassRegistrar gRegistrar(ASearchRequest::CreateForStream, MakeClassTag("sRqs"));

// File formats from which fields added later are stored.
constexpr int16_t kIconVersion = 11;
// Read uses this format for the two number range types as well as for the name fields.
constexpr int16_t kNameVersion = 21;

} // namespace

ASearchRequest::ASearchRequest()
{
    CompleteParamRequests();
}

ASearchRequest::ASearchRequest(const ASearchRequest& other) : AObject(), AStreamable()
{
    CopyFields(other);
    // Stops at kParamCriteria entries, whereas assignment passes the other list's full count.
    CopyParamRequests(other, kParamCriteria);
}

ASearchRequest& ASearchRequest::operator=(const ASearchRequest& other)
{
    // Without this test, assigning a request to itself would delete the criteria before they could
    // be copied.
    if (this != &other) {
        CopyFields(other);
        DeleteParamRequests();
        CopyParamRequests(other, other.fParamRequests.Count());
    }
    return *this;
}

ASearchRequest::~ASearchRequest()
{
    DeleteParamRequests();
}

void ASearchRequest::CopyFields(const ASearchRequest& other)
{
    fDomain = other.fDomain;
    fKindMask = other.fKindMask;
    fBoundaryOn = other.fBoundaryOn;
    fBoundaryIs = other.fBoundaryIs;
    fNameOn = other.fNameOn;
    fNameDoes = other.fNameDoes;
    fNameMatch = other.fNameMatch;
    fNameText = other.fNameText;
    fNumberOn = other.fNumberOn;
    fNumberIs = other.fNumberIs;
    fNumberRangeType = other.fNumberRangeType;
    fNumberFrom = other.fNumberFrom;
    fNumberTo = other.fNumberTo;
    fSecondNumberOn = other.fSecondNumberOn;
    fSecondNumberIs = other.fSecondNumberIs;
    fSecondNumberRangeType = other.fSecondNumberRangeType;
    fSecondNumberFrom = other.fSecondNumberFrom;
    fSecondNumberTo = other.fSecondNumberTo;
    fContourOn = other.fContourOn;
    fContourIs = other.fContourIs;
    fContourKind = other.fContourKind;
    fIconOn = other.fIconOn;
    fIconIs = other.fIconIs;
    fIcon = other.fIcon;
    fSelectionMode = other.fSelectionMode;
}

void ASearchRequest::CopyParamRequests(const ASearchRequest& other, int32_t limit)
{
    for (int32_t i = 0; i < other.fParamRequests.Count() && i < limit; ++i) {
        // Each criterion is cloned because both requests delete their own list; a shared pointer
        // would be deleted twice. Index -1 appends, which keeps the order.
        fParamRequests.InsertAt(A_NEW AParamRequest(*other.fParamRequests.Item(i)), -1);
    }
}

void ASearchRequest::DeleteParamRequests()
{
    fParamRequests.DeleteAll();
}

void ASearchRequest::CompleteParamRequests()
{
    // Only ever adds: a shorter list grows to kParamCriteria with default criteria, and a longer
    // one stays as it is.
    while (fParamRequests.Count() < kParamCriteria) {
        fParamRequests.InsertAt(A_NEW AParamRequest, -1);
    }
}

bool ASearchRequest::operator==(const ASearchRequest& other) const
{
    // Equal counts are settled first so that the loop can use one index for both lists. Criteria
    // are then compared by content and in order, so the same criteria in another order make the
    // requests unequal.
    if (fParamRequests.Count() != other.fParamRequests.Count()) {
        return false;
    }
    for (int32_t i = 0; i < fParamRequests.Count(); ++i) {
        if (!(*fParamRequests.Item(i) == *other.fParamRequests.Item(i))) {
            return false;
        }
    }
    return fDomain == other.fDomain && fKindMask == other.fKindMask && fBoundaryOn == other.fBoundaryOn &&
           fBoundaryIs == other.fBoundaryIs && fNameOn == other.fNameOn && fNameDoes == other.fNameDoes &&
           fNameMatch == other.fNameMatch && fNameText == other.fNameText && fNumberOn == other.fNumberOn &&
           fNumberIs == other.fNumberIs && fNumberRangeType == other.fNumberRangeType &&
           fNumberFrom == other.fNumberFrom && fNumberTo == other.fNumberTo &&
           fSecondNumberOn == other.fSecondNumberOn && fSecondNumberIs == other.fSecondNumberIs &&
           fSecondNumberRangeType == other.fSecondNumberRangeType && fSecondNumberFrom == other.fSecondNumberFrom &&
           fSecondNumberTo == other.fSecondNumberTo && fContourOn == other.fContourOn &&
           fContourIs == other.fContourIs && fContourKind == other.fContourKind && fIconOn == other.fIconOn &&
           fIconIs == other.fIconIs && fIcon == other.fIcon && fSelectionMode == other.fSelectionMode;
}

void ASearchRequest::Write(AStreamBase& stream)
{
    // Fields cast to int16_t must fit in 16 bits to survive storage: 70000 would come back as
    // 4464.
    stream.WriteShort(int16_t(fDomain));
    stream.WriteShort(int16_t(fKindMask));
    // Flags are stored as true or false only, so a non-zero value other than 1 is not preserved as
    // such.
    stream.WriteBool(fBoundaryOn != 0);
    stream.WriteBool(fBoundaryIs != 0);
    stream.WriteBool(fNameOn != 0);
    stream.WriteBool(fNameDoes != 0);
    stream.WriteShort(int16_t(fNameMatch));
    stream.WriteString(fNameText);
    stream.WriteBool(fNumberOn != 0);
    stream.WriteBool(fNumberIs != 0);
    stream.WriteShort(int16_t(fNumberRangeType));
    stream.WriteLong(fNumberFrom);
    stream.WriteLong(fNumberTo);
    stream.WriteBool(fSecondNumberOn != 0);
    stream.WriteBool(fSecondNumberIs != 0);
    stream.WriteShort(int16_t(fSecondNumberRangeType));
    stream.WriteLong(fSecondNumberFrom);
    stream.WriteLong(fSecondNumberTo);
    stream.WriteBool(fContourOn != 0);
    stream.WriteBool(fContourIs != 0);
    stream.WriteShort(int16_t(fContourKind));
    stream.WriteBool(fIconOn != 0);
    stream.WriteBool(fIconIs != 0);
    stream.WriteShort(fIcon);
    // The count precedes the criteria because ReadParamRequests needs it to know how many
    // references follow.
    stream.WriteShort(int16_t(fParamRequests.Count()));
    for (int32_t i = 0; i < fParamRequests.Count(); ++i) {
        WriteObjectRef(stream, fParamRequests.Item(i));
    }
    stream.WriteShort(int16_t(fSelectionMode));
}

void ASearchRequest::Read(AStreamBase& stream)
{
    // A field missing from the record's format must not be read, or all later fields would come
    // from the wrong bytes. A record of format 15, for example, has the icon fields but neither
    // the name fields nor the range types.
    const int16_t version = stream.GetVersionRecord().GetFormatVersion();
    const bool hasNames = version >= kNameVersion;
    fDomain = stream.ReadShort();
    fKindMask = stream.ReadShort();
    fBoundaryOn = stream.ReadBool();
    fBoundaryIs = stream.ReadBool();
    fNameOn = hasNames ? stream.ReadBool() : 0;
    fNameDoes = hasNames ? stream.ReadBool() : 1;
    fNameMatch = hasNames ? stream.ReadShort() : 0;
    // Cleared first, so that a request filled before does not keep its old text when the record
    // has none.
    fNameText = String();
    if (hasNames) {
        stream.ReadString(fNameText);
    }
    fNumberOn = stream.ReadBool();
    fNumberIs = stream.ReadBool();
    fNumberRangeType = hasNames ? stream.ReadShort() : 0;
    fNumberFrom = stream.ReadLong();
    fNumberTo = stream.ReadLong();
    fSecondNumberOn = stream.ReadBool();
    fSecondNumberIs = stream.ReadBool();
    fSecondNumberRangeType = hasNames ? stream.ReadShort() : 0;
    fSecondNumberFrom = stream.ReadLong();
    fSecondNumberTo = stream.ReadLong();
    fContourOn = stream.ReadBool();
    fContourIs = stream.ReadBool();
    fContourKind = stream.ReadShort();
    // For formats below 11 the icon fields keep the values they had; in a request fresh from
    // CreateForStream these are the constructor's.
    if (version >= kIconVersion) {
        fIconOn = stream.ReadBool();
        fIconIs = stream.ReadBool();
        fIcon = stream.ReadShort();
    }
    ReadParamRequests(stream);
    fSelectionMode = stream.ReadShort();
}

void ASearchRequest::ReadParamRequests(AStreamBase& stream)
{
    int32_t count = stream.ReadShort();
    // Every criterion takes at least its reference number.
    if (count < 0 || int64_t(count) * AStreamBase::kLongSize > stream.BytesLeft()) {
        // Fails before DeleteParamRequests, so a negative count, or one too large for the bytes
        // left, does not cost the request its present criteria.
        ERR_FailSilent();
    }
    DeleteParamRequests();
    for (int32_t i = 0; i < count; ++i) {
        // The slot is in the list before the record is read, so that a criterion read
        // in part goes with the request.
        fParamRequests.InsertAt(nullptr, -1);
        // The list was emptied above and grows by one slot a turn, so i is the index of the slot
        // just appended.
        ReadOwnedObjectRef(stream, fParamRequests.At(i));
        if (fParamRequests.Item(i) == nullptr) {
            // An empty reference counts as a failure because copying and comparing dereference
            // every item without a test.
            ERR_FailSilent();
        }
    }
    // A record with too few criteria is filled up with defaults; one with more keeps them all.
    CompleteParamRequests();
}

AClassTag ASearchRequest::GetTag() const
{
    // Must equal the tag given to gRegistrar, or a stored request could not be created again on
    // reading.
    return MakeClassTag("sRqs");
}

AStreamable* ASearchRequest::CreateForStream()
{
    return A_NEW ASearchRequest;
}
