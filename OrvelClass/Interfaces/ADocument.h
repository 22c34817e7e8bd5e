#pragma once
// Base of everything the user opens and saves: a command handler with a
// title, tied to the application, that leaves the application's list when it
// is deleted. This is the part of the document that the application drives;
// windows, the change count, the save question and the document commands
// build on it.

#include <cstdint>

#include "ACommandHandler.h"
#include "String.h"

class AApplication;
class AFile;
class AWindow;

class ADocument : public ACommandHandler {
public:
    ADocument() = default;
    // Leaves the application's list (the last one leaving quits).
    ~ADocument() override;

    // Stores the application and joins its document list.
    virtual void SetApplication(AApplication* application);
    virtual bool UsesFile(AFile* file);
    virtual void MakeWindows(bool forPrinting);
    virtual void ShowWindowsUnless(bool flag);
    virtual void ShowFirstWindow();
    virtual void Open(int32_t how);
    virtual void OpenAsCopy(AFile* file);
    virtual void ShowWindows();
    // "untitled" the first time in the run, then "untitled1", "untitled2" ...
    virtual void MakeUntitledTitle(String* title);
    // Announces aspect 11 (closing), so the kept command commits.
    virtual void Close(AWindow* window, int32_t how);
    virtual void CloseAndDelete(AWindow* window, int32_t how);
    virtual String GetTitle();
    virtual void SetTitle(const String& title);

    AApplication* GetApplication() const { return application; }

private:
    String title;
    AApplication* application = nullptr;
};
