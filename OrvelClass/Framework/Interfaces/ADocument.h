#pragma once
// Base of everything the user opens and saves: a command handler (one level
// of undo) with a title and windows, tied to the application. It counts the
// changes announced to it to know whether it is modified, asks the save
// question before closing or quitting, handles the document-level menu
// commands and keeps a table of named values (the widgets its windows
// register). Files are added by AFileBasedDocument.

#include <cstdint>

#include "ACommandHandler.h"
#include "AStreamable.h"
#include "Map.h"
#include "String.h"
#include "YBlock.h"

class AApplication;
class AFile;
class AWindow;

class ADocument : public ACommandHandler, public AStreamable {
public:
    // Answers of AskSave.
    enum : int32_t { kDontSave = 1, kSave = 2, kCancel = 3 };

    ADocument() = default;
    // Leaves the application's list (the last one leaving quits), then
    // deletes the windows it still holds.
    ~ADocument() override;
    ADocument(const ADocument&) = delete;
    ADocument& operator=(const ADocument&) = delete;

    // Stores the application and joins its document list.
    virtual void SetApplication(AApplication* application);
    virtual bool UsesFile(AFile* file);
    virtual void MakeWindows(bool forPrinting);
    virtual void ShowWindowsUnless(bool flag);
    virtual void ShowFirstWindow();
    // 1 when not modified (no question), else the question's answer:
    // kDontSave, kSave or kCancel.
    virtual int32_t AskSave();
    virtual void Open(int32_t how);
    virtual void OpenAsCopy(AFile* file);
    // Shows every window, the last first.
    virtual void ShowWindows();
    // "untitled" the first time in the run, then "untitled1", "untitled2" ...
    virtual void MakeUntitledTitle(String* title);
    virtual int32_t Print();
    virtual int32_t GetChangeCount();
    // 0 also clears the selection-changed flag.
    virtual void SetChangeCount(int32_t count);
    virtual void Save(int16_t id);
    // Asks the save question when modified (Cancel raises a cancel before
    // anything changes), lets the kept command commit, saves or discards,
    // and closes every window.
    virtual void Close(AWindow* window, int32_t how);
    virtual void CloseAndDelete(AWindow* window, int32_t how);
    virtual void PrepareRevert();
    virtual void DiscardChanges();
    virtual void Reload();
    virtual String GetTitle();
    virtual void SetTitle(const String& title);
    // A key no widget of a window took: Ctrl-"-" redraws every window of the
    // document and answers true; any other key answers false.
    virtual bool HandleKey(char character, int32_t keyCode, int32_t modifiers);
    virtual void AddWindow(AWindow* window);
    // The toolkit or the user asks to close a window of this document: with
    // other windows left only that one closes, otherwise the document.
    virtual void WindowClosing(AWindow* window, int32_t how);
    virtual void RemoveWindow(AWindow* window);
    virtual void SetNamedValue(const String& name, intptr_t value);
    // 0 for a name never set.
    virtual intptr_t GetNamedValue(const String& name);
    virtual void SetPageFrameShown(bool shown);
    virtual bool IsPageFrameShown();
    virtual void Redraw();

    // Aspect 15 marks a selection change, 100 takes one change back, any
    // other adds one (a negative count becoming 1).
    void Changed(int32_t aspect, intptr_t value) override;
    void DoCommand(int16_t id) override;
    void UpdateMenus() override;

    AApplication* GetApplication() const { return application; }
    int32_t CountWindows() const { return windows.Count(); }
    AWindow* WindowAt(int32_t i) const { return windows.Item(i); }
    bool HoldsWindow(AWindow* window) const { return windows.Find(window) >= 0; }
    bool IsSelectionChanged() const { return selectionChanged != 0; }
    bool GetCommitOnCopy() const { return commitOnCopy != 0; }
    // Lets Save a Copy commit the last command first.
    void SetCommitOnCopy(bool on) { commitOnCopy = on ? 1 : 0; }

private:
    String title;
    int32_t commitOnCopy = 0;
    AApplication* application = nullptr;
    YBlock<AWindow*> windows; // in creation order
    int32_t changeCount = 0;
    int32_t selectionChanged = 0;
    Map<String, intptr_t> namedValues;
    int32_t pageFrameShown = 0;
};
