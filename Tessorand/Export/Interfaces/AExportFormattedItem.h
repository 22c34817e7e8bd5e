#pragma once
// An item that prints numbers in a format: integer "I", fixed "F" or
// exponential "E", with a width and decimals.

#include "AExportSimpleItem.h"
#include "GeneralValue.h"

class AExportFormattedItem : public AExportSimpleItem {
public:
    enum FormatKind : int32_t { kInteger = 0, kFixed = 1, kExponential = 2 };

    // Reads a format in brackets such as "[F12.4]" and cuts it, with the
    // character before the bracket, from the text.
    virtual void ParseFormat(String& text);
    virtual void SetFormat(int32_t kind, int32_t width, int32_t decimals);
    virtual int32_t GetKind() const { return formatKind; }
    virtual int32_t GetWidth() const { return width; }
    virtual int32_t GetDecimals() const { return decimals; }
    // "I8", "F8.2", "E10.3".
    virtual String FormatText() const;
    // "%8ld", "%8.2lf", "%10.3le".
    virtual String PrintfFormat() const;
    // A pattern of width characters: each digit its position modulo 10.
    virtual String FormatSample() const;
    // A valid value printed in the format, in the C locale and in full (kind I
    // truncates toward zero); an invalid one as its Real text, left-aligned in
    // the width and cut to it.
    String FormatValue(const GeneralValue& value) const;
    // FormatValue's text written into text where a usual value allows it without printf: its
    // length, or -1 where FormatValue must make it.
    int32_t FormatValueInto(const GeneralValue& value, char* text, int32_t capacity) const;
    static constexpr int32_t kFastTextCapacity = 256;

protected:
    // The text's format part, " [" + format + "]", unless it is a quoted literal.
    String FormatSuffix(const String& text) const;

private:
    int32_t formatKind = kFixed;
    int32_t width = 8;
    int32_t decimals = 2;
};
