#include "AFileBasedDocument.h"

#include "AFile.h"
#include "APendingError.h"
#include "AStream.h"
#include "ERR.h"
#include "FILE.h"

namespace {

// Message numbers of a failed save.
constexpr uint16_t kSaveMessage = 3;
constexpr uint16_t kSaveAsMessage = 4;
constexpr uint16_t kSaveCopyMessage = 5;
constexpr uint16_t kFreeSpaceMessage = 7;

} // namespace

AFileBasedDocument::~AFileBasedDocument()
{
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
    stream.Flush();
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
    OpenOwnFile();
    // The title only: the file keeps its full name for the next save.
    ADocument::SetTitle(file->GetShortName());
    ReadOwnFile(how);
    SetChangeCount(0);
}

void AFileBasedDocument::OpenAsCopy(AFile* newFile)
{
    OpenOwnFile();
    ReadOwnFile(0);
    SetFile(newFile);
    SetChangeCount(1);
}

void AFileBasedDocument::OpenOwnFile()
{
    // The file layer has shown why the file cannot be opened; nothing is read.
    if (!file || !file->OpenForReading())
        APendingError::Raise(APendingError::kSilent, 0, 0);
}

void AFileBasedDocument::ReadOwnFile(int32_t how)
{
    ERR_FRAME(frame, "AFileBasedDocument") {
        ReadFrom(file, how);
    }
    ERR_ON_FAILURE(frame) {
        // A file that ends inside its contents or holds nonsense is shown as
        // damaged, as a bad head is, instead of failing unseen.
        if (APendingError::Kind() == APendingError::kSilent && APendingError::ErrorNumber() == 0 &&
            APendingError::MessageNumber() == 0) {
            APendingError::SetParameter(2, "Bad file format.");
            APendingError::Set(APendingError::kError, AStream::kBadFormatError, AStream::kBadFormatMessage);
        }
    }
}

void AFileBasedDocument::Save(int16_t id)
{
    bool ask = !file || !file->Exists() || (id != kSave && id != kSaveBeforeClosing);
    bool copy = id == kSaveACopy;
    if (!copy || GetCommitOnCopy())
        CommitLastCommand();
    AFile* target = nullptr;
    ERR_FRAME(frame, "AFileBasedDocument") {
        target = NewFile(id);
        if (ask) {
            if (!target->ChooseNameForSave("Save as:", GetTitle()))
                APendingError::RaiseCancel();
        } else {
            target->CopyFrom(file);
        }
        PrepareSave(target, id, copy);
        SaveToFile(id, copy, !ask && !copy, target);
        if (!copy && file) {
            file->CopyFrom(target);
            Saved(file->GetName());
        }
        AFile* done = target;
        target = nullptr;
        A_DELETE(done);
    }
    ERR_ON_FAILURE(frame) {
        if (target) {
            APendingError::SetParameter(3, target->GetName());
            A_DELETE(target);
        }
        if (APendingError::MessageNumber() == 0)
            APendingError::SetMessageNumber(copy ? kSaveCopyMessage : ask ? kSaveAsMessage : kSaveMessage);
    }
}

void AFileBasedDocument::SaveToFile(int16_t, bool copy, bool, AFile* to)
{
    ERR_FRAME(frame, "AFileBasedDocument") {
        ERR_SetReportSilent(&frame);
        // The old file keeps its name until the new one is complete on the
        // disk and the drive has room: one rename then puts it in its place.
        int32_t step = to->Replace([&] { WriteTo(to, copy); },
                                   [&](int64_t size) {
                                       if (!copy && file)
                                           file->Close();
                                       return to->DiskFreeSpace() >= size + kFreeSpaceMargin;
                                   });
        if (step == FILE_REPLACE_REFUSED) {
            APendingError::SetParameter(3, to->GetName());
            APendingError::Raise(APendingError::kError, kSaveError, kFreeSpaceMessage);
        }
        if (step == FILE_REPLACE_RENAME) {
            APendingError::SetParameter(3, to->GetName());
            APendingError::Raise(APendingError::kError, kSaveError, 0);
        }
        // The file layer has shown why the file could not be written.
        if (step != FILE_REPLACE_DONE)
            APendingError::Raise(APendingError::kSilent, 0, 0);
    }
    ERR_ON_FAILURE(frame) {
        // Passed on: Save names the message.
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
    if (old && old != newFile)
        A_DELETE(old);
}

void AFileBasedDocument::PrepareRevert() {}

void AFileBasedDocument::SetTitle(const String& text)
{
    if (!file) {
        ADocument::SetTitle(text);
        return;
    }
    file->SetName(text);
    ADocument::SetTitle(file->GetShortName());
}
