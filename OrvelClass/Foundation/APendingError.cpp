/*
 * Keeps one process-wide record of the pending error, with its kind, numbers and four text
 * parameters, for whoever handles the failure. Raise fills it before failing through
 * ERR_FailSilent; nothing here locks it.
 */
#include "APendingError.h"

#include "ERR.h"

namespace {

struct Record {
    int32_t kind = 0;
    int16_t errorNumber = 0;
    uint16_t messageNumber = 0;
    String parameters[4];
};

// Built on first use, so other static initialisers can reach it.
Record& TheRecord()
{
    static Record record;
    return record;
}

} // namespace

int32_t APendingError::Kind()
{
    return TheRecord().kind;
}

int16_t APendingError::ErrorNumber()
{
    return TheRecord().errorNumber;
}

uint16_t APendingError::MessageNumber()
{
    return TheRecord().messageNumber;
}

// n counts from 1; other values give an empty string. The reference is live, so later changes show
// through it.
const String& APendingError::Parameter(int n)
{
    static const String none;
    return n >= 1 && n <= 4 ? TheRecord().parameters[n - 1] : none;
}

// Leaves the parameters as they are, so they may be filled in beforehand.
void APendingError::Set(int32_t kind, int16_t errorNumber, uint16_t messageNumber)
{
    Record& record = TheRecord();
    record.kind = kind;
    record.errorNumber = errorNumber;
    record.messageNumber = messageNumber;
}

void APendingError::SetMessageNumber(uint16_t messageNumber)
{
    TheRecord().messageNumber = messageNumber;
}

void APendingError::SetParameter(int n, const String& text)
{
    if (n >= 1 && n <= 4)
        TheRecord().parameters[n - 1] = text;
}

void APendingError::Clear()
{
    Record& record = TheRecord();
    record.kind = 0;
    record.errorNumber = 0;
    record.messageNumber = 0;
    for (String& parameter : record.parameters)
        parameter = "";
}

void APendingError::Raise(int32_t kind, int16_t errorNumber, uint16_t messageNumber)
{
    Set(kind, errorNumber, messageNumber);
    ERR_FailSilent();
}

void APendingError::RaiseCancel()
{
    Raise(kSilent, kCancelError, 0);
}
