#pragma once

#include <cstdint>

#include "AObject.h"
#include "String.h"

class AStreamBase;

// Which program wrote a document file, its version and the file-format version: the
// head of every document file.
class AVersionRecord : public AObject {
public:
    AVersionRecord();
    AVersionRecord(int32_t major, int32_t minor, int32_t release, int32_t build, const String& titleLine,
                   int16_t formatVersion, int16_t oldestReadableVersion, const String& programName);
    AVersionRecord(const AVersionRecord& other);
    AVersionRecord& operator=(const AVersionRecord& other);
    ~AVersionRecord() override;

    // Asked of this program's record: whether a file that carries `fileRecord` can be read.
    bool IsReadable(const AVersionRecord& fileRecord) const;

    void Write(AStreamBase& stream) const;
    void Read(AStreamBase& stream);

    int16_t GetFormatVersion() const { return fFormatVersion; }
    int16_t GetOldestReadableVersion() const { return fOldestReadableVersion; }
    int32_t GetMajor() const { return fMajor; }
    int32_t GetMinor() const { return fMinor; }
    int32_t GetRelease() const { return fRelease; }
    int32_t GetBuild() const { return fBuild; }
    const String& GetTitleLine() const { return fTitleLine; }
    const String& GetDisplayText() const { return fDisplayText; }
    const String& GetProgramName() const { return fProgramName; }

private:
    int32_t fMajor = 0;
    int32_t fMinor = 0;
    int32_t fRelease = 0;
    int32_t fBuild = 0;
    String fTitleLine;
    String fDisplayText;
    int16_t fFormatVersion = 0;
    int16_t fOldestReadableVersion = 0;
    String fProgramName;
};

// This program's own record: the one written at the head of every file it saves.
extern AVersionRecord* gProgramVersionRecord;
