#include "AObjectRecord.h"

// The records themselves are the stream's (AStreamBase::WriteObject and the others), where
// they take their fields in place.

void WriteTag(AStreamBase& stream, AClassTag tag)
{
    stream.WriteTag(tag);
}

AClassTag ReadTag(AStreamBase& stream)
{
    return stream.ReadTag();
}

void WriteObjectRecord(AStreamBase& stream, AStreamable& object)
{
    stream.WriteRecord(object);
}

void WriteObjectRef(AStreamBase& stream, AStreamable* object)
{
    stream.WriteObject(object);
}

void ReadObjectRecord(AStreamBase& stream, AStreamable& object)
{
    stream.ReadRecord(object);
}

void ReadObjectRefInto(AStreamBase& stream, void* variable, AObjectCast cast, AObjectBind bind, bool owning)
{
    stream.ReadObjectInto(variable, cast, bind, owning);
}
