/*
 * Holds the settings of a request on a named parameter and stores them in a stream. Write and Read
 * handle the fields in the same order with nothing to mark them, so a change to one needs the same
 * change in the other. Copying, assigning and comparing list the fields by hand, so a new field
 * has to be added to each.
 */
#include "AParamRequest.h"

#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"

namespace {

AStreamClassRegistrar gRegistrar(AParamRequest::CreateForStream, MakeClassTag("pRqs"));

// The range type is stored from this file format on.
constexpr int16_t kRangeTypeVersion = 21;

} // namespace

AParamRequest::AParamRequest() = default;

// The base classes start afresh; only the request's own fields are copied.
AParamRequest::AParamRequest(const AParamRequest& other)
    : AObject(),
      AStreamable(),
      fOn(other.fOn),
      fParameterName(other.fParameterName),
      fIs(other.fIs),
      fRangeType(other.fRangeType),
      fFrom(other.fFrom),
      fTo(other.fTo)
{}

AParamRequest& AParamRequest::operator=(const AParamRequest& other)
{
    fOn = other.fOn;
    fParameterName = other.fParameterName;
    fIs = other.fIs;
    fRangeType = other.fRangeType;
    fFrom = other.fFrom;
    fTo = other.fTo;
    return *this;
}

AParamRequest::~AParamRequest() = default;

bool AParamRequest::operator==(const AParamRequest& other) const
{
    // The limits are compared exactly, without a tolerance.
    return fOn == other.fOn && fParameterName == other.fParameterName && fIs == other.fIs &&
           fRangeType == other.fRangeType && fFrom == other.fFrom && fTo == other.fTo;
}

void AParamRequest::Write(AStreamBase& stream)
{
    stream.WriteBool(fOn != 0);
    stream.WriteString(fParameterName);
    stream.WriteBool(fIs != 0);
    stream.WriteShort(int16_t(fRangeType));
    stream.WriteDouble(fFrom);
    stream.WriteDouble(fTo);
}

void AParamRequest::Read(AStreamBase& stream)
{
    fOn = stream.ReadBool();
    stream.ReadString(fParameterName);
    fIs = stream.ReadBool();
    // A version 20 stream has no range type, so it becomes 0 and fFrom follows at once; reading a
    // short there would shift the rest.
    fRangeType = stream.GetVersionRecord().GetFormatVersion() >= kRangeTypeVersion ? stream.ReadShort() : 0;
    fFrom = stream.ReadDouble();
    fTo = stream.ReadDouble();
}

AClassTag AParamRequest::GetTag() const
{
    return MakeClassTag("pRqs");
}

AStreamable* AParamRequest::CreateForStream()
{
    return A_NEW AParamRequest;
}
