/*
 * Runs the program's main loop and keeps its open documents, menus and queue of posted commands.
 * Each turn runs one posted command, or lets the toolkit handle an event when the queue is empty;
 * DoCommand turns command numbers into commands posted for a later turn. LoadResources must come
 * before Run, since it sizes the queue. RunCommand turns a failed command into a result of 0, and
 * Turn then reports what APendingError holds. Quitting clears running, and a refused close sets it
 * again.
 */
#include "AApplication.h"

#include "ACommand.h"
#include "ACommandMessage.h"
#include "ADocument.h"
#include "AFile.h"
#include "ALastDocumentClosedCommand.h"
#include "Alerts.h"
#include "ALRTW.h"
#include "AMenuBarManager.h"
#include "AMessagePool.h"
#include "ANewDocumentCommand.h"
#include "AOpenDocumentCommand.h"
#include "APendingError.h"
#include "AQuitCommand.h"
#include "ARGS.h"
#include "ATrackingLoop.h"
#include "AWindow.h"
#include "CommandNumbers.h"
#include "DSPLY.h"
#include "ERR.h"
#include "EVENT.h"
#include "FMGR.h"
#include "MBAR.h"
#include "MENU.h"
#include "RLIB.h"
#include "WGT.h"
#include "WIN.h"

#include <algorithm>
#include <vector>

namespace {

// Callbacks find the application here; the destructor clears it so that none reaches a deleted
// one.
AApplication* gCurrentApplication = nullptr;

void AboutProc(intptr_t)
{
    // A toolkit callback: no failure may leave it.
    ERR_FRAME(frame, "AApplication") {
        if (AApplication* application = AApplication::Current())
            application->ShowAbout();
    }
    ERR_ON_FAILURE(frame) {
        ERR_Recover(&frame);
    }
}

} // namespace

AApplication::AApplication() : name("Appl")
{
    menuBarManager = A_NEW AMenuBarManager();
}

AApplication::~AApplication()
{
    // Commands still queued belong to the ring.
    while (!posted.IsEmpty()) {
        auto* message = reinterpret_cast<ACommandMessage*>(posted.Get());
        if (message && message->AutoDelete())
            A_DELETE(message);
    }
    if (menuBarManager)
        A_DELETE(menuBarManager);
    if (gCurrentApplication == this)
        gCurrentApplication = nullptr;
}

AApplication* AApplication::Current()
{
    return gCurrentApplication;
}

void AApplication::SetCurrent(AApplication* application)
{
    gCurrentApplication = application;
}

void AApplication::StopRunning()
{
    running = 0;
}

// Answers 1 on success and 0 on failure. nesting counts the runs in progress, as a command may run
// another; both ways out must lower it, or later failures would pass for nested ones and not be
// ended here.
int32_t AApplication::RunCommand(ACommandMessage* message)
{
    int32_t result = 1;
    ERR_FRAME(frame, "AApplication") {
        ++nesting;
        message->Dispatch();
        --nesting;
    }
    ERR_ON_FAILURE(frame) {
        --nesting;
        result = 0;
        // Only the outermost run ends the failure, so it is reported once.
        if (nesting <= 0)
            ERR_Recover(&frame);
    }
    return result;
}

int32_t AApplication::RunNextPostedCommand()
{
    int32_t result = 1;
    ERR_FRAME(frame, "AApplication") {
        if (ACommandMessage* message = PopPostedCommand())
            result = RunCommand(message);
    }
    ERR_ON_FAILURE(frame) {
        result = 0;
        if (nesting == 0)
            ERR_Recover(&frame);
    }
    return result;
}

ACommandMessage* AApplication::PopPostedCommand()
{
    return reinterpret_cast<ACommandMessage*>(posted.Get());
}

// Takes charge of the message: one that cannot be queued is deleted here if it is auto-deleting,
// since no later turn will see it.
void AApplication::PostCommand(ACommandMessage* message)
{
    if (!message)
        return;
    ERR_FRAME(frame, "AApplication") {
        posted.Put(reinterpret_cast<intptr_t>(message));
    }
    ERR_ON_FAILURE(frame) {
        if (message->AutoDelete())
            A_DELETE(message);
    }
}

