/*
 * Reports failures in two separable steps: Fill records a message with up to three parameters, and
 * a silent failure then unwinds the computation. Handlers on the way out can therefore fill in
 * another message before they rethrow, as ADivideNode does.
 */
#include "AExpressionError.h"

#include "APendingError.h"
#include "ERR.h"

void AExpressionError::Fill(uint16_t message, const char* parameter1, const char* parameter2, const char* parameter3)
{
    APendingError::Set(kKind, kErrorNumber, message);
    if (parameter1 != nullptr)
        APendingError::SetParameter(1, String(parameter1));
    if (parameter2 != nullptr)
        APendingError::SetParameter(2, String(parameter2));
    if (parameter3 != nullptr)
        APendingError::SetParameter(3, String(parameter3));
}

void AExpressionError::Raise(uint16_t message, const char* parameter1, const char* parameter2, const char* parameter3)
{
    Fill(message, parameter1, parameter2, parameter3);
    ERR_FailSilent();
}

void AExpressionError::RaiseSilent()
{
    ERR_FailSilent();
}

void AExpressionError::Clear()
{
    APendingError::Clear();
}
