/*
 * Checks the real, integer and boolean value types through their shared instances: lookup by code,
 * formatting, parsing and the stream form. Most tests walk a table of cases. The parse tests first
 * load the value with a marker (77, 55 or 9), so a result left alone can be told from one
 * overwritten with zero. A value carries a status beside its number: 0 is valid, while 1 and 2 are
 * the error forms shown as $NaN and $N/A. Before a type's ReadValue or WriteValue is used, the
 * stream is given a version record, because the layout of a Real depends on it.
 */
#include <gtest/gtest.h>

#include "ABooleanType.h"
#include "AIntegerType.h"
#include "ARealType.h"
#include "ATextField.h"
#include "TED.h"
#include "AValueType.h"
#include "WIN.h"
#include "../orvel/MemoryStream.h"

namespace {

// The status is set after construction and leaves the number in place, so a case can pair a
// non-zero number with an error status, such as 0.5 with 2 in the stream test.
GeneralValue WithStatus(double number, int32_t status)
{
    GeneralValue value(number);
    value.SetStatus(status);
    return value;
}

} // namespace

TEST(AValueTypeTest, SharedTypesAndCodes)
{
    EXPECT_EQ(ARealType::Instance()->GetName(), "Real");
    EXPECT_EQ(ARealType::Instance()->GetTypeCode(), 2);
    EXPECT_EQ(AIntegerType::Instance()->GetName(), "Integer");
    EXPECT_EQ(AIntegerType::Instance()->GetTypeCode(), 1);
    EXPECT_EQ(ABooleanType::Instance()->GetName(), "Boolean");
    EXPECT_EQ(ABooleanType::Instance()->GetTypeCode(), 5);
    // The loop covers codes on both sides of the three known ones, so -1, 0 and the gaps at 3 and
    // 4 must give null as well.
    for (int32_t code = -1; code <= 12; ++code) {
        // The casts give the branches one common pointer type; the conditional operator cannot
        // unify pointers to two sibling classes by itself.
        AValueType* expected = code == 1   ? static_cast<AValueType*>(AIntegerType::Instance())
                               : code == 2 ? static_cast<AValueType*>(ARealType::Instance())
                               : code == 5 ? static_cast<AValueType*>(ABooleanType::Instance())
                                           : nullptr;
        EXPECT_EQ(AValueType::TypeForCode(code), expected) << code;
    }
}

TEST(AValueTypeTest, BaseOperations)
{
    AValueType* real = ARealType::Instance();
    GeneralValue value(3.5);
    value.SetStatus(2);
    // Release resets both halves of the value: 3.5 with status 2 becomes 0 with status 0, which is
    // a valid zero and not an error value.
    real->ReleaseValue(value);
    EXPECT_EQ(value.GetReal(), 0.0);
    EXPECT_EQ(value.GetStatus(), 0);
    GeneralValue copy;
    // The destination comes first. The status travels with the number, and an error status does
    // not wipe the number: 4.0 with status 1 arrives as exactly that.
    real->CopyValue(copy, WithStatus(4.0, 1));
    EXPECT_EQ(copy.GetReal(), 4.0);
    EXPECT_EQ(copy.GetStatus(), 1);
    EXPECT_EQ(real->DefaultValue().GetReal(), 0.0);
    EXPECT_TRUE(real->DefaultValue().IsValid());
}

