/*
 * Supplies the default settings of a mesh document and moves them to and from a stream. The writer
 * puts out one fixed layout, while the reader follows the stream's format version and falls back
 * on the constructor's defaults for what an older format does not hold. Both walk the same table
 * of member pointers for the settings kept as shorts. The order of the calls and of that table is
 * therefore the stored format, and a change in one place needs the same change in the others.
 */
#include "ADocumentPreferences.h"

#include <algorithm>
#include <numbers>

#include "AStreamBase.h"
#include "AVersionRecord.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// The settings stored as shorts, in their stored order.
int32_t ADocumentPreferences::*const kShortFields[] = {
    &ADocumentPreferences::Spare1,        &ADocumentPreferences::Spare2, &ADocumentPreferences::NumSmoothIter,
    &ADocumentPreferences::MaxEdgeGrowth, &ADocumentPreferences::Spare3, &ADocumentPreferences::C2C,
    &ADocumentPreferences::Spare4,        &ADocumentPreferences::C2W,    &ADocumentPreferences::Spare5,
    &ADocumentPreferences::W2W,           &ADocumentPreferences::Spare6, &ADocumentPreferences::SmallSegment,
};
// Spare1 and Spare2 come before the point where older formats hold an extra double.
constexpr int kSparesBeforeSmoothing = 2;

} // namespace

// Angles are in radians: pi / 8 is 22.5 degrees and pi / 10 is 18 degrees. The reader takes these
// same values for settings that an old file lacks, so changing a default also changes how old
// files open.
ADocumentPreferences::ADocumentPreferences()
    : MinAngle(std::numbers::pi / 8),
      ExportDelimiter("^t"),
      CopyPasteDelimiter("^t"),
      CopyArcAngle(std::numbers::pi / 10),
      CopyName(1),
      CopyParams(1),
      Spare1(1),
      Spare2(1),
      NumSmoothIter(3),
      MaxEdgeGrowth(5),
      Spare3(5),
      C2C(1),
      Spare4(5),
      C2W(1),
      Spare5(5),
      W2W(1),
      Spare6(5),
      SmallSegment(1),
      SelectionOnly(0),
      ExportFieldDelimiter(" "),
      Titles(0),
      Data(1),
      ElemPrefix("E"),
      NodePrefix("N"),
      TemplateDelimiter(" "),
      Wrap(999)
{}

void WriteDocumentPreferences(AStreamBase& stream, const ADocumentPreferences& p)
{
    stream.WriteDouble(p.MinAngle);
    stream.WriteString(p.ExportDelimiter);
    stream.WriteString(p.CopyPasteDelimiter);
    stream.WriteDouble(p.CopyArcAngle);
    stream.WriteBool(p.CopyName != 0);
    stream.WriteBool(p.CopyParams != 0);
    for (int32_t ADocumentPreferences::*field : kShortFields) {
        // Each of these settings has 16 bits in the file, so its value must stay within -32768 to
        // 32767 to read back unchanged.
        stream.WriteShort(static_cast<int16_t>(p.*field));
    }
    stream.WriteBool(p.SelectionOnly != 0);
    stream.WriteString(p.ExportFieldDelimiter);
    stream.WriteBool(p.Titles != 0);
    stream.WriteBool(p.Data != 0);
    stream.WriteString(p.ElemPrefix);
    stream.WriteString(p.NodePrefix);
    stream.WriteString(p.TemplateDelimiter);
    stream.WriteLong(p.Wrap);
}

void ReadDocumentPreferences(AStreamBase& stream, ADocumentPreferences& p)
{
    const int16_t v = stream.GetVersionRecord().GetFormatVersion();
    const ADocumentPreferences defaults;
    p.MinAngle = stream.ReadDouble();
    p.ExportDelimiter = defaults.ExportDelimiter;
    // The two delimiters joined the format at different times. A version 20 file holds one string
    // here, and it belongs to CopyPasteDelimiter.
    if (v >= 28) {
        stream.ReadString(p.ExportDelimiter);
    }
    p.CopyPasteDelimiter = defaults.CopyPasteDelimiter;
    if (v >= 12) {
        stream.ReadString(p.CopyPasteDelimiter);
    }
    p.CopyArcAngle = defaults.CopyArcAngle;
    p.CopyName = defaults.CopyName;
    p.CopyParams = defaults.CopyParams;
    if (v >= 28) {
        p.CopyArcAngle = stream.ReadDouble();
        p.CopyName = stream.ReadBool();
        p.CopyParams = stream.ReadBool();
    }
    // A zero or wild angle would hang the arc conversions.
    if (!(p.CopyArcAngle >= ADocumentPreferences::kMinArcDegrees * kDegree)) {
        // The negated test also catches a NaN, which fails every comparison and would slip through
        // a plain "less than".
        p.CopyArcAngle = ADocumentPreferences::kMinArcDegrees * kDegree;
    }
    p.CopyArcAngle = std::min(p.CopyArcAngle, ADocumentPreferences::kMaxArcDegrees * kDegree);
    int index = 0;
    for (int32_t ADocumentPreferences::*field : kShortFields) {
        // Formats before 22 hold a double between Spare2 and NumSmoothIter. It is read and dropped
        // when index is 2, because otherwise all later fields would be read from the wrong place.
        if (index++ == kSparesBeforeSmoothing && v < 22) {
            stream.ReadDouble();
        }
        p.*field = stream.ReadShort();
    }
    p.SelectionOnly = v >= 19 ? stream.ReadBool() : defaults.SelectionOnly;
    p.ExportFieldDelimiter = defaults.ExportFieldDelimiter;
    p.Titles = defaults.Titles;
    p.Data = defaults.Data;
    p.ElemPrefix = defaults.ElemPrefix;
    p.NodePrefix = defaults.NodePrefix;
    if (v >= 20) {
        stream.ReadString(p.ExportFieldDelimiter);
        p.Titles = stream.ReadBool();
        p.Data = stream.ReadBool();
        stream.ReadString(p.ElemPrefix);
        stream.ReadString(p.NodePrefix);
    }
    p.TemplateDelimiter = defaults.TemplateDelimiter;
    p.Wrap = defaults.Wrap;
    if (v >= 15) {
        stream.ReadString(p.TemplateDelimiter);
        p.Wrap = stream.ReadLong();
    }
}
