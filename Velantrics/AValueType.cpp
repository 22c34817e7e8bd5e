/*
 * Supplies the fallback behaviour of value types and the helpers that identify and convert them.
 * Unless a type overrides them, streaming transfers nothing, formatting gives an empty string and
 * parsing fails. Types have shared instances, so ConvertValue can tell them apart by address.
 */
#include "AValueType.h"

#include <cmath>

#include "ABooleanType.h"
#include "AIntegerType.h"
#include "ARealType.h"
#include "AStreamBase.h"
#include "ATextField.h"

AValueType::AValueType(const char* name, int32_t code) : name_(name), code_(code), secondCode_(code) {}

AValueType::~AValueType() = default;

int32_t AValueType::ReservedQuery()
{
    return 0;
}

GeneralValue AValueType::DefaultValue()
{
    return GeneralValue();
}

GeneralValue AValueType::EmptyValue()
{
    return GeneralValue();
}

void AValueType::ReleaseValue(GeneralValue& value)
{
    value = EmptyValue();
}

void AValueType::CopyValue(GeneralValue& destination, const GeneralValue& source)
{
    destination = source;
}

void AValueType::WriteValue(AStreamBase&, const GeneralValue&) {}

void AValueType::ReadValue(AStreamBase&, GeneralValue&) {}

String AValueType::FormatValue(const GeneralValue&, const char*)
{
    return String();
}

bool AValueType::ParseValue(const String&, GeneralValue&)
{
    return false;
}

int32_t AValueType::ReservedOperation(intptr_t, intptr_t, intptr_t)
{
    return 0;
}

// Text that does not parse becomes a not-a-number value, so the caller has to check the status of
// the result.
GeneralValue AValueType::ReadValueFromField(ATextField& field)
{
    GeneralValue value;
    if (!ParseValue(field.GetText(), value))
        return GeneralValue::NotANumber();
    return value;
}

AValueType* AValueType::TypeForCode(int32_t code)
{
    switch (code) {
    case 1:
        return AIntegerType::Instance();
    case 2:
        return ARealType::Instance();
    case 5:
        return ABooleanType::Instance();
    default:
        return nullptr; // codes 0 to 11 without a type, and every other code
    }
}

// Case is ignored but blanks are not: "n/a" matches, " NA" does not.
bool IsNAText(const String& text)
{
    String upper = text.ToUpper();
    return upper == "NA" || upper == "N/A" || upper == "$N/A" || upper == "$NA";
}

void WriteValueType(AStreamBase& stream, AValueType* type)
{
    // A null type is written as 0, which TypeForCode turns back into null.
    stream.WriteShort(int16_t(type != nullptr ? type->GetTypeCode() : 0));
}

AValueType* ReadValueType(AStreamBase& stream)
{
    return AValueType::TypeForCode(stream.ReadShort());
}

GeneralValue ConvertValue(const GeneralValue& value, AValueType* from, AValueType* to)
{
    AValueType* real = ARealType::Instance();
    if (from == nullptr)
        from = real;
    // An invalid value passes through unchanged, so its status survives the conversion.
    if (to == nullptr || from == to || !value.IsValid())
        return value;
    // Only the real type is read as a double; a value of any other source type is read as an
    // integer.
    const double number = from == real ? value.GetReal() : double(value.GetLong());
    if (to == ABooleanType::Instance())
        return GeneralValue(int32_t(number != 0 ? 1 : 0));
    if (to == AIntegerType::Instance()) {
        // Fractions are cut towards zero, so -2.7 becomes -2.
        const double whole = std::trunc(number);
        // Phrased as a negated range test because NaN fails both comparisons and is thereby
        // rejected too.
        if (!(whole >= INT32_MIN && whole <= INT32_MAX))
            return GeneralValue::NotANumber();
        return GeneralValue(int32_t(whole));
    }
    return GeneralValue(number);
}