TEST(AValueTypeTest, NotAvailableTexts)
{
    // The whole text must match, in either case, with the dollar sign and the slash both optional.
    // Blanks are not trimmed, so " NA" and "NA " are ordinary text, and a longer word such as NAN
    // does not count.
    struct Case {
        const char* text;
        bool na;
    } cases[] = {
        {"NA", true},   {"n/a", true},  {"$na", true},  {"$N/A", true}, {"$n/A", true},
        {" NA", false}, {"NA ", false}, {"N A", false}, {"", false},    {"NAN", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNAText(String(c.text)), c.na) << '"' << c.text << '"';
}

TEST(AValueTypeTest, RealFormat)
{
    struct Case {
        GeneralValue value;
        const char* format;
        const char* text;
    } cases[] = {
        {GeneralValue(0.5), nullptr, "0.5"},
        {GeneralValue(100.0), nullptr, "100"},
        {GeneralValue(0.0), nullptr, "0"},
        {GeneralValue(-1234567.0), nullptr, "-1.23457e+06"},
        {GeneralValue(0.5), "%8.2lf", "    0.50"},
        {GeneralValue(2.0), "x=%g!", "x=2!"},
        {GeneralValue(2.0), "%+08.3e %%", "+2.000e+00 %"},
        {WithStatus(1.0, 1), "%8.2lf", "$NaN"},
        {WithStatus(0.0, 2), "%8.2lf", "$N/A"},
        {WithStatus(0.0, 2), nullptr, "$N/A"},
        {WithStatus(0.0, 9), nullptr, "???"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ARealType::Instance()->FormatValue(c.value, c.format), c.text) << c.text;
}

// A format that is not one conversion of a double is not handed to the C
// library: the value is shown in its own form.
TEST(AValueTypeTest, RealFormatRefusesUnsafeFormats)
{
    // Each entry breaks the rule of exactly one double: %s, %d, %n and %Lf expect another argument
    // type, "%g %g" wants a second number, a star takes an extra int, and the last two hold no
    // complete conversion. Passing a lone double to the mismatched ones would be undefined
    // behaviour.
    const char* formats[] = {"%s", "%d", "%n", "%g %g", "%*g", "%Lf", "%.*f", "no conversion", "%"};
    for (const char* format : formats)
        EXPECT_EQ(ARealType::Instance()->FormatValue(GeneralValue(1.5), format), "1.5") << format;
    // Printed in full, 1e300 needs 301 digits, a point and six decimals, 308 characters in all;
    // the result is held to 39.
    String huge = ARealType::Instance()->FormatValue(GeneralValue(1e300), "%f");
    EXPECT_EQ(huge.Length(), 39);
}

TEST(AValueTypeTest, RealParse)
{
    // A leading number is enough, so "12abc" gives 12, but an exponent without digits ("2E") fails
    // instead of falling back to 2. The not-available texts parse successfully, with number 0 and
    // status 2. Forms that strtod would accept, namely nan, inf and hexadecimal, are refused, and
    // so is 1e999, which overflows a double.
    struct Case {
        const char* text;
        bool ok;
        double number;
        int32_t status;
    } cases[] = {
        {"12", true, 12, 0},  {"12abc", true, 12, 0},     {"  -2.5", true, -2.5, 0}, {"+1e3", true, 1000, 0},
        {".5", true, 0.5, 0}, {"NA", true, 0, 2},         {"n/a", true, 0, 2},       {"$N/A", true, 0, 2},
        {" NA", false, 0, 0}, {"abc", false, 0, 0},       {"", false, 0, 0},         {"nan", false, 0, 0},
        {"inf", false, 0, 0}, {"-infinity", false, 0, 0}, {"0x1A", false, 0, 0},     {"-0X10", false, 0, 0},
        {"2E", false, 0, 0},  {"1e999", false, 0, 0},
    };
    for (const Case& c : cases) {
        GeneralValue value = WithStatus(77.0, 0);
        EXPECT_EQ(ARealType::Instance()->ParseValue(String(c.text), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value.GetReal(), c.number) << c.text;
            EXPECT_EQ(value.GetStatus(), c.status) << c.text;
        } else {
            EXPECT_EQ(value.GetReal(), 77.0) << c.text; // unchanged
        }
    }
}

// A field's text parsed by the type, the error value when it does not parse.
TEST(AValueTypeTest, ReadValueFromField)
{
    struct Case {
        AValueType* type;
        const char* text;
        int32_t status;
        double number; // an Integer's as a double
    } cases[] = {
        {ARealType::Instance(), "4.5", 0, 4.5}, {ARealType::Instance(), "x", 1, 0},
        {ARealType::Instance(), "", 1, 0},      {AIntegerType::Instance(), " -12", 0, -12},
        {AIntegerType::Instance(), "x1", 1, 0},
    };
    RES_Box box{0, 0, 80, 20};
    // One field serves all the cases; its text is replaced before each read.
    auto* field = new ATextField(nullptr, nullptr, TED_Create(&box));
    for (const Case& c : cases) {
        field->SetText(String(c.text));
        GeneralValue value = c.type->ReadValueFromField(*field);
        EXPECT_EQ(value.GetStatus(), c.status) << c.text;
        // For text that does not parse only the status is checked; the number column of such a
        // case is not used.
        if (c.status != 0)
            continue;
        // An Integer's number has to be fetched with GetLong, since GetReal would not give back
        // -12; the conversion to double is only for comparing with the table.
        double number = c.type == AIntegerType::Instance() ? double(value.GetLong()) : value.GetReal();
        EXPECT_EQ(number, c.number) << c.text;
    }
    // The wrapper first, then the toolkit object it wrapped.
    delete field;
    VGM_LibExit();
}

TEST(AValueTypeTest, IntegerFormatAndParse)
{
    // Integers are padded with leading blanks to a fixed width and the format is not applied: -42
    // also comes out 20 characters long.
    EXPECT_EQ(AIntegerType::Instance()->FormatValue(GeneralValue(int32_t(7)), "%g"), String("                   7"));
    EXPECT_EQ(AIntegerType::Instance()->FormatValue(GeneralValue(int32_t(-42)), nullptr).Length(), 20);
    // Leading blanks, a sign and trailing text are accepted as for reals. Both ends of the 32-bit
    // range parse, while 2147483648, one past the top, fails instead of wrapping to a negative
    // number. The last case is too large even for 64 bits.
    struct Case {
        const char* text;
        bool ok;
        int32_t number;
    } cases[] = {
        {"7", true, 7},
        {" -12x", true, -12},
        {"+3", true, 3},
        {"x", false, 0},
        {"", false, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        GeneralValue value(int32_t(55));
        EXPECT_EQ(AIntegerType::Instance()->ParseValue(String(c.text), value), c.ok) << c.text;
        // A failed parse must leave 55 in place, so the table's 0 for such cases is never
        // compared.
        EXPECT_EQ(value.GetLong(), c.ok ? c.number : 55) << c.text;
    }
}

TEST(AValueTypeTest, BooleanFormatAndParse)
{
    EXPECT_EQ(ABooleanType::Instance()->FormatValue(GeneralValue(int32_t(1)), nullptr), "True");
    EXPECT_EQ(ABooleanType::Instance()->FormatValue(GeneralValue(int32_t(0)), nullptr), "False");
    // Leading blanks are skipped, and text starting with y, t or 1 gives 1. Other text, such as
    // "x", counts as false and is not an error; only blank or empty text fails and keeps the 9.
    struct Case {
        const char* text;
        bool ok;
        int32_t number;
    } cases[] = {
        {"   y", true, 1}, {"yes", true, 1}, {"t", true, 1}, {"1", true, 1},    {"True", true, 1},
        {"no", true, 0},   {"0", true, 0},   {"x", true, 0}, {"   ", false, 0}, {"", false, 0},
    };
    for (const Case& c : cases) {
        GeneralValue value(int32_t(9));
        EXPECT_EQ(ABooleanType::Instance()->ParseValue(String(c.text), value), c.ok) << c.text;
        EXPECT_EQ(value.GetLong(), c.ok ? c.number : 9) << c.text;
    }
}

namespace {

// Replaces the stream's whole version record; of its fields, the tests vary only the version
// number. The record is not among the stream's bytes, so a stream built from another's bytes needs
// its own call before values are read.
void SetVersion(MemoryStream& stream, int16_t version)
{
    stream.GetVersionRecord() = AVersionRecord(1, 0, 0, 0, String("test"), version, 4, String("Tessorand"));
}

} // namespace

TEST(AValueTypeTest, StreamForms)
{
    MemoryStream out;
    SetVersion(out, 29);
    ARealType::Instance()->WriteValue(out, WithStatus(0.5, 2));
    AIntegerType::Instance()->WriteValue(out, GeneralValue(int32_t(-3)));
    ABooleanType::Instance()->WriteValue(out, GeneralValue(int32_t(1)));
    ABooleanType::Instance()->WriteValue(out, GeneralValue(int32_t(0)));
    WriteValueType(out, ARealType::Instance());
    WriteValueType(out, ABooleanType::Instance());
    // Fields have fixed widths: the real is right-aligned in 25 characters, its status takes 7,
    // the integer 12, each boolean one letter, and each type code 7, which makes 60 bytes. The
    // explicit lengths are needed because a string built from a plain literal would stop at the
    // first zero byte.
    EXPECT_EQ(out.Bytes(), std::string(22, ' ') + "0.5" + std::string("2\0\0\0\0\0\0", 7) +
                               std::string("-3\0\0\0\0\0\0\0\0\0\0", 12) + "TF" + std::string("2\0\0\0\0\0\0", 7) +
                               std::string("5\0\0\0\0\0\0", 7));

    MemoryStream in(out.Bytes());
    SetVersion(in, 29);
    GeneralValue real, integer, yes, no;
    // Values carry no type tag, so they must be read back in the order in which they were written.
    ARealType::Instance()->ReadValue(in, real);
    AIntegerType::Instance()->ReadValue(in, integer);
    ABooleanType::Instance()->ReadValue(in, yes);
    ABooleanType::Instance()->ReadValue(in, no);
    EXPECT_EQ(real.GetReal(), 0.5);
    EXPECT_EQ(real.GetStatus(), 2);
    EXPECT_EQ(integer.GetLong(), -3);
    EXPECT_EQ(yes.GetLong(), 1);
    EXPECT_EQ(no.GetLong(), 0);
    EXPECT_EQ(ReadValueType(in), ARealType::Instance());
    EXPECT_EQ(ReadValueType(in), ABooleanType::Instance());
    // Nothing left over shows that the reads together consumed exactly the widths written.
    EXPECT_EQ(in.BytesLeft(), 0);
}

// Before format version 24 a Real value holds no status field.
TEST(AValueTypeTest, RealReadFromOldFile)
{
    MemoryStream out;
    out.WriteDouble(1.25);
    // The 77 stands directly behind the number, where a newer file would hold the status.
    out.WriteShort(77);
    MemoryStream in(out.Bytes());
    SetVersion(in, 23);
    // Starting from status 5 shows that the reader itself sets the status to 0 when the file has
    // none.
    GeneralValue value = WithStatus(0, 5);
    ARealType::Instance()->ReadValue(in, value);
    EXPECT_EQ(value.GetReal(), 1.25);
    EXPECT_EQ(value.GetStatus(), 0);
    // Had the reader taken a status field, it would have used up this 77.
    EXPECT_EQ(in.ReadShort(), 77);
}

TEST(AValueTypeTest, ReadValueTypeCodes)
{
    // A code without a type is read as null and does not raise a failure, which agrees with what
    // TypeForCode answers.
    struct Case {
        int16_t code;
        AValueType* type;
    } cases[] = {
        {2, ARealType::Instance()},
        {1, AIntegerType::Instance()},
        {5, ABooleanType::Instance()},
        {3, nullptr},
        {0, nullptr},
        {11, nullptr},
        {12, nullptr},
        {-1, nullptr},
    };
    for (const Case& c : cases) {
        MemoryStream out;
        out.WriteShort(c.code);
        MemoryStream in(out.Bytes());
        EXPECT_EQ(ReadValueType(in), c.type) << c.code;
    }
}
