#pragma once

#include <vector>
// The one application object: the posted-command ring and the main loop that
// alternates between toolkit events and posted commands, the list of open
// documents, the application's own commands (display look, New, Open, Quit),
// the menu-enabling pass and the Undo label, and the report of a failed
// command. Everything reaches it through the current application.

#include <cstdint>

#include "ACommandHandler.h"
#include "ARingBuffer.h"
#include "AScreenPoint.h"
#include "AScreenPoint16.h"
#include "String.h"
#include "YBlock.h"

class ACommand;
class ACommandMessage;
class ADocument;
class AFile;
class AMenuBarManager;
class ATrackable;
class AWindow;

class AApplication : public ACommandHandler {
public:
    AApplication();
    ~AApplication() override;
    AApplication(const AApplication&) = delete;
    AApplication& operator=(const AApplication&) = delete;

    static AApplication* Current();
    static void SetCurrent(AApplication* application);

    // Commands posted while this many are pending make the ring grow.
    static constexpr int32_t kPostedCommands = 1000;

    virtual void LoadResources(const String& libraryName, const String& fileName);
    virtual void Run();
    virtual void EventLoop();
    virtual void StopRunning();
    // 1 on success, 0 after a failure.
    virtual int32_t RunCommand(ACommandMessage* message);
    virtual int32_t RunNextPostedCommand();
    virtual ACommandMessage* PopPostedCommand();
    virtual void CommandFinished(ACommandMessage* message);
    // The mouse-tracking loop (ATrackingLoop): the command that performs the
    // edit, or null.
    virtual ACommand* TrackMouse(const AScreenPoint& press, const AScreenPoint16& hysteresis, ATrackable* tracker);
    virtual void ShowAbout();
    virtual void IdleUpdateMenus();
    virtual void SetUndoLabel(bool done, int16_t id, const String& name);
    virtual void CloseAll();
    virtual void Beep();
    virtual void ReportError(int32_t kind, int16_t errorNumber, uint16_t messageNumber);
    virtual ADocument* FindDocument(AFile* file);
    virtual bool ChooseFileToOpen(int16_t id, AFile** file);
    virtual int16_t DocumentKind(int16_t id, AFile* file);
    virtual ADocument* CreateDocument(int16_t kind, AFile* file);
    virtual AFile* NewFile(int16_t id);
    virtual void NewDocument(int16_t id);
    virtual void OpenDocument(int16_t id, AFile* file);
    virtual void AddDocument(ADocument* document);
    virtual void RemoveDocument(ADocument* document);
    virtual bool IsQuitting();
    virtual void SetQuitting(bool quitting);
    virtual AWindow* GetActiveWindow();
    virtual String GetName();
    virtual void SetName(const String& name);

    void HandleCommandMessage(int16_t number, intptr_t data, ACommandMessage* message) override;
    void ExecuteCommandMessage(int16_t number, intptr_t data, ACommandMessage* message) override;
    void PostCommand(ACommandMessage* message) override;
    void DoCommand(int16_t id) override;
    void UpdateMenus() override;

    // One turn of the main loop: the oldest posted command, or when none is
    // queued the idle step and one toolkit event. When the back end has no
    // input and none will come, the loop ends as Quit does.
    void Turn();
    // A turn whose failure is reported and ended there.
    void GuardedTurn();
    // The quit sequence of Quit and of the close of the last document.
    void Quit();
    // Wait cursor on the active window while a command executes.
    void UseWaitCursor();
    // A start-up Open ended; when none of them opened a document, New is
    // posted so the program never starts without one.
    void StartupOpenEnded(bool opened);

    AMenuBarManager* GetMenuBarManager() { return menuBarManager; }
    int32_t CountDocuments() const { return documents.Count(); }
    ADocument* DocumentAt(int32_t i) const { return documents.Item(i); }
    int32_t PendingCommands() const { return posted.Count(); }
    int32_t NestingDepth() const { return nesting; }
    const String& GetUndoLabel() const { return undoLabel; }

    // The open documents' windows in the order the Window menu lists them (the oldest document first).
    std::vector<AWindow*> DocumentWindows() const;

private:
    // "The document \"@3\" could not be opened. @2"
    static constexpr uint16_t kOpenFailedMessage = 6;

    // The document behind the active window, or null.
    ACommandHandler* ActiveWindowOwner();
    void ReportMissingStartupFile(const char* name);
    // The Window menu ends with a separator and an item per document window, the front one checked.
    void UpdateWindowList();

    int32_t labelDone = 0;
    int16_t labelId = 0;
    String undoLabel;
    String name;
    YBlock<ADocument*> documents; // not owned; the newest first
    ARingBuffer posted;
    int32_t running = 0;
    int32_t nesting = 0;
    String libraryName;
    String resourceFileName;
    AMenuBarManager* menuBarManager = nullptr;
    int32_t startupOpens = 0;
    bool startupOpened = false;
    // While a partly built document is dropped, its removal must not quit.
    bool droppingDocument = false;
    bool inputEnded = false;
};
