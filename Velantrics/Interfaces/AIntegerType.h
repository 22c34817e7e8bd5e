/*
 * Converts values to and from a stream and text through overrides of AValueType, on one shared
 * object.
 */
#pragma once

#include "AValueType.h"

// The value type "Integer" (code 1).
class AIntegerType : public AValueType {
public:
    // The shared instance.
    static AIntegerType* Instance();

    void WriteValue(AStreamBase& stream, const GeneralValue& value) override;
    void ReadValue(AStreamBase& stream, GeneralValue& value) override;
    String FormatValue(const GeneralValue& value, const char* format) override;
    bool ParseValue(const String& text, GeneralValue& value) override;

private:
    // Private, so outside code gets the type through Instance.
    AIntegerType() : AValueType("Integer", 1) {}
};
