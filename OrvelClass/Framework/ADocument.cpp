/*
 * Keeps a document's windows, title and change count, and leads it through commands, menu updates
 * and closing. Changed moves the count that AskSave, Close and the Save menu item rely on; zero
 * means unmodified. When a window asks to close, WindowClosing closes only that one while others
 * remain, but closes and deletes the whole document with the last. Loops that may close or delete
 * windows walk a copy of the list, because the list itself can change under them.
 */
#include "ADocument.h"

#include "AApplication.h"
#include "AMenuBarManager.h"
#include "APendingError.h"
#include "ARevertDocumentCommand.h"
#include "ATrackingLoop.h"
#include "ASaveDocumentCommand.h"
#include "AWindow.h"
#include "Alerts.h"
#include "CommandNumbers.h"
#include "EVENT.h"
#include "PRINT.h"

namespace {

int16_t gUntitledCount = 0;

constexpr int32_t kClosingAspect = 11;
constexpr int32_t kSelectionAspect = 15;

} // namespace

ADocument::~ADocument()
{
    if (application)
        application->RemoveDocument(this);
    // A window being deleted may still reach back for the list: empty it first.
    YBlock<AWindow*> held(windows);
    windows.Clear();
    held.DeleteAll();
}

void ADocument::SetApplication(AApplication* app)
{
    application = app;
    if (app)
        app->AddDocument(this);
}

bool ADocument::UsesFile(AFile*)
{
    return false;
}

void ADocument::MakeWindows(bool) {}

void ADocument::ShowWindowsUnless(bool flag)
{
    if (!flag)
        ShowWindows();
}

void ADocument::ShowFirstWindow()
{
    if (windows.Count() > 0)
        windows.Item(0)->Show();
}

int32_t ADocument::AskSave()
{
    // An unmodified document is not asked about.
    if (changeCount == 0)
        return 1;
    bool quitting = application && application->IsQuitting();
    String question = String("Do you want to save ") + title + " before " + (quitting ? "quiting" : "closing") + "?";
    return ConfirmAlert(question);
}

void ADocument::Open(int32_t) {}

void ADocument::OpenAsCopy(AFile*) {}

void ADocument::ShowWindows()
{
    // Goes backwards so that the first window is shown last.
    for (int32_t i = windows.Count() - 1; i >= 0; --i)
        windows.Item(i)->Show();
}

// The first title is plain "untitled", the next "untitled1", and so on; the counter is shared by
// all documents.
void ADocument::MakeUntitledTitle(String* text)
{
    *text = "untitled";
    if (gUntitledCount > 0) {
        char digits[8];
        int n = 0;
        // Digits come out lowest first, so 12 is stored as '2', '1' and read back in reverse.
        for (int16_t v = gUntitledCount; v > 0 && n < 7; v /= 10)
            digits[n++] = static_cast<char>('0' + v % 10);
        while (n > 0)
            *text += digits[--n];
    }
    ++gUntitledCount;
}

int32_t ADocument::Print()
{
    return 0;
}

int32_t ADocument::GetChangeCount()
{
    return changeCount;
}

void ADocument::SetChangeCount(int32_t count)
{
    changeCount = count;
    // A count of zero marks the document as unmodified, so the selection flag that also enables
    // Save is cleared with it.
    if (count == 0)
        selectionChanged = 0;
}

void ADocument::Save(int16_t) {}

void ADocument::Close(AWindow* window, int32_t how)
{
    // Taken before the closing notice below, because Changed counts that notice as a change and
    // would make an unmodified document look modified.
    bool modified = changeCount != 0;
    int32_t answer = 0;
    if (modified) {
        answer = AskSave();
        // Cancel is raised before any window has closed or any listener has heard of the closing.
        if (answer == kCancel)
            APendingError::RaiseCancel();
    }
    // A tracker of this document still waiting for its input goes first.
    ATrackingLoop::HandlerClosing(this);
    Changed(kClosingAspect, reinterpret_cast<intptr_t>(this));
    if (modified) {
        if (answer == kSave)
            Save(kCmdSaveBeforeClosing);
        else if (answer == kDontSave)
            DiscardChanges();
    }
    // Each window once; it leaves the list before its close deletes it.
    YBlock<AWindow*> held(windows);
    for (int32_t i = 0; i < held.Count(); ++i) {
        AWindow* each = held.Item(i);
        // Closing one window may have taken others off the list; those are not touched again.
        if (windows.Find(each) < 0)
            continue;
        RemoveWindow(each);
        // Only the window that started the closing gets the caller's choice; the others get false.
        each->Close(each == window ? how != 0 : false);
    }
}

// The document is gone when this returns, so the caller must not use it afterwards.
void ADocument::CloseAndDelete(AWindow* window, int32_t how)
{
    Close(window, how);
    ADocument* self = this;
    A_DELETE(self);
}