ACommand* AApplication::TrackMouse(const AScreenPoint& press, const AScreenPoint16& hysteresis, ATrackable* tracker)
{
    return ATrackingLoop::TrackMouse(press, hysteresis, tracker);
}

// The refresh flag is read before the message may be deleted; the caller must not use an
// auto-deleting message afterwards.
void AApplication::CommandFinished(ACommandMessage* message)
{
    if (!message)
        return;
    if (message->NeedsMenusRefresh())
        AMenuBarManager::MarkMenusDirty();
    if (message->AutoDelete())
        A_DELETE(message);
}

void AApplication::HandleCommandMessage(int16_t number, intptr_t data, ACommandMessage* message)
{
    ExecuteCommandMessage(number, data, message);
    CommandFinished(message);
}

void AApplication::ExecuteCommandMessage(int16_t number, intptr_t data, ACommandMessage* message)
{
    // Documents may close while they handle it: walk a copy.
    YBlock<ADocument*> list(documents);
    for (int32_t i = 0; i < list.Count(); ++i)
        if (documents.Find(list.Item(i)) >= 0)
            list.Item(i)->ExecuteCommandMessage(number, data, message);
}

void AApplication::ShowAbout() {}

// Skips the menu work while state and command number stay the same; a new commandName alone does
// not change the label. A done command gives Undo and its name, an undone one Redo, and kCmdNone
// the fixed text.
void AApplication::SetUndoLabel(bool done, int16_t id, const String& commandName)
{
    if ((done ? 1 : 0) == labelDone && id == labelId)
        return;
    if (id == kCmdNone)
        undoLabel = "Cant Undo";
    else
        undoLabel = String(done ? "Undo " : "Redo ") + commandName;
    if (menuBarManager)
        menuBarManager->SetMenuItemLabel(kCmdUndo, undoLabel);
    labelDone = done ? 1 : 0;
    labelId = id;
}

// running is cleared before the windows are asked, so IsQuitting is true while they close. If one
// refuses, CloseAll fails and the flag goes back, which keeps the event loop alive.
void AApplication::Quit()
{
    ERR_FRAME(frame, "AApplication") {
        SetQuitting(true);
        CloseAll();
    }
    ERR_ON_FAILURE(frame) {
        SetQuitting(false);
    }
}

bool AApplication::IsQuitting()
{
    return running == 0;
}

void AApplication::SetQuitting(bool quitting)
{
    running = quitting ? 0 : 1;
}

String AApplication::GetName()
{
    return name;
}

void AApplication::SetName(const String& text)
{
    name = text;
}

ADocument* AApplication::FindDocument(AFile* file)
{
    for (int32_t i = 0; i < documents.Count(); ++i)
        if (documents.Item(i)->UsesFile(file))
            return documents.Item(i);
    return nullptr;
}

int16_t AApplication::DocumentKind(int16_t id, AFile*)
{
    return id;
}

// There is no document type at this level; on null, NewDocument and OpenDocument stop with
// ERR_FailSilent.
ADocument* AApplication::CreateDocument(int16_t, AFile*)
{
    return nullptr;
}

void AApplication::NewDocument(int16_t id)
{
    ADocument* document = CreateDocument(DocumentKind(id, nullptr), nullptr);
    if (!document)
        ERR_FailSilent();
    document->MakeWindows(false);
    String title;
    document->MakeUntitledTitle(&title);
    document->SetTitle(title);
    document->ShowWindowsUnless(false);
}

// New documents go to the front, which is why DocumentWindows walks backwards to list the oldest
// first. A document already listed is not added again.
void AApplication::AddDocument(ADocument* document)
{
    if (document && documents.Find(document) < 0)
        documents.InsertAt(document, 0);
}

void AApplication::RemoveDocument(ADocument* document)
{
    int32_t index = documents.Find(document);
    if (index < 0)
        return;
    documents.RemoveAt(index);
    // A document that never opened is not a closed one: dropping it must not
    // end the program.
    if (documents.Count() == 0 && !droppingDocument)
        PostCommand(A_NEW ALastDocumentClosedCommand());
}

