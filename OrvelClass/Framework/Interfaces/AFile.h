#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "AByteChannel.h"
#include "AHandler.h"
#include "FILEW.h"
#include "FILE.h"
#include "String.h"

// The program's file object: a name, a toolkit file handle, the creator and type codes
// given to files it creates, and the file chooser's filters and default extension.
// Opening failures are shown at once with an alert and answered with false.
class AFile : public AHandler, public AByteChannel {
public:
    AFile();
    ~AFile() override;
    AFile(const AFile&) = delete;
    AFile& operator=(const AFile&) = delete;

    // Asks for a name to save under (with the overwrite question); true when one was
    // chosen and accepted.
    virtual bool ChooseNameForSave(const String& prompt, const String& defaultName);
    virtual bool OpenForWriting();
    virtual bool ChooseNameForOpen(const String& prompt);
    virtual bool OpenForReading();
    // False when written bytes could not be stored (shown with an alert once).
    virtual bool Close();
    // False (after an alert) when not every byte was taken.
    bool WriteBytes(const void* buffer, int32_t count) override;
    // True when exactly count bytes were read.
    bool ReadBytes(void* buffer, int32_t count) override;
    virtual bool SameFileAs(const AFile* other) const;
    virtual bool HasSameName(const AFile* other) const;
    virtual String GetName() const;
    virtual String GetShortName() const;
    // Known to exist (opened, moved or copied from another file object); no query.
    virtual bool Exists() const;
    virtual void CopyFrom(const AFile* other);
    // Free bytes of the file's drive; 2147483647 when that cannot be asked.
    virtual int64_t DiskFreeSpace() const;
    virtual void SetName(const String& name);
    virtual bool OpensAsCopy() const;
    // A new temporary file beside this file (created exclusively), and its name.
    virtual String MakeTempName();
    virtual bool Delete();
    // Renames the file to newName in one step, replacing a file of that name; on
    // failure the file keeps its name and false is answered.
    virtual bool MoveTo(const String& newName);
    int64_t GetSize() const override;
    // Four-character codes.
    virtual void SetTypeAndCreator(const char* creator, const char* type);
    virtual String GetDefaultExtension() const;
    virtual void SetDefaultExtension(const String& extension);
    int64_t Tell() const override;
    virtual bool Seek(int64_t offset);

    // Writes the file anew and puts it in place of the old one in one atomic
    // step (FILE_ReplaceAtomically): write fills a new temporary file through
    // this object, which keeps its name throughout; admit is given the size
    // written and may refuse before the old file is replaced. Answers the
    // FILE_REPLACE_ step that stopped it: a file that could not be created,
    // written or stored has been shown with an alert; a refusal or a failed
    // rename has not. Once replaced, the file is known to exist.
    int32_t Replace(const std::function<void()>& write, const std::function<bool(int64_t size)>& admit);

    // Texts of the toolkit's file error codes.
    static const char* ErrorText(int32_t error);
    // The default name made valid: blanks and every dot but the last become "_"; a
    // last dot that is the first character becomes "_" too.
    static String MakeValidDefaultName(const String& name);

    static constexpr int64_t kUnknownFreeSpace = 2147483647;

protected:
    // The chooser's filters, set by the file kinds with FILEW_SearchPatternAddFilter.
    FILEW_SearchPattern* SearchPattern() { return &fSearchPattern; }

private:
    FILE_CreateInfo CreateInfo() const;

    int32_t fOpen = 0;
    int32_t fExists = 0;
    FILE_Obj fHandle;
    char fCreator[4] = {'?', '?', '?', '?'};
    char fType[4] = {'T', 'E', 'X', 'T'};
    FILEW_SearchPattern fSearchPattern; // with the chooser's mode: save while a name to save is asked
    String fDefaultExtension;
    bool fWriteFailed = false;  // shown to the user; Close answers false
    std::string fTemporaryName; // the placeholder MakeTempName created, until it is opened
};
