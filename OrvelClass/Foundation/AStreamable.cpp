/*
 * Default stream hooks that transfer no data and answer tag 0.
 */
#include "AStreamable.h"

void AStreamable::Write(AStreamBase&) {}

void AStreamable::Read(AStreamBase&) {}

AClassTag AStreamable::GetTag() const
{
    return 0;
}