void AApplication::UpdateMenus()
{
    if (menuBarManager) {
        for (int16_t id = kCmdFirstLook; id <= kCmdLastLook; ++id)
            menuBarManager->SetMenuItemEnabled(id, true);
        menuBarManager->SetMenuItemEnabled(kCmdQuit, true);
        menuBarManager->SetMenuItemEnabled(kCmdNew, true);
        menuBarManager->SetMenuItemEnabled(kCmdOpen, true);
    }
    UpdateWindowList();
    if (ACommandHandler* owner = ActiveWindowOwner())
        owner->OfferMenuUpdate();
    ACommandHandler::UpdateMenus();
}

// Collects the visible top-level windows, oldest document first. The Window menu and DoCommand
// both rely on this order: the window at index n stands for kCmdFirstWindow plus n.
std::vector<AWindow*> AApplication::DocumentWindows() const
{
    std::vector<AWindow*> windows;
    for (int32_t d = documents.Count() - 1; d >= 0; --d) {
        ADocument* document = documents.Item(d);
        for (int32_t w = 0; w < document->CountWindows(); ++w) {
            AWindow* window = document->WindowAt(w);
            RES_Obj toolkit = window ? window->GetToolkitWindow() : nullptr;
            if (toolkit && RES_IsLive(toolkit) && WIN_IsVisible(toolkit) && !WIN_GetParentWin(toolkit))
                windows.push_back(window);
        }
    }
    return windows;
}

namespace {

// The bar's Window menu ends with a separator and an item per window, the front one checked.
void ListWindows(RES_Obj bar, const std::vector<AWindow*>& windows)
{
    RES_Obj menu = nullptr;
    for (MBAR_GoFirst(bar); MBAR_IsOk(bar) && !menu; MBAR_GoNext(bar))
        if (MBAR_CurGetId(bar) == kMenuWindow)
            menu = MBAR_CurGetSubMenu(bar);
    if (!menu)
        return;
    // Last time's list, and the separator before it, go.
    for (int32_t i = MENU_GetNumItems(menu) - 1; i >= 0; --i) {
        MENU_GoIndex(menu, i);
        const int16_t id = MENU_CurGetId(menu);
        const bool listed = id >= kCmdFirstWindow && id <= kCmdLastWindow;
        // Going backwards keeps the indexes of the items still to be visited valid. The separator
        // goes only once it is the last item: when A, B, separator, W1, W2 have lost W2 and W1, it
        // sits at index 2 of 3.
        if (listed || (MENU_CurIsSeparator(menu) && i == MENU_GetNumItems(menu) - 1))
            MENU_RemoveElt(menu);
    }
    if (windows.empty())
        return;
    RES_Obj front = WIN_GetActiveWin();
    // Stepping past the last item makes the next add go to the end.
    auto append = [menu] {
        MENU_GoLast(menu);
        MENU_GoNext(menu);
    };
    append();
    MENU_AddSeparator(menu);
    // Windows beyond the reserved range get no item, since DoCommand would not take their numbers
    // for windows.
    for (size_t i = 0; i < windows.size() && kCmdFirstWindow + int32_t(i) <= kCmdLastWindow; ++i) {
        append();
        std::string label = WIN_GetLabel(windows[i]->GetToolkitWindow());
        MENU_AddItem(menu, label.empty() ? std::string("untitled") : label);
        MENU_CurSetId(menu, static_cast<int16_t>(kCmdFirstWindow + int32_t(i)));
        MENU_CurSetEnabled(menu, true);
        MENU_CurSetChecked(menu, windows[i]->GetToolkitWindow() == front);
    }
}

} // namespace

