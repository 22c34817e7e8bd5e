/*
 * Keeps a single name that can be streamed and printed.
 */
#include "APictExtData.h"

#include "AStreamBase.h"

void APictExtData::PrintName(std::ostream& out) const
{
    // Writing by length prints the name in full even if it contains zero bytes.
    out.write(name.Data(), name.Length());
}

void APictExtData::Write(AStreamBase& stream)
{
    stream.WriteString(name);
}

void APictExtData::Read(AStreamBase& stream)
{
    stream.ReadString(name);
}

AClassTag APictExtData::GetTag() const
{
    return MakeClassTag("PcED");
}

AStreamable* APictExtData::CreateForStream()
{
    return A_NEW APictExtData;
}
