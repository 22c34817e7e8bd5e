/*
 * Declares how Boolean values are streamed, formatted and parsed. The private constructor keeps
 * creation inside the class, so code can recognise the type by comparing with Instance.
 */
#pragma once

#include "AValueType.h"

// The value type "Boolean" (code 5).
class ABooleanType : public AValueType {
public:
    // The shared instance.
    static ABooleanType* Instance();

    void WriteValue(AStreamBase& stream, const GeneralValue& value) override;
    void ReadValue(AStreamBase& stream, GeneralValue& value) override;
    String FormatValue(const GeneralValue& value, const char* format) override;
    bool ParseValue(const String& text, GeneralValue& value) override;

private:
    ABooleanType() : AValueType("Boolean", 5) {}
};
