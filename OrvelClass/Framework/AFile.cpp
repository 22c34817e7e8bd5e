/*
 * Wraps a toolkit file handle with naming, opening, reading, writing and replacing, and shows most
 * failures to the user itself. The handle lives as long as the object; flags beside it record
 * whether the file is open, is known to exist, or has had a failed write. After a failed write
 * further writes are refused without another alert, and Close reports the failure in its result. A
 * temporary name from MakeTempName belongs to the object, which deletes that file unless
 * OpenForWriting has taken it over.
 */
#include "AFile.h"

#include <cstring>
#include <iterator>
#include <limits>

#include "ALRTW.h"
#include "EVENT.h"
#include "FMGR.h"
#include "FNAME.h"
#include "GMemory.h"
#include "SYS.h"

namespace {

std::string Std(const String& text)
{
    return std::string(text.Data(), size_t(text.Length()));
}

String FromStd(const std::string& text)
{
    return String(text.data(), int32_t(text.size()));
}

void InfoAlert(const std::string& text)
{
    ALRTW_Process(ALRTW_DefInfoAlrtW(), text);
}

bool WarningAlert(const std::string& text)
{
    return ALRTW_Process(ALRTW_DefWarningAlrtW(), text) == ALRTW_ANSWER_OK;
}

void ShowFileError(FILE_Obj handle)
{
    int32_t error = FILE_GetError(handle);
    InfoAlert("Error " + std::to_string(error) + ": " + AFile::ErrorText(error));
}

} // namespace

AFile::AFile() : fHandle(FILE_New()) {}

AFile::~AFile()
{
    // A temporary file that was never opened for writing is removed with the object.
    if (!fTemporaryName.empty()) {
        FMGR_DeleteFile(fTemporaryName);
    }
    FILE_Dispose(fHandle);
}

const char* AFile::ErrorText(int32_t error)
{
    static const char* const kTexts[] = {
        "no error",
        "file name could not converted to the target syntax",
        "file could not be found",
        "file of this type can not be opened",
        "file access denies opening in specified I/O mode",
        "the syntax of the file name is incorrect",
        "no space available to create or extend a file",
        "the file name is not the name of a directory",
        "the error is operating system specific",
    };
    // A number outside the table gives an empty text, so the alert then shows the number alone.
    return error >= 0 && error < int32_t(std::size(kTexts)) ? kTexts[error] : "";
}

// Turns blanks and all dots but the last into underscores: "my.new file.txt" becomes
// "my_new_file.txt". A leading dot goes even if it is the only one, so ".profile" becomes
// "_profile".
String AFile::MakeValidDefaultName(const String& name)
{
    std::string valid = Std(name);
    size_t lastDot = valid.rfind('.');
    for (size_t i = 0; i < valid.size(); ++i) {
        if (valid[i] == ' ' || (valid[i] == '.' && (i != lastDot || i == 0))) {
            valid[i] = '_';
        }
    }
    return FromStd(valid);
}

bool AFile::ChooseNameForSave(const String& prompt, const String& defaultName)
{
    std::string valid = FNAME_MakeValidIn(Std(MakeValidDefaultName(defaultName)), FNAME_GetCurSyntax());
    fSearchPattern.mode = FILEW_MODE_SAVE;
    EVENT_Update();
    std::string name = FILEW_GetFileName(Std(prompt), 0, valid, &fSearchPattern);
    // Cancelling leaves the present name as it was, while ChooseNameForOpen clears it.
    if (name.empty()) {
        return false;
    }
    // Only the file part counts: a dot in a folder's name is no extension.
    std::string filePart;
    FNAME_SplitFile(name, nullptr, &filePart);
    if (!fDefaultExtension.IsEmpty() && filePart.find('.') == std::string::npos) {
        name += "." + Std(fDefaultExtension);
    }
    // Asked only once the extension is on, so that the question concerns the name really used.
    if (FMGR_Exists(name) && !WarningAlert("File already exists.  Do you want to replace it?")) {
        return false;
    }
    SetName(FromStd(name));
    return true;
}

