/*
 * Overrides storing, loading, formatting and parsing for real numbers; default, empty, copy and
 * release behaviour stays with AValueType.
 */
#pragma once

#include "AValueType.h"

// The value type "Real" (code 2).
class ARealType : public AValueType {
public:
    // The shared instance.
    static ARealType* Instance();

    void WriteValue(AStreamBase& stream, const GeneralValue& value) override;
    void ReadValue(AStreamBase& stream, GeneralValue& value) override;
    String FormatValue(const GeneralValue& value, const char* format) override;
    bool ParseValue(const String& text, GeneralValue& value) override;

private:
    // Private, so code outside the class must go through Instance.
    ARealType() : AValueType("Real", 2) {}
};
