/*
 * Builds the running program's version record and decides whether a record read from a file is one
 * it can open. The constructor composes the display text from the program name and three version
 * numbers, and IsReadable later looks for that name at the start of the file's display text. Write
 * and Read must keep the same field order; they leave out the oldest readable version and the
 * program name, which a read therefore leaves unchanged.
 */
#include "AVersionRecord.h"

#include <cstdio>

#include "AStreamBase.h"

namespace {

String MakeDisplayText(const String& programName, int32_t major, int32_t minor, int32_t release)
{
    // The longest result takes 37 bytes: a space, three numbers of 11 characters, two points and
    // the terminator.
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

} // namespace

// The pointer has its address before dynamic initialisation, but the record behind it is usable
// only once its constructor has run.
AVersionRecord* gProgramVersionRecord = &gProgramRecord;

AVersionRecord::AVersionRecord() = default;

// The display text is made from the parameters, so it does not depend on the order of the members.
// The build number stays out of it: "Tessorand" with 2, 1 and 3 gives "Tessorand 2.1.3".
AVersionRecord::AVersionRecord(int32_t major, int32_t minor, int32_t release, int32_t build, const String& titleLine,
                               int16_t formatVersion, int16_t oldestReadableVersion, const String& programName)
    : major_(major),
      minor_(minor),
      release_(release),
      build_(build),
      titleLine_(titleLine),
      displayText_(MakeDisplayText(programName, major, minor, release)),
      formatVersion_(formatVersion),
      oldestReadableVersion_(oldestReadableVersion),
      programName_(programName)
{}

AVersionRecord::AVersionRecord(const AVersionRecord& other)
    : AObject(),
      major_(other.major_),
      minor_(other.minor_),
      release_(other.release_),
      build_(other.build_),
      titleLine_(other.titleLine_),
      displayText_(other.displayText_),
      formatVersion_(other.formatVersion_),
      oldestReadableVersion_(other.oldestReadableVersion_),
      programName_(other.programName_)
{}

AVersionRecord& AVersionRecord::operator=(const AVersionRecord& other)
{
    major_ = other.major_;
    minor_ = other.minor_;
    release_ = other.release_;
    build_ = other.build_;
    titleLine_ = other.titleLine_;
    displayText_ = other.displayText_;
    formatVersion_ = other.formatVersion_;
    oldestReadableVersion_ = other.oldestReadableVersion_;
    programName_ = other.programName_;
    return *this;
}

AVersionRecord::~AVersionRecord() = default;

bool AVersionRecord::IsReadable(const AVersionRecord& fileRecord) const
{
    const String& shown = fileRecord.displayText_;
    int32_t nameLength = programName_.Length();
    // This check keeps CharAt within the file's text in the loop below.
    if (nameLength > shown.Length()) {
        return false;
    }
    for (int32_t i = 0; i < nameLength; ++i) {
        if (programName_.CharAt(i) != shown.CharAt(i)) {
            return false;
        }
    }
    // Both bounds are inclusive and belong to this record: with 4 and 29, formats 4 to 29 pass and
    // 30 is refused.
    return fileRecord.formatVersion_ >= oldestReadableVersion_ && fileRecord.formatVersion_ <= formatVersion_;
}

void AVersionRecord::Write(AStreamBase& stream) const
{
    stream.WriteShort(formatVersion_);
    stream.WriteLong(major_);
    stream.WriteLong(minor_);
    stream.WriteLong(release_);
    // Only the low 16 bits of the build number are stored: 65539 comes back as 3.
    stream.WriteUShort(uint16_t(build_));
    stream.WriteString(displayText_);
    stream.WriteString(titleLine_);
}

void AVersionRecord::Read(AStreamBase& stream)
{
    formatVersion_ = stream.ReadShort();
    major_ = stream.ReadLong();
    minor_ = stream.ReadLong();
    release_ = stream.ReadLong();
    build_ = stream.ReadUShort();
    // Taken as stored, not composed again from the numbers, so IsReadable sees the name the file
    // carries.
    stream.ReadString(displayText_);
    stream.ReadString(titleLine_);
}
