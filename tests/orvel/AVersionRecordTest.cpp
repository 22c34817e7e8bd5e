/*
 * Checks how a version record describes the running program, decides which files it can read, and
 * travels through a stream. Records are written to a memory stream and compared byte for byte, or
 * read back into a record with other values to show which fields the stream replaces.
 */
#include "AVersionRecord.h"

#include <gtest/gtest.h>

#include <string>

#include "MemoryStream.h"

namespace {

std::string Text(const String& s)
{
    return std::string(s.Data(), size_t(s.Length()));
}
// Pads with zero bytes, so Field("29", 7) is "29" and five zeros. The text must not be longer than
// the width, or the unsigned difference wraps.
std::string Field(const std::string& text, size_t width)
{
    return text + std::string(width - text.size(), '\0');
}

AVersionRecord FileRecord(const char* name, int16_t format)
{
    return AVersionRecord(7, 0, 12, 1, String("any title"), format, 1, String(name));
}

TEST(AVersionRecordTest, ProgramRecordDescribesThisProgram)
{
    const AVersionRecord& program = *gProgramVersionRecord;
    EXPECT_EQ(Text(program.GetDisplayText()), "Tessorand 2.1.3");
    EXPECT_EQ(Text(program.GetProgramName()), "Tessorand");
    EXPECT_EQ(program.GetFormatVersion(), 29);
    EXPECT_EQ(program.GetOldestReadableVersion(), 4);
    EXPECT_EQ(program.GetBuild(), 3);
    EXPECT_EQ(Text(program.GetTitleLine()).rfind("Tessorand 2.1.3", 0), 0u);
}

// Formats 4 to 29 are readable, both ends included. The file's name must begin with the program's
// name, in the same case.
TEST(AVersionRecordTest, ReadableFilesNameThisProgramAndAKnownFormat)
{
    struct Case {
        const char* writer;
        int16_t format;
        bool readable;
    };
    const Case cases[] = {
        {"Tessorand", 4, true},   {"Tessorand", 17, true},  {"Tessorand", 29, true},
        {"Tessorand", 3, false},  {"Tessorand", 30, false}, {"Tessorand", -29, false},
        {"tessorand", 17, false}, {"TESSORAND", 17, false}, {"Tessorandx", 17, true}, // a prefix is enough
        {"Tessora", 17, false},   {"", 17, false},          {"Other", 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.writer) + " " + std::to_string(c.format));
        EXPECT_EQ(gProgramVersionRecord->IsReadable(FileRecord(c.writer, c.format)), c.readable);
    }
    // An empty program name is a prefix of any name, so only the format decides; 10 lies within 4
    // to 29.
    AVersionRecord nameless(1, 0, 0, 0, String(), 29, 4, String());
    EXPECT_TRUE(nameless.IsReadable(FileRecord("", 10)));
}

// The build is written as a signed 16-bit number, so 65535 becomes "-1". Each text follows its
// length: "Tessorand 2.1.3" has 15 characters. The oldest readable version is not written.
TEST(AVersionRecordTest, WritesItsHeadFieldsInOrder)
{
    AVersionRecord record(2, 1, 3, 65535, String("Title"), 29, 4, String("Tessorand"));
    MemoryStream out;
    record.Write(out);
    EXPECT_EQ(out.Bytes(), Field("29", 7) + Field("2", 12) + Field("1", 12) + Field("3", 12) + Field("-1", 7) +
                               Field("15", 12) + "Tessorand 2.1.3" + Field("5", 12) + "Title");
}

// Build 40000 passes through the stream as -25536 and must come back as 40000.
TEST(AVersionRecordTest, ReadingKeepsTheReadersOwnNameAndOldestVersion)
{
    AVersionRecord written(5, 6, 7, 40000, String("Some title"), 17, 2, String("Writer"));
    MemoryStream out;
    written.Write(out);

    AVersionRecord reader(1, 1, 1, 1, String("t"), 29, 4, String("Reader"));
    MemoryStream in(out.Bytes());
    reader.Read(in);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(reader.GetFormatVersion(), 17);
    EXPECT_EQ(reader.GetMajor(), 5);
    EXPECT_EQ(reader.GetMinor(), 6);
    EXPECT_EQ(reader.GetRelease(), 7);
    EXPECT_EQ(reader.GetBuild(), 40000); // 16 bits, not sign-extended
    EXPECT_EQ(Text(reader.GetDisplayText()), "Writer 5.6.7");
    EXPECT_EQ(Text(reader.GetTitleLine()), "Some title");
    EXPECT_EQ(reader.GetOldestReadableVersion(), 4);
    EXPECT_EQ(Text(reader.GetProgramName()), "Reader");

    // Assignment and copy construction are checked separately. The program name and display text
    // differ here, so a copy that rebuilt one from the other would fail.
    AVersionRecord copy;
    copy = reader;
    AVersionRecord constructed(reader);
    for (const AVersionRecord* r : {&copy, &constructed}) {
        EXPECT_EQ(r->GetBuild(), 40000);
        EXPECT_EQ(Text(r->GetProgramName()), "Reader");
        EXPECT_EQ(Text(r->GetDisplayText()), "Writer 5.6.7");
    }
}

} // namespace