void AApplication::UpdateWindowList()
{
    // Every document window's own bar, so that the list is right whichever window's menus open next.
    std::vector<AWindow*> windows = DocumentWindows();
    std::vector<RES_Obj> bars;
    if (RES_Obj current = menuBarManager ? menuBarManager->GetMenuBar() : nullptr)
        bars.push_back(current);
    // Windows can share a bar, and a bar already collected is skipped so that its menu is rebuilt
    // once.
    for (AWindow* window : windows)
        if (RES_Obj bar = WIN_GetMenuBar(window->GetToolkitWindow());
            bar && std::find(bars.begin(), bars.end(), bar) == bars.end())
            bars.push_back(bar);
    for (RES_Obj bar : bars)
        ListWindows(bar, windows);
}


// Undo is switched off before the update, so it stays off unless a handler enables it again. The
// early return spares idle turns the work while nothing has marked the menus dirty.
void AApplication::IdleUpdateMenus()
{
    if (!AMenuBarManager::MenusNeedUpdate())
        return;
    SetUndoLabel(false, kCmdNone, String());
    if (menuBarManager) {
        menuBarManager->SetMenuItemEnabled(kCmdUndo, false);
        menuBarManager->UpdateAllMenus();
    }
}

// Counts down the start-up opens. When the last one ends and none succeeded, a new document is
// asked for: with two names the count goes 2, 1, 0, and kCmdNew runs only at 0.
void AApplication::StartupOpenEnded(bool opened)
{
    if (opened)
        startupOpened = true;
    if (startupOpens > 0 && --startupOpens == 0 && !startupOpened)
        DoCommand(kCmdNew);
}

// Call before Run: the queue needs its capacity before commands are posted, and the about callback
// needs a current application.
void AApplication::LoadResources(const String& library, const String& file)
{
    libraryName = library;
    resourceFileName = file;
    RLIB_LoadLibFile(library.CStr(), file.CStr());
    posted.SetCapacity(kPostedCommands);
    SetCurrent(this);
    WIN_SetAboutProcDS(AboutProc, 0);
}

void AApplication::Run()
{
    startupOpens = 0;
    startupOpened = false;
    int32_t count = ARGS_GetNum();
    for (int32_t i = 1; i < count; ++i) {
        const char* argument = ARGS_GetNth(i);
        if (!argument)
            continue;
        if (!FMGR_Exists(argument)) {
            ReportMissingStartupFile(argument);
            continue;
        }
        AFile* file = NewFile(kCmdOpen);
        if (!file)
            continue;
        file->SetName(argument);
        auto* open = A_NEW AOpenDocumentCommand(kCmdOpen, file);
        if (!open) {
            A_DELETE(file);
            continue;
        }
        open->SetStartup(true);
        ++startupOpens;
        PostCommand(open);
    }
    // With files to open, the new document is left to StartupOpenEnded, which knows whether one of
    // them opened.
    if (startupOpens == 0)
        DoCommand(kCmdNew);
    SetCurrent(this);
    EventLoop();
}

// A file named at start-up that is not there gets the failed open's alert; the
// start goes on with the other names.
void AApplication::ReportMissingStartupFile(const char* name)
{
    // Parameter 3 carries the file name in the open-failed message. The error state is cleared
    // around the report, so nothing older shows up and nothing stays behind.
    APendingError::Clear();
    APendingError::SetParameter(3, String(name));
    ReportError(APendingError::kError, 0, kOpenFailedMessage);
    APendingError::Clear();
}

void AApplication::EventLoop()
{
    running = 1;
    inputEnded = false;
    while (running)
        GuardedTurn();
}

void AApplication::GuardedTurn()
{
    // No failure leaves the loop: one that escaped a turn is reported as a
    // failed command is, and a failing report is dropped.
    bool failed = false;
    ERR_FRAME(frame, "AApplication") {
        Turn();
    }
    ERR_ON_FAILURE(frame) {
        failed = true;
        ERR_Recover(&frame);
    }
    if (!failed)
        return;
    ERR_DropFailure(
        [this] { ReportError(APendingError::Kind(), APendingError::ErrorNumber(), APendingError::MessageNumber()); });
    APendingError::Clear();
}

