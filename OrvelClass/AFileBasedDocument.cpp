/*
 * Ties a document to an AFile that it owns, reading and writing the contents through an AStream.
 * Save prepares a separate target file object, and SaveToFile writes that to a temporary file
 * before moving it to the final name. Only then does the document's own file take over the target
 * and the change count return to zero. Failures pass through ERR frames, which clean up and fill
 * in the message details.
 */
#include "AFileBasedDocument.h"

#include "AFile.h"
#include "APendingError.h"
#include "AStream.h"
#include "ERR.h"
#include "FMGR.h"

namespace {

// Message numbers of a failed save.
constexpr uint16_t kSaveMessage = 3;
constexpr uint16_t kSaveAsMessage = 4;
constexpr uint16_t kSaveCopyMessage = 5;
constexpr uint16_t kFreeSpaceMessage = 7;

}  // namespace

AFileBasedDocument::~AFileBasedDocument()
{
    // The member is cleared first, so code that runs during the deletion finds no file here.
    AFile* old = file;
    file = nullptr;
    if (old)
        A_DELETE(old);
}

void AFileBasedDocument::Initialize(AApplication* app, AFile* given)
{
    SetApplication(app);
    if (!given)
        given = NewFile(0);
    // The document owns the file from here on, whether it was given or newly made.
    file = given;
}

AFile* AFileBasedDocument::NewFile(int16_t)
{
    AFile* made = A_NEW AFile;
    if (!made)
        APendingError::Raise(APendingError::kError, APendingError::kOutOfMemoryError, 2);
    return made;
}

void AFileBasedDocument::PrepareSave(AFile*, int16_t, bool&) {}

void AFileBasedDocument::ReadFrom(AFile* from, int32_t)
{
    AStream stream(from, AStream::kModeRead);
    Read(stream);
}

void AFileBasedDocument::WriteTo(AFile* to, bool)
{
    AStream stream(to, AStream::kModeWrite);
    Write(stream);
}

void AFileBasedDocument::Saved(const String& name)
{
    SetChangeCount(0);
    SetTitle(name);
}

bool AFileBasedDocument::UsesFile(AFile* other)
{
    return file && other && file->SameFileAs(other);
}

void AFileBasedDocument::Open(int32_t how)
{
    // The file layer has shown why the file cannot be opened; nothing is read.
    if (!file || !file->OpenForReading())
        APendingError::Raise(APendingError::kSilent, 0, 0);
    // The title only: the file keeps its full name for the next save.
    ADocument::SetTitle(file->GetShortName());
    ERR_FRAME(frame, "AFileBasedDocument") {
        ReadFrom(file, how);
    } ERR_ON_FAILURE(frame) {
        // A file that ends inside its contents or holds nonsense is shown as
        // damaged, as a bad head is, instead of failing unseen.
        if (APendingError::Kind() == APendingError::kSilent && APendingError::ErrorNumber() == 0
            && APendingError::MessageNumber() == 0) {
            APendingError::SetParameter(2, "Bad file format.");
            APendingError::Set(APendingError::kError, AStream::kBadFormatError, AStream::kBadFormatMessage);
        }
    }
    SetChangeCount(0);
}

void AFileBasedDocument::OpenAsCopy(AFile* newFile)
{
    // The contents must be read before SetFile, which closes and deletes the old file object. The
    // change count of 1 marks the copy as not yet saved.
    ReadFrom(file, 0);
    SetFile(newFile);
    SetChangeCount(1);
}

