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

    int16_t GetFormatVersion() const { return formatVersion_; }
    int16_t GetOldestReadableVersion() const { return oldestReadableVersion_; }
    int32_t GetMajor() const { return major_; }
    int32_t GetMinor() const { return minor_; }
    int32_t GetRelease() const { return release_; }
    int32_t GetBuild() const { return build_; }
    const String& GetTitleLine() const { return titleLine_; }
    const String& GetDisplayText() const { return displayText_; }
    const String& GetProgramName() const { return programName_; }

private:
    int32_t major_ = 0;
    int32_t minor_ = 0;
    int32_t release_ = 0;
    int32_t build_ = 0;
    String titleLine_;
    String displayText_;
    int16_t formatVersion_ = 0;
    int16_t oldestReadableVersion_ = 0;
    String programName_;
};

// This program's own record: the one written at the head of every file it saves.
extern AVersionRecord* gProgramVersionRecord;