bool AFile::ChooseNameForOpen(const String& prompt)
{
    fSearchPattern.mode = FILEW_MODE_OPEN;
    EVENT_Update();
    std::string name = FILEW_GetFileName(Std(prompt), 0, std::string(), &fSearchPattern);
    if (name.empty()) {
        SetName(String());
        return false;
    }
    SetName(FromStd(name));
    return true;
}

FILE_CreateInfo AFile::CreateInfo() const
{
    FILE_CreateInfo info{436, {}, {}};
    std::memcpy(info.creator, fCreator, 4);
    std::memcpy(info.type, fType, 4);
    return info;
}

bool AFile::OpenForWriting()
{
    FILE_CreateInfo info = CreateInfo();
    bool opened;
    if (!fTemporaryName.empty() && FILE_GetSpecName(fHandle) == fTemporaryName) {
        // Our own placeholder: made anew exclusively, so that nothing put in its place
        // since (a link, another file) is ever written through.
        FMGR_DeleteFile(fTemporaryName);
        // Forgetting the name hands the file over: the destructor will no longer delete it.
        fTemporaryName.clear();
        opened = FILE_TryCreateOpen(fHandle, &info, FILE_CREATE_EXCLUSIVE);
    } else if (FILE_Find(fHandle)) {
        opened = FILE_TryOpen(fHandle, FILE_MODE_WRITE, 0);
    } else {
        opened = FILE_TryCreateOpen(fHandle, &info, 0);
    }
    if (!opened) {
        ShowFileError(fHandle);
        return false;
    }
    fExists = 1;
    fOpen = 1;
    fWriteFailed = false;
    return true;
}

// Writes new contents through the callback and lets the toolkit swap them in; the write counts as
// good only if no WriteBytes call failed. The step reached is returned, so the caller can tell a
// refusal by admit from other failures.
int32_t AFile::Replace(const std::function<void()>& write, const std::function<bool(int64_t)>& admit)
{
    Close();
    FILE_CreateInfo info = CreateInfo();
    fWriteFailed = false;
    int32_t step = FILE_ReplaceAtomically(
        fHandle, &info,
        [&] {
            write();
            return !fWriteFailed;
        },
        admit);
    bool shown = fWriteFailed;
    fWriteFailed = false;
    if (step == FILE_REPLACE_DONE) {
        // A refused or failed swap is left for the caller to report, and a failed write has
        // already had its alert; any other failure is shown here.
        fExists = 1;
    } else if (step != FILE_REPLACE_REFUSED && step != FILE_REPLACE_RENAME && !shown) {
        ShowFileError(fHandle);
    }
    return step;
}

bool AFile::OpenForReading()
{
    if (!FILE_TryOpen(fHandle, FILE_MODE_READ, 0)) {
        InfoAlert("Unknown error while openning file");
        return false;
    }
    fExists = 1;
    fOpen = 1;
    return true;
}

// Closing a file that is not open succeeds. Otherwise the result covers everything written since
// opening: an earlier failed write makes it false even if the close itself works.
bool AFile::Close()
{
    if (!fOpen) {
        return true;
    }
    fOpen = 0;
    bool closed = FILE_Close(fHandle);
    if (!closed && !fWriteFailed) {
        // The last buffered bytes did not reach the file.
        ShowFileError(fHandle);
    }
    closed = closed && !fWriteFailed;
    fWriteFailed = false;
    return closed;
}

bool AFile::WriteBytes(const void* buffer, int32_t count)
{
    if (count <= 0) {
        return true;
    }
    if (fWriteFailed) {
        return false; // shown once already
    }
    // A short write is a failure; the flag then stops later calls until the file is closed or
    // opened for writing again.
    if (FILE_WriteNBytes(fHandle, buffer, count) != count) {
        fWriteFailed = true;
        ShowFileError(fHandle);
        return false;
    }
    return true;
}