// Handles one step and returns, so that running is tested between steps. Posted commands go before
// input, and menus are refreshed only when no event waits.
void AApplication::Turn()
{
    if (posted.IsEmpty()) {
        if (!EVENT_IsPending())
            IdleUpdateMenus();
        if (EVENT_ProcessNext() || !posted.IsEmpty() || EVENT_IsPending())
            return;
        // The back end has no input and none will come (a run without a
        // user): end as Quit does, and stop when even that was refused.
        if (inputEnded) {
            StopRunning();
        } else {
            inputEnded = true;
            PostCommand(A_NEW AQuitCommand(kCmdQuit));
        }
        return;
    }
    if (!RunNextPostedCommand()) {
        // The failure's details are reported before Clear wipes them, and the menus are marked
        // because a command may have failed halfway.
        ReportError(APendingError::Kind(), APendingError::ErrorNumber(), APendingError::MessageNumber());
        APendingError::Clear();
        AMenuBarManager::MarkMenusDirty();
    }
}

void AApplication::Beep()
{
    DSPLY_Beep();
}

// Kind 0 shows nothing. Without a message number, or with one the pool lacks, an info alert gets a
// composed text; otherwise kind 1 is information, 2 a warning, 3 and 4 an error, with the
// parameters filled in.
void AApplication::ReportError(int32_t kind, int16_t errorNumber, uint16_t messageNumber)
{
    // A failure while reporting is dropped.
    ERR_FRAME(frame, "AApplication") {
        String parameters[4];
        for (int n = 1; n <= 4; ++n)
            parameters[n - 1] = APendingError::Parameter(n);
        String text;
        if (kind == 0) {
            // silent
        } else if (messageNumber == 0 || !AMessagePool::Lookup(messageNumber, &text)) {
            InfoAlert(AMessagePool::Compose(errorNumber, messageNumber, parameters));
        } else if (kind >= 1 && kind <= 4) {
            text = AMessagePool::Substitute(text, parameters);
            Beep();
            ShowMessageAlert(text, kind == 1 ? ALRTW_KIND_INFO : kind == 2 ? ALRTW_KIND_WARNING : ALRTW_KIND_ERROR);
        }
    }
    ERR_ON_FAILURE(frame) {
        ERR_Recover(&frame);
    }
}

// On true the caller owns *file. When no name is chosen, the file made here is deleted and *file
// is null.
bool AApplication::ChooseFileToOpen(int16_t id, AFile** file)
{
    *file = NewFile(id);
    if (*file && (*file)->ChooseNameForOpen("Choose file to open:"))
        return true;
    if (*file)
        A_DELETE(*file);
    *file = nullptr;
    return false;
}

AFile* AApplication::NewFile(int16_t)
{
    return A_NEW AFile();
}

// Takes ownership of file. A document already using it is shown and file is deleted, unless it
// opens as a copy; otherwise a document is created, opened, given windows and shown. A failure is
// cleaned up here and, not being recovered, passes on to the caller.
void AApplication::OpenDocument(int16_t id, AFile* file)
{
    ADocument* document = nullptr;
    AFile* copyFile = nullptr;
    String fileName;
    ERR_FRAME(frame, "AApplication") {
        ADocument* existing = FindDocument(file);
        bool asCopy = file->OpensAsCopy();
        // Kept now, since the file may be gone when a failure needs its name.
        fileName = file->GetName();
        if (existing && !asCopy) {
            existing->ShowFirstWindow();
            // file is cleared before the delete, so that a failure during it does not make the
            // cleanup below delete it again.
            AFile* used = file;
            file = nullptr;
            A_DELETE(used);
        } else {
            document = CreateDocument(DocumentKind(id, file), file);
            if (!document)
                ERR_FailSilent();
            if (!asCopy) {
                document->Open(0);
            } else {
                copyFile = NewFile(id);
                document->OpenAsCopy(copyFile);
            }
            document->MakeWindows(false);
            if (asCopy) {
                String title;
                document->MakeUntitledTitle(&title);
                document->SetTitle(title);
            }
            document->ShowWindowsUnless(false);
        }
    }
    ERR_ON_FAILURE(frame) {
        // A raiser that named its own message (the bad header) left the file
        // out; the message of a failed open shows it all the same.
        if (APendingError::MessageNumber() == 0 || APendingError::Parameter(3).IsEmpty())
            APendingError::SetParameter(3, fileName);
        // The partly built document owns the file; it was never opened, so
        // dropping it must not end the program.
        bool wasDropping = droppingDocument;
        droppingDocument = true;
        if (document) {
            A_DELETE(document);
        } else if (file) {
            A_DELETE(file);
        }
        // Restoring the old value rather than false keeps an outer drop in force.
        droppingDocument = wasDropping;
        if (copyFile)
            A_DELETE(copyFile);
        // A message named by the code that failed is kept; a failure without one gets the general
        // text.
        if (APendingError::MessageNumber() == 0)
            APendingError::SetMessageNumber(kOpenFailedMessage);
    }
}

