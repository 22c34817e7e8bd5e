#pragma once

#include <cstdint>

#include "AObject.h"
#include "GeneralValue.h"
#include "String.h"

class AStreamBase;
class ATextField;

// How the values of one kind are shown, read, stored and defaulted. One shared
// instance per type (Real, Integer, Boolean), never copied or deleted.
class AValueType : public AObject {
public:
    AValueType(const char* name, int32_t code);
    AValueType(const AValueType&) = delete;
    AValueType& operator=(const AValueType&) = delete;
    ~AValueType() override;

    virtual int32_t ReservedQuery();
    virtual GeneralValue DefaultValue();
    virtual GeneralValue EmptyValue();
    // Called whenever a stored value is dropped or overwritten.
    virtual void ReleaseValue(GeneralValue& value);
    virtual void CopyValue(GeneralValue& destination, const GeneralValue& source);
    virtual void WriteValue(AStreamBase& stream, const GeneralValue& value);
    virtual void ReadValue(AStreamBase& stream, GeneralValue& value);
    // format: a conversion for one double, or null for the type's own form.
    virtual String FormatValue(const GeneralValue& value, const char* format);
    // Leaves the value unchanged and answers false when the text does not parse.
    virtual bool ParseValue(const String& text, GeneralValue& value);
    virtual int32_t ReservedOperation(intptr_t first, intptr_t second, intptr_t third);
    // The value typed into an entry field: its text parsed, or the error value
    // when the text does not parse.
    virtual GeneralValue ReadValueFromField(ATextField& field);

    String GetName() const { return name_; }
    int32_t GetTypeCode() const { return code_; }

    // The shared type of a code (1 Integer, 2 Real, 5 Boolean), else null.
    static AValueType* TypeForCode(int32_t code);

private:
    String name_;
    int32_t code_;
    int32_t secondCode_;
};

// Writes the type's code as one short field.
void WriteValueType(AStreamBase& stream, AValueType* type);
// Reads a code and answers its type, or null for a code without one.
AValueType* ReadValueType(AStreamBase& stream);

// A value held in the form of the type from (none: a computed value, which is
// a Real) in the form of the type to: an Integer takes the number truncated
// toward zero, a Boolean whether it is not 0. Invalid values stay as they
// are; a number beyond the 32 bits of an Integer gives the error value.
GeneralValue ConvertValue(const GeneralValue& value, AValueType* from, AValueType* to);

// True for NA, N/A, $N/A and $NA in any letter case (no blanks trimmed).
bool IsNAText(const String& text);