bool AFile::ReadBytes(void* buffer, int32_t count)
{
    if (count < 0) {
        return false;
    }
    // Fewer bytes than asked for, as at the end of the file, count as a failure.
    return count == 0 || FILE_ReadNBytes(fHandle, buffer, count) == count;
}

// Compares names, not contents, and a file not yet known to exist matches nothing.
bool AFile::SameFileAs(const AFile* other) const
{
    return fExists && HasSameName(other);
}

bool AFile::HasSameName(const AFile* other) const
{
    return other != nullptr && GetName() == other->GetName();
}

String AFile::GetName() const
{
    // An open file answers with the name the toolkit really opened, a closed one with the name it
    // was given.
    return FromStd(fOpen ? FILE_GetRealName(fHandle) : FILE_GetSpecName(fHandle));
}

String AFile::GetShortName() const
{
    std::string file;
    FNAME_SplitFile(Std(GetName()), nullptr, &file);
    if (file.size() > 255) {
        file.resize(255);
    }
    return FromStd(file);
}

bool AFile::Exists() const
{
    return fExists != 0;
}

// Takes over the name and whether the file exists; extension, type, creator and temporary name
// stay as they are.
void AFile::CopyFrom(const AFile* other)
{
    fOpen = 0;
    SetName(other->GetName());
    fExists = other->fExists;
}

int64_t AFile::DiskFreeSpace() const
{
    uint64_t bytes = 0;
    if (!SYS_QueryDiskFree(Std(GetName()), &bytes)) {
        return kUnknownFreeSpace;
    }
    // The unsigned count is capped so that a huge value cannot turn negative.
    return bytes > uint64_t(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max() : int64_t(bytes);
}

void AFile::SetName(const String& name)
{
    FILE_SetSpecName(fHandle, Std(name));
}

bool AFile::OpensAsCopy() const
{
    return false;
}

// Keeps one temporary file at a time, deleting the previous one first, and returns an empty name
// on failure. The object's own name is unchanged: the caller must pass the result to SetName
// before OpenForWriting treats it as the placeholder.
String AFile::MakeTempName()
{
    if (!fTemporaryName.empty()) {
        FMGR_DeleteFile(fTemporaryName);
        fTemporaryName.clear();
    }
    std::string name = Std(GetName());
    if (!FNAME_MakeTmpFileName("Orvel", name)) {
        return String();
    }
    fTemporaryName = name;
    return FromStd(name);
}

bool AFile::Delete()
{
    if (!fExists) {
        return false;
    }
    Close();
    return FMGR_DeleteFile(Std(GetName()));
}

bool AFile::MoveTo(const String& newName)
{
    // Closed before the rename; if that fails, the old name stays but the file remains closed.
    Close();
    if (FMGR_Rename(Std(GetName()), Std(newName)) != FILE_ERR_NONE) {
        return false;
    }
    SetName(newName);
    fExists = 1;
    return true;
}

int64_t AFile::GetSize() const
{
    FMGR_NodeInfo info;
    // Zero stands for an empty file and also for one that cannot be queried.
    return FMGR_QueryNodeInfo(Std(GetName()), &info) ? info.size : 0;
}

// Exactly four bytes are read from each pointer; no terminator is needed.
void AFile::SetTypeAndCreator(const char* creator, const char* type)
{
    std::memcpy(fCreator, creator, 4);
    std::memcpy(fType, type, 4);
}

String AFile::GetDefaultExtension() const
{
    return fDefaultExtension;
}

void AFile::SetDefaultExtension(const String& extension)
{
    fDefaultExtension = extension;
}

int64_t AFile::Tell() const
{
    return FILE_CurBinaryOffset(fHandle);
}

bool AFile::Seek(int64_t offset)
{
    return FILE_SeekBinaryTo(fHandle, offset);
}