void ADocument::PrepareRevert() {}

void ADocument::DiscardChanges() {}

void ADocument::Reload() {}

String ADocument::GetTitle()
{
    return title;
}

void ADocument::SetTitle(const String& text)
{
    title = text;
    for (int32_t i = 0; i < windows.Count(); ++i)
        windows.Item(i)->SetTitle(text);
}

bool ADocument::HandleKey(char character, int32_t, int32_t modifiers)
{
    if (character != '-' || !(modifiers & EVENT_MOD_CTRL))
        return false;
    for (int32_t i = 0; i < windows.Count(); ++i)
        windows.Item(i)->Invalidate(0);
    return true;
}

void ADocument::AddWindow(AWindow* window)
{
    if (window)
        windows.InsertAt(window, -1);
}

void ADocument::WindowClosing(AWindow* window, int32_t how)
{
    // A window already off the list is ignored. Close removes each window before closing it, so a
    // call coming back from there stops here instead of closing the document again.
    if (windows.Find(window) < 0)
        return;
    if (windows.Count() > 1) {
        RemoveWindow(window);
        window->Close(how != 0);
    } else {
        CloseAndDelete(window, how);
    }
}

void ADocument::RemoveWindow(AWindow* window)
{
    int32_t index = windows.Find(window);
    if (index >= 0)
        windows.RemoveAt(index);
}

void ADocument::SetNamedValue(const String& name, intptr_t value)
{
    namedValues[name] = value;
}

intptr_t ADocument::GetNamedValue(const String& name)
{
    auto found = namedValues.Find(name);
    // A name never set gives 0, just like a name set to 0.
    return found.Entry() ? found.Value() : 0;
}

void ADocument::SetPageFrameShown(bool shown)
{
    pageFrameShown = shown ? 1 : 0;
}

bool ADocument::IsPageFrameShown()
{
    return pageFrameShown != 0;
}

void ADocument::Redraw() {}

// Selection changes set only their own flag and leave the count alone. An undo lowers the count,
// which may go below zero when it passes the last save; that still counts as modified.
void ADocument::Changed(int32_t aspect, intptr_t value)
{
    if (aspect == kSelectionAspect)
        selectionChanged = 1;
    else if (aspect == ACommand::kUndoneAspect)
        --changeCount;
    else
        changeCount = changeCount + 1 > 1 ? changeCount + 1 : 1;
    ACommandHandler::Changed(aspect, value);
    AMenuBarManager::MarkMenusDirty();
}

void ADocument::DoCommand(int16_t id)
{
    // The active window is offered the command first. It may close windows while handling it, so
    // each is looked up in the live list before use.
    YBlock<AWindow*> held(windows);
    for (int32_t i = 0; i < held.Count(); ++i)
        if (windows.Find(held.Item(i)) >= 0 && held.Item(i)->IsActiveWindow())
            held.Item(i)->OfferCommand(id);
    switch (id) {
    case kCmdPageFrame:
        SetPageFrameShown(!IsPageFrameShown());
        Redraw();
        break;
    case kCmdPageSetup:
        PRINT_DocDialog(0);
        if (IsPageFrameShown())
            Redraw();
        break;
    case kCmdPrintReserved1:
    // These two end here and are not passed on to the base class.
    case kCmdPrintReserved2:
        break;
    case kCmdPrint:
        Print();
        break;
    case kCmdSave:
    case kCmdSaveAs:
    case kCmdSaveACopy:
        // Saving and reverting are posted as commands instead of being run inside this call.
        PostCommand(A_NEW ASaveDocumentCommand(id, this));
        break;
    case kCmdRevert:
        PostCommand(A_NEW ARevertDocumentCommand(id, this));
        break;
    default:
        ACommandHandler::DoCommand(id);
        break;
    }
}

void ADocument::UpdateMenus()
{
    AMenuBarManager* menus = AMenuBarManager::Current();
    if (menus) {
        menus->SetMenuItemEnabled(kCmdSave, changeCount != 0 || selectionChanged != 0);
        for (int16_t id :
             {kCmdSaveAs, kCmdSaveACopy, kCmdRevert, kCmdPageSetup, kCmdPrintReserved1, kCmdPrintReserved2, kCmdPrint})
            menus->SetMenuItemEnabled(id, true);
        menus->SetMenuItemEnabled(kCmdPageFrame, false);
        menus->SetMenuItemChecked(kCmdPageFrame, IsPageFrameShown());
    }
    // The active window comes after the document's own settings, so it can still change them.
    for (int32_t i = 0; i < windows.Count(); ++i)
        if (windows.Item(i)->IsActiveWindow())
            windows.Item(i)->OfferMenuUpdate();
    ACommandHandler::UpdateMenus();
}