void AFileBasedDocument::Save(int16_t id)
{
    // No name is asked for only when the file exists and the command is kSave or
    // kSaveBeforeClosing. A first save of a new document therefore asks, and so does saving a
    // copy.
    bool ask = !file || !file->Exists() || (id != kSave && id != kSaveBeforeClosing);
    bool copy = id == kSaveACopy;
    if (!copy || GetCommitOnCopy())
        CommitLastCommand();
    AFile* target = nullptr;
    ERR_FRAME(frame, "AFileBasedDocument") {
        // Working on a second file object keeps the document's own file name unchanged if the save
        // is cancelled or fails.
        target = NewFile(id);
        if (ask) {
            if (!target->ChooseNameForSave("Save as:", GetTitle()))
                APendingError::RaiseCancel();
        } else {
            target->CopyFrom(file);
        }
        // PrepareSave receives copy by reference and may change it; the steps below use the new
        // value.
        PrepareSave(target, id, copy);
        SaveToFile(id, copy, !ask && !copy, target);
        // Saving a copy leaves the document's file name, title and change count as they were.
        if (!copy && file) {
            file->CopyFrom(target);
            Saved(file->GetName());
        }
        AFile* done = target;
        // Cleared before the deletion so that the failure branch cannot delete it a second time.
        target = nullptr;
        A_DELETE(done);
    } ERR_ON_FAILURE(frame) {
        if (target) {
            APendingError::SetParameter(3, target->GetName());
            A_DELETE(target);
        }
        // A more specific message set deeper down is kept; number 0 means none was chosen yet.
        if (APendingError::MessageNumber() == 0)
            APendingError::SetMessageNumber(copy ? kSaveCopyMessage : ask ? kSaveAsMessage : kSaveMessage);
    }
}

void AFileBasedDocument::SaveToFile(int16_t, bool copy, bool, AFile* to)
{
    // The target changes its name several times below, so the final name is remembered here.
    String old = to->GetName();
    String temporary;
    ERR_FRAME(frame, "AFileBasedDocument") {
        ERR_SetReportSilent(&frame);
        temporary = to->MakeTempName();
        if (temporary.Length() == 0) {
            APendingError::SetParameter(3, old);
            APendingError::Raise(APendingError::kError, kSaveError, 0);
        }
        to->SetName(temporary);
        // The file layer shows why it cannot be opened.
        if (!to->OpenForWriting())
            APendingError::Raise(APendingError::kSilent, 0, 0);
        WriteTo(to, copy);
        // A close that could not store the last bytes has shown why.
        if (!to->Close())
            APendingError::Raise(APendingError::kSilent, 0, 0);
        // Measured after the close, when the last bytes are in the file.
        int64_t size = to->GetSize();
        // The document's own file may be the one about to be replaced, so it is closed before the
        // move.
        if (!copy && file)
            file->Close();
        // The final name is put back for the space check, so that the error shows it and not the
        // temporary one.
        to->SetName(old);
        if (to->DiskFreeSpace() < size + kFreeSpaceMargin) {
            APendingError::SetParameter(3, to->GetName());
            APendingError::Raise(APendingError::kError, kSaveError, kFreeSpaceMessage);
        }
        // One atomic rename replaces the old file: there is no moment without
        // a complete document under its name.
        to->SetName(temporary);
        if (!to->MoveTo(old)) {
            APendingError::SetParameter(3, old);
            APendingError::Raise(APendingError::kError, kSaveError, 0);
        }
    } ERR_ON_FAILURE(frame) {
        // The move is the last step, so a failure before it leaves an existing file under the
        // final name as it was. Only the temporary file is removed.
        to->Close();
        if (temporary.Length() > 0 && FMGR_Exists(temporary.CStr()))
            FMGR_DeleteFile(temporary.CStr());
        to->SetName(old);
    }
}

void AFileBasedDocument::CloseFile()
{
    if (file)
        file->Close();
}

void AFileBasedDocument::SetFile(AFile* newFile)
{
    CloseFile();
    AFile* old = file;
    file = newFile;
    // Passing the current file again closes it but must not delete it.
    if (old && old != newFile)
        A_DELETE(old);
}

void AFileBasedDocument::PrepareRevert() {}

void AFileBasedDocument::SetTitle(const String& text)
{
    // With a file present, the text becomes the file's full name and the title shows only the
    // short form.
    if (!file) {
        ADocument::SetTitle(text);
        return;
    }
    file->SetName(text);
    ADocument::SetTitle(file->GetShortName());
}
