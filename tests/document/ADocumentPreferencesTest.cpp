// The preferences record: defaults, the stored form by file format, the arc angle's
// range, and the built-in export templates.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "../orvel/MemoryStream.h"
#include "ADocumentPreferences.h"
#include "AVersionRecord.h"
#include "DefaultExportTemplates.h"

namespace {

// Checks the preferences record by writing it to a memory stream and reading it back, with the
// file format carried in the stream's version record. Changed supplies recognisable values and
// OldRecord lays them out by hand for a given format, so the reader is tested against bytes that
// the writer under test did not produce. ReadAt turns such bytes into a record and reports what
// was left unread. The last test is separate and looks at the global template texts between their
// build and release.
constexpr double kDegree = std::numbers::pi / 180.0;

// The read and write calls take no format argument, so this has to run on a stream before the
// record passes through it.
void SetFormat(AStreamBase& stream, int16_t format)
{
    stream.GetVersionRecord() = AVersionRecord(2, 1, 3, 0, String("t"), format, 1, String("Tessorand"));
}

// Copies by length rather than up to a terminator, so a null character inside the text would still
// count in a comparison.
std::string Std(const String& s)
{
    return std::string(s.Data(), size_t(s.Length()));
}

// Values the tests look for differ from the defaults, such as 7 smoothing iterations against 3, so
// a field that was not read shows up. The arc angle of 5 degrees lies inside the accepted range of
// 1 to 30 and comes back unchanged.
ADocumentPreferences Changed()
{
    ADocumentPreferences p;
    p.MinAngle = 0.25;
    p.ExportDelimiter = ";";
    p.CopyPasteDelimiter = ",";
    p.CopyArcAngle = 5 * kDegree;
    p.CopyName = 0;
    p.NumSmoothIter = 7;
    p.MaxEdgeGrowth = 2;
    p.Spare6 = 9;
    p.SmallSegment = 0;
    p.SelectionOnly = 1;
    p.ExportFieldDelimiter = "|";
    p.Titles = 1;
    p.ElemPrefix = "EL";
    p.NodePrefix = "ND";
    p.TemplateDelimiter = "\t";
    p.Wrap = 72;
    return p;
}

// What a file of the format holds for the record, written field by field as that
// format's writer did.
std::string OldRecord(int16_t format)
{
    MemoryStream out;
    SetFormat(out, format);
    const ADocumentPreferences p = Changed();
    out.WriteDouble(p.MinAngle);
    // The two delimiters came into the record at different formats: a format 20 record has the
    // copy and paste delimiter here but no export delimiter.
    if (format >= 28)
        out.WriteString(p.ExportDelimiter);
    if (format >= 12)
        out.WriteString(p.CopyPasteDelimiter);
    if (format >= 28) {
        out.WriteDouble(p.CopyArcAngle);
        out.WriteBool(p.CopyName);
        out.WriteBool(p.CopyParams);
    }
    out.WriteShort(int16_t(p.Spare1));
    out.WriteShort(int16_t(p.Spare2));
    // Formats before 22 have an extra double between the second spare short and the smoothing
    // count. A reader that failed to consume it would take its bytes for the shorts that follow.
    if (format < 22)
        out.WriteDouble(123.5);
    // The order of this list is the stored order, and each value is narrowed to 16 bits.
    for (int32_t v : {p.NumSmoothIter, p.MaxEdgeGrowth, p.Spare3, p.C2C, p.Spare4, p.C2W, p.Spare5, p.W2W, p.Spare6,
                      p.SmallSegment})
        out.WriteShort(int16_t(v));
    if (format >= 19)
        out.WriteBool(p.SelectionOnly);
    if (format >= 20) {
        out.WriteString(p.ExportFieldDelimiter);
        out.WriteBool(p.Titles);
        out.WriteBool(p.Data);
        out.WriteString(p.ElemPrefix);
        out.WriteString(p.NodePrefix);
    }
    // Stored last although it starts at a lower format than the two blocks above: formats 15 to 18
    // have these fields directly after the shorts.
    if (format >= 15) {
        out.WriteString(p.TemplateDelimiter);
        out.WriteLong(p.Wrap);
    }
    return out.Bytes();
}

ADocumentPreferences ReadAt(int16_t format, const std::string& bytes, size_t* left = nullptr)
{
    MemoryStream in(bytes);
    SetFormat(in, format);
    // Starts as a default record, which is what the tests expect to find in fields the format
    // lacks.
    ADocumentPreferences p;
    ReadDocumentPreferences(in, p);
    if (left)
        *left = size_t(in.BytesLeft());
    return p;
}

TEST(ADocumentPreferences, DefaultsAsTheModellerFindsThem)
{
    ADocumentPreferences p;
    EXPECT_DOUBLE_EQ(p.MinAngle, std::numbers::pi / 8);
    EXPECT_DOUBLE_EQ(p.CopyArcAngle, std::numbers::pi / 10);
    EXPECT_EQ(Std(p.ExportDelimiter), "^t");
    EXPECT_EQ(Std(p.CopyPasteDelimiter), "^t");
    EXPECT_EQ(p.NumSmoothIter, 3);
    EXPECT_EQ(p.MaxEdgeGrowth, 5);
    EXPECT_EQ(p.SelectionOnly, 0);
    EXPECT_EQ(p.Data, 1);
    EXPECT_EQ(Std(p.ElemPrefix), "E");
    EXPECT_EQ(Std(p.NodePrefix), "N");
    EXPECT_EQ(Std(p.ExportFieldDelimiter), " ");
    EXPECT_EQ(p.Wrap, 999);
}

TEST(ADocumentPreferences, CurrentFormatKeepsEveryField)
{
    MemoryStream out;
    SetFormat(out, 29);
    WriteDocumentPreferences(out, Changed());
    // Comparing bytes as well as values catches a writer and reader that share the same mistake,
    // such as two swapped fields, which a round trip alone would hide.
    EXPECT_EQ(out.Bytes(), OldRecord(29)) << "the fields in the table's order and encodings";
    size_t left = 1;
    ADocumentPreferences back = ReadAt(29, out.Bytes(), &left);
    EXPECT_EQ(left, 0u);
    ADocumentPreferences want = Changed();
    EXPECT_EQ(back.MinAngle, want.MinAngle);
    EXPECT_EQ(back.CopyArcAngle, want.CopyArcAngle);
    EXPECT_EQ(Std(back.ExportDelimiter), ";");
    EXPECT_EQ(Std(back.CopyPasteDelimiter), ",");
    EXPECT_EQ(back.CopyName, 0);
    EXPECT_EQ(back.NumSmoothIter, 7);
    EXPECT_EQ(back.Spare6, 9);
    EXPECT_EQ(back.SmallSegment, 0);
    EXPECT_EQ(back.SelectionOnly, 1);
    EXPECT_EQ(Std(back.ExportFieldDelimiter), "|");
    EXPECT_EQ(back.Titles, 1);
    EXPECT_EQ(Std(back.ElemPrefix), "EL");
    EXPECT_EQ(Std(back.NodePrefix), "ND");
    EXPECT_EQ(Std(back.TemplateDelimiter), "\t");
    EXPECT_EQ(back.Wrap, 72);
}

TEST(ADocumentPreferences, OlderFormatsReadTheirFieldsAndDefaultTheRest)
{
    // Each flag tells whether the format stores that group of fields. Neighbouring formats
    // straddle the changes: 11 and 12 the copy and paste delimiter, which has no flag and is
    // judged by number below, 21 and 22 the end of the discarded double.
    struct Case {
        int16_t format;
        bool delimiters, arc, selection, export_, templates;
    } cases[] = {
        {11, false, false, false, false, false}, {12, false, false, false, false, false},
        {15, false, false, false, false, true},  {19, false, false, true, false, true},
        {20, false, false, true, true, true},    {21, false, false, true, true, true},
        {22, false, false, true, true, true},    {28, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        size_t left = 1;
        ADocumentPreferences p = ReadAt(c.format, OldRecord(c.format), &left);
        EXPECT_EQ(left, 0u) << "the discarded double of formats before 22 is read";
        EXPECT_EQ(p.NumSmoothIter, 7) << "the shorts follow the discarded double";
        EXPECT_EQ(Std(p.CopyPasteDelimiter), c.format >= 12 ? "," : "^t");
        EXPECT_EQ(Std(p.ExportDelimiter), c.delimiters ? ";" : "^t");
        // 18 degrees is the default of pi / 10.
        EXPECT_DOUBLE_EQ(p.CopyArcAngle, c.arc ? 5 * kDegree : 18 * kDegree);
        EXPECT_EQ(p.SelectionOnly, c.selection ? 1 : 0);
        EXPECT_EQ(Std(p.ElemPrefix), c.export_ ? "EL" : "E");
        EXPECT_EQ(Std(p.NodePrefix), c.export_ ? "ND" : "N");
        EXPECT_EQ(Std(p.TemplateDelimiter), c.templates ? "\t" : " ");
        EXPECT_EQ(p.Wrap, c.templates ? 72 : 999);
    }
}

TEST(ADocumentPreferences, ArcAngleFromAFileIsClampedToTheDialogsRange)
{
    // Zero and negative angles rise to 1 degree, 90 falls to 30, and both limits stay as they are.
    // NaN must give the lower limit; it needs its own case because every ordered comparison with
    // it is false.
    struct Case {
        double stored, read;
    } cases[] = {
        {0.0, 1 * kDegree},           {-3.0, 1 * kDegree},        {90 * kDegree, 30 * kDegree},
        {30 * kDegree, 30 * kDegree}, {1 * kDegree, 1 * kDegree}, {std::nan(""), 1 * kDegree},
    };
    for (const Case& c : cases) {
        ADocumentPreferences p;
        p.CopyArcAngle = c.stored;
        MemoryStream out;
        SetFormat(out, 29);
        WriteDocumentPreferences(out, p);
        EXPECT_DOUBLE_EQ(ReadAt(29, out.Bytes()).CopyArcAngle, c.read) << c.stored;
    }
}

TEST(DefaultExportTemplates, TextsHaveTheirLengthsAndOneEndOfFile)
{
    BuildDefaultExportTemplates();
    EXPECT_EQ(MeshNodesTemplateText.Length(), 334);
    EXPECT_EQ(MeshElementsTemplateText.Length(), 228);
    EXPECT_EQ(GridTemplateText.Length(), 414);
    // Joined because the end marker must occur once across both texts. Equal find and rfind would
    // also hold if it were absent, so the next check of the last 11 characters proves it is there.
    const std::string mesh = Std(MeshNodesTemplateText) + Std(MeshElementsTemplateText);
    EXPECT_EQ(mesh.find("End file"), mesh.rfind("End file"));
    EXPECT_EQ(mesh.substr(mesh.size() - 11), "\tEnd file\n\n");
    EXPECT_NE(Std(MeshNodesTemplateText).find("\tExpr: \"N\";\n"), std::string::npos);
    EXPECT_NE(Std(GridTemplateText).find("\tExpr: \"$Parameter$\"\n"), std::string::npos);
    // Must come last, since it empties the texts checked above.
    ReleaseDefaultExportTemplates();
    EXPECT_EQ(GridTemplateText.Length(), 0);
}

} // namespace
