/*
 * Runs an application as a queue of posted commands over a list of documents. PostCommand fills
 * the queue, and the event loop runs one message after another until the queue is empty or the
 * running flag falls. HandleCommandMessage hands a message to the documents, then marks the menus
 * if needed and releases the message. Failures pass outwards through nested command runs to the
 * outermost one, after which the loop reports the pending error. Quitting and the loop share the
 * running flag, so closing down means clearing it and closing the documents.
 */
#include "AApplication.h"

#include "ACommand.h"
#include "ACommandMessage.h"
#include "ADocument.h"
#include "ALastDocumentClosedCommand.h"
#include "ANewDocumentCommand.h"
#include "AMenuBarManager.h"
#include "APendingError.h"
#include "AQuitCommand.h"
#include "ERR.h"

namespace {
AApplication* gCurrentApplication = nullptr;
}  // namespace

AApplication::AApplication() : name("Appl")
{
    menuBarManager = A_NEW AMenuBarManager();
}

AApplication::~AApplication()
{
    // Commands still queued belong to the ring.
    while (!posted.IsEmpty()) {
        // The ring holds messages as plain integers, so each is cast back; one that does not
        // delete itself is left to its owner.
        auto* message = reinterpret_cast<ACommandMessage*>(posted.Get());
        if (message && message->AutoDelete())
            A_DELETE(message);
    }
    if (menuBarManager)
        A_DELETE(menuBarManager);
    // Another application may have become current since; its pointer must survive this
    // destruction.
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

// Answers 1 after a dispatch and 0 after a failure. The depth is lowered on both paths, so it
// stays balanced: a failure at depth 2 drops to 1 and travels on, and the enclosing run then drops
// to 0 and recovers.
int32_t AApplication::RunCommand(ACommandMessage* message)
{
    int32_t result = 1;
    ERR_FRAME(frame, "AApplication") {
        ++nesting;
        message->Dispatch();
        --nesting;
    } ERR_ON_FAILURE(frame) {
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
    } ERR_ON_FAILURE(frame) {
        // A failed RunCommand at the outermost level has already recovered and simply answers 0;
        // this branch sees what still travels, and ends it only when no command run encloses this
        // call.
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

// Takes over a self-deleting message even when the ring cannot accept it: the failure branch
// deletes it, so the caller must not touch it afterwards. Null is ignored.
void AApplication::PostCommand(ACommandMessage* message)
{
    if (!message)
        return;
    ERR_FRAME(frame, "AApplication") {
        posted.Put(reinterpret_cast<intptr_t>(message));
    } ERR_ON_FAILURE(frame) {
        if (message->AutoDelete())
            A_DELETE(message);
    }
}

// Reads the menu flag before the deletion, since the message may be gone after it.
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
    // The copy may hold pointers to documents deleted meanwhile, so each is looked up in the live
    // list before it is dereferenced.
    for (int32_t i = 0; i < list.Count(); ++i)
        if (documents.Find(list.Item(i)) >= 0)
            list.Item(i)->ExecuteCommandMessage(number, data, message);
}

void AApplication::ShowAbout() {}

// The last state and id are remembered, so a repeated call with the same pair leaves the menu
// alone. Id -100 stands for nothing to undo and ignores the command name.
void AApplication::SetUndoLabel(bool done, int16_t id, const String& commandName)
{
    if ((done ? 1 : 0) == labelDone && id == labelId)
        return;
    if (id == -100)
        undoLabel = "Cant Undo";
    else
        undoLabel = String(done ? "Undo " : "Redo ") + commandName;
    if (menuBarManager)
        menuBarManager->SetMenuItemLabel(100, undoLabel);
    labelDone = done ? 1 : 0;
    labelId = id;
}

// The flag falls before the documents close, so IsQuitting already holds while they do. If closing
// fails, the flag is raised again and the event loop carries on.
void AApplication::Quit()
{
    ERR_FRAME(frame, "AApplication") {
        SetQuitting(true);
        CloseAll();
    } ERR_ON_FAILURE(frame) {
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

ADocument* AApplication::CreateDocument(int16_t, AFile*)
{
    return nullptr;
}

// Builds the document first and its title after the windows exist, then shows them. A null from
// CreateDocument, which is what the one here answers, ends in a silent failure before any window
// is made.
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

// Puts the document at the front, so FindDocument meets the latest one first; null and a document
// already listed change nothing.
void AApplication::AddDocument(ADocument* document)
{
    if (document && documents.Find(document) < 0)
        documents.InsertAt(document, 0);
}

// Emptying the list posts a command instead of acting at once, so the follow-up runs from the
// queue after the current command.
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
        for (int16_t id = 301; id <= 306; ++id)
            menuBarManager->SetMenuItemEnabled(id, true);
        menuBarManager->SetMenuItemEnabled(999, true);
        menuBarManager->SetMenuItemEnabled(1520, true);
        menuBarManager->SetMenuItemEnabled(1510, true);
    }
    // The owner of the active window, if there is one, adds its items before the inherited update
    // runs.
    if (ACommandHandler* owner = ActiveWindowOwner())
        owner->OfferMenuUpdate();
    ACommandHandler::UpdateMenus();
}

void AApplication::IdleUpdateMenus()
{
    if (!AMenuBarManager::MenusNeedUpdate())
        return;
    // The undo item starts out disabled with its neutral label; the update that follows can then
    // enable what applies.
    SetUndoLabel(false, -100, String());
    if (menuBarManager) {
        menuBarManager->SetMenuItemEnabled(100, false);
        menuBarManager->UpdateAllMenus();
    }
}

// Called as each startup open ends. The last one posts a new document only if none succeeded: with
// two pending, a failure leaves 1, and a second failure reaches 0 and issues 1520. One success
// suppresses that.
void AApplication::StartupOpenEnded(bool opened)
{
    if (opened)
        startupOpened = true;
    if (startupOpens > 0 && --startupOpens == 0 && !startupOpened)
        DoCommand(1520);
}

// The active window's owner is offered the command first, then the application posts its own two,
// and the inherited handler gets every id last. Quit and new document are queued, not run here.
void AApplication::DoCommand(int16_t id)
{
    if (ACommandHandler* owner = ActiveWindowOwner())
        owner->OfferCommand(id);
    switch (id) {
    case 999:
        PostCommand(A_NEW AQuitCommand(999));
        break;
    case 1520:
        PostCommand(A_NEW ANewDocumentCommand(1520));
        break;
    default:
        break;
    }
    ACommandHandler::DoCommand(id);
}

void AApplication::CloseAll()
{
    ERR_FRAME(frame, "AApplication") {
        YBlock<ADocument*> list(documents);
        // Closing one document may close others, so the loop walks a copy and skips those no
        // longer listed.
        for (int32_t i = 0; i < list.Count(); ++i)
            if (documents.Find(list.Item(i)) >= 0)
                list.Item(i)->CloseAndDelete(nullptr, 0);
    } ERR_ON_FAILURE(frame) {
    }
}

// Platform-bound parts, completed with the toolkit layer.
void AApplication::LoadResources(const String& library, const String& file)
{
    libraryName = library;
    resourceFileName = file;
    posted.SetCapacity(kPostedCommands);
    SetCurrent(this);
}

void AApplication::Run()
{
    SetCurrent(this);
    EventLoop();
}

void AApplication::EventLoop()
{
    running = 1;
    while (running) {
        // An empty queue is the idle moment: the menus are brought up to date once and the loop
        // returns to its caller.
        if (posted.IsEmpty()) {
            IdleUpdateMenus();
            break;
        }
        if (!RunNextPostedCommand()) {
            // The pending error is read before it is cleared, and the menus are marked because the
            // failed command may have left them out of date.
            ReportError(APendingError::Kind(), APendingError::ErrorNumber(), APendingError::MessageNumber());
            APendingError::Clear();
            AMenuBarManager::MarkMenusDirty();
        }
    }
}

void AApplication::Beep() {}

void AApplication::ReportError(int32_t, int16_t, uint16_t) {}

bool AApplication::ChooseFileToOpen(int16_t, AFile** file)
{
    *file = nullptr;
    return false;
}

AFile* AApplication::NewFile(int16_t)
{
    return nullptr;
}

void AApplication::OpenDocument(int16_t, AFile*) {}

AWindow* AApplication::GetActiveWindow()
{
    return nullptr;
}

ACommandHandler* AApplication::ActiveWindowOwner()
{
    return nullptr;
}

void AApplication::UseWaitCursor() {}