// Offers the command to the active window's owner first, then acts on the numbers known here, and
// passes it to the base handler in each case.
void AApplication::DoCommand(int16_t id)
{
    if (ACommandHandler* owner = ActiveWindowOwner())
        owner->OfferCommand(id);
    // Indexed by id minus kCmdFirstLook, so the look commands must stay in this order and number
    // no more than six: the second one selects look 0.
    static const int32_t looks[] = {5, 0, 2, 3, 4, 1};
    if (id >= kCmdFirstLook && id <= kCmdLastLook) {
        DSPLY_SetLook(looks[id - kCmdFirstLook]);
        if (menuBarManager)
            menuBarManager->SetMenuItemChecked(id, true);
    } else if (id == kCmdQuit) {
        PostCommand(A_NEW AQuitCommand(kCmdQuit));
    } else if (id == kCmdOpen) {
        AFile* file = nullptr;
        if (ChooseFileToOpen(id, &file))
            PostCommand(A_NEW AOpenDocumentCommand(id, file));
    } else if (id == kCmdNew) {
        PostCommand(A_NEW ANewDocumentCommand(kCmdNew));
    } else if (id >= kCmdFirstWindow && id <= kCmdLastWindow) {
        // The list is made afresh and may be shorter than when the menu was built, so the index is
        // tested before use.
        std::vector<AWindow*> windows = DocumentWindows();
        if (size_t(id - kCmdFirstWindow) < windows.size()) {
            WIN_PopToFront(windows[size_t(id - kCmdFirstWindow)]->GetToolkitWindow());
            // Another window is in front now, so the check mark in the Window menu has to move.
            AMenuBarManager::MarkMenusDirty();
        }
    }
    ACommandHandler::DoCommand(id);
}

// Windows are collected first, because closing one can change the toolkit's numbering. A refusal
// raises a cancel, so neither the later windows nor the document loop is reached, and Quit can
// carry on with them.
void AApplication::CloseAll()
{
    // Each top-level window is asked once; child windows go with their
    // parent. A window still open afterwards refused, whatever it answered.
    std::vector<RES_Obj> windows;
    for (int32_t i = 0; i < WIN_GetNumWindows(); ++i) {
        RES_Obj window = WIN_GetNthWindow(i);
        if (window && !WIN_GetParentWin(window) && WIN_IsVisible(window))
            windows.push_back(window);
    }
    for (RES_Obj window : windows) {
        if (!RES_IsLive(window))
            continue;
        if (!WIN_TerminateGetStatus(window) || RES_IsLive(window))
            APendingError::RaiseCancel();
    }
    // Documents may leave the list while others close, so a copy is walked and each one is looked
    // up before use.
    YBlock<ADocument*> list(documents);
    for (int32_t i = 0; i < list.Count(); ++i)
        if (documents.Find(list.Item(i)) >= 0)
            list.Item(i)->CloseAndDelete(nullptr, 0);
}

AWindow* AApplication::GetActiveWindow()
{
    return AWindow::FromToolkit(WIN_GetActiveWin());
}

ACommandHandler* AApplication::ActiveWindowOwner()
{
    AWindow* window = GetActiveWindow();
    return window ? window->GetOwner() : nullptr;
}

void AApplication::UseWaitCursor()
{
    if (AWindow* window = GetActiveWindow())
        WGT_UseWaitCursor(window->GetToolkitWindow());
}
