#include "AVersionRecord.h"

#include <cstdio>

#include "AStreamBase.h"

namespace {

String MakeDisplayText(const String& programName, int32_t major, int32_t minor, int32_t release)
{
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, " %ld.%ld.%ld", long(major), long(minor), long(release));
    String text(programName);
    text.Append(numbers);
    return text;
}

// Lives until the process ends; the global pointer is the way in.
AVersionRecord gProgramRecord(2, 1, 3, 3,
                              String("Tessorand 2.1.3 (build 3), groundwater and finite-element model "
                                     "pre-processor, by the Tessorand Project"),
                              29, 4, String("Tessorand"));

}  // namespace

AVersionRecord* gProgramVersionRecord = &gProgramRecord;

AVersionRecord::AVersionRecord() = default;

AVersionRecord::AVersionRecord(int32_t major, int32_t minor, int32_t release, int32_t build,
                               const String& titleLine, int16_t formatVersion, int16_t oldestReadableVersion,
                               const String& programName)
    : fMajor(major),
      fMinor(minor),
      fRelease(release),
      fBuild(build),
      fTitleLine(titleLine),
      fDisplayText(MakeDisplayText(programName, major, minor, release)),
      fFormatVersion(formatVersion),
      fOldestReadableVersion(oldestReadableVersion),
      fProgramName(programName)
{
}

AVersionRecord::AVersionRecord(const AVersionRecord& other)
    : AObject(),
      fMajor(other.fMajor),
      fMinor(other.fMinor),
      fRelease(other.fRelease),
      fBuild(other.fBuild),
      fTitleLine(other.fTitleLine),
      fDisplayText(other.fDisplayText),
      fFormatVersion(other.fFormatVersion),
      fOldestReadableVersion(other.fOldestReadableVersion),
      fProgramName(other.fProgramName)
{
}

AVersionRecord& AVersionRecord::operator=(const AVersionRecord& other)
{
    fMajor = other.fMajor;
    fMinor = other.fMinor;
    fRelease = other.fRelease;
    fBuild = other.fBuild;
    fTitleLine = other.fTitleLine;
    fDisplayText = other.fDisplayText;
    fFormatVersion = other.fFormatVersion;
    fOldestReadableVersion = other.fOldestReadableVersion;
    fProgramName = other.fProgramName;
    return *this;
}

AVersionRecord::~AVersionRecord() = default;

bool AVersionRecord::IsReadable(const AVersionRecord& fileRecord) const
{
    const String& shown = fileRecord.fDisplayText;
    int32_t nameLength = fProgramName.Length();
    if (nameLength > shown.Length()) {
        return false;
    }
    for (int32_t i = 0; i < nameLength; ++i) {
        if (fProgramName.CharAt(i) != shown.CharAt(i)) {
            return false;
        }
    }
    return fileRecord.fFormatVersion >= fOldestReadableVersion && fileRecord.fFormatVersion <= fFormatVersion;
}

void AVersionRecord::Write(AStreamBase& stream) const
{
    stream.WriteShort(fFormatVersion);
    stream.WriteLong(fMajor);
    stream.WriteLong(fMinor);
    stream.WriteLong(fRelease);
    stream.WriteUShort(uint16_t(fBuild));
    stream.WriteString(fDisplayText);
    stream.WriteString(fTitleLine);
}

void AVersionRecord::Read(AStreamBase& stream)
{
    fFormatVersion = stream.ReadShort();
    fMajor = stream.ReadLong();
    fMinor = stream.ReadLong();
    fRelease = stream.ReadLong();
    fBuild = stream.ReadUShort();
    stream.ReadString(fDisplayText);
    stream.ReadString(fTitleLine);
}
