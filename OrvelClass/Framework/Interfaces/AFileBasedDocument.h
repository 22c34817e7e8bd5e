#pragma once
// A document bound to a file object: opened by reading its persistence part
// through a stream, saved by writing it into a temporary file beside the
// old one, which the temporary file replaces in one atomic rename only once
// the write succeeded, its bytes are on the disk and the drive has room. A
// failed save leaves the old file, the document's name, title, file and
// change count untouched and leaves no temporary file behind.

#include <cstdint>

#include "ADocument.h"
#include "CommandNumbers.h"

class AFile;

class AFileBasedDocument : public ADocument {
public:
    // The save command ids, by the names Save takes them under.
    enum : int16_t {
        kSave = kCmdSave,
        kSaveAs = kCmdSaveAs,
        kSaveBeforeClosing = kCmdSaveBeforeClosing,
        kSaveACopy = kCmdSaveACopy,
    };
    // Free space a save needs beyond the size of what it wrote.
    static constexpr int64_t kFreeSpaceMargin = 2000;
    // Error number of a save that found too little free space or could not
    // replace the old file.
    static constexpr int16_t kSaveError = -999;

    AFileBasedDocument() = default;
    ~AFileBasedDocument() override;

    // Joins the application; without a file one is made with NewFile (0).
    virtual void Initialize(AApplication* application, AFile* file);
    virtual AFile* NewFile(int16_t id);
    // May change the copy flag.
    virtual void PrepareSave(AFile* file, int16_t id, bool& copy);
    virtual void ReadFrom(AFile* file, int32_t id);
    virtual void WriteTo(AFile* file, bool copy);
    virtual void Saved(const String& name);
    virtual void SaveToFile(int16_t id, bool copy, bool sameName, AFile* file);
    virtual void CloseFile();
    // Closes and deletes the old file object and keeps the new one.
    virtual void SetFile(AFile* file);

    bool UsesFile(AFile* file) override;
    // Opens the file for reading and reads the document; a file that cannot
    // be opened or read fails the open.
    void Open(int32_t how) override;
    // Reads the document's own file as Open does, then takes the new file
    // object and counts as modified.
    void OpenAsCopy(AFile* file) override;
    void Save(int16_t id) override;
    void PrepareRevert() override;
    void SetTitle(const String& title) override;

    AFile* GetFile() const { return file; }

private:
    void OpenOwnFile();
    // Reads the open file; a damaged one fails as a bad format.
    void ReadOwnFile(int32_t how);

    AFile* file = nullptr;
};
