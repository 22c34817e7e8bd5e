/*
 * Ties a window object to a toolkit window: it loads the window, routes its notifications and
 * decides how it closes. Widget events reach their targets through a map of bindings by name.
 * Where the owner is a document, widget names are stored there and closing is left to it while it
 * holds the window. Close deletes the object, so callers must not touch it afterwards.
 */
#include "AWindow.h"

#include "ADocument.h"
#include "AMenuBarManager.h"
#include "AProgressDialog.h"
#include "ATButton.h"
#include "ATextArea.h"
#include "AWindowCloseCommand.h"
#include "BreakState.h"
#include "CommandNumbers.h"
#include "DSPLY.h"
#include "ERR.h"
#include "EVENT.h"
#include "NotifyCodes.h"
#include "WGT.h"
#include "WIN.h"

namespace {

// A count and not a flag, so that the end of a nested ProcessPendingEvents does not clear the
// outer one.
int32_t gPendingEventDepth = 0;

} // namespace

AWindow::AWindow(ACommandHandler* owner, AWindow* parent, intptr_t, const String& module, const String& name)
    : moduleName(module), windowName(name)
{
    SetToolkitObject(WIN_Load(module.CStr(), name.CStr()));
    CreateWithChildren(owner, nullptr, nullptr);
    // The window is the root: its own box places it on the display, not in a parent.
    closable = 1;
    // A child window behaves differently later: SetTitle ignores it, and a request to close only
    // minimises it.
    if (parent) {
        childWindow = 1;
        WIN_AddChildWin(parent->GetToolkitWindow(), GetToolkitWindow(), 1);
    }
}

AWindow::~AWindow()
{
    // A failure cannot leave a destructor: the window it names may not be one.
    RES_Obj window = GetToolkitWindow();
    ERR_DropFailure([&] {
        // After Close the toolkit window is normally gone and nothing is left to do. When the
        // object is deleted directly, the same release happens here.
        if (!window || !RES_IsLive(window))
            return;
        if (AMenuBarManager* menus = AMenuBarManager::Current())
            menus->ForgetMenuBar(WIN_GetMenuBar(window));
        AttachNotify(false);
        WIN_SelfTerminate(window);
    });
}

void AWindow::HandleEvent(int32_t code)
{
    // After a notification that may close the window nothing of it is touched.
    switch (code) {
    case NFY_KEY_SPECIAL:
    case NFY_KEY:
        HandleKeyEvent(code);
        return;
    // Not passed to the base class: RequestClose may refuse, and Close hands the notification to
    // the toolkit's default handling itself.
    case NFY_CLOSE:
        RequestClose(true);
        return;
    case NFY_ACTIVATE:
    case NFY_SHOW:
        AOIWidget::HandleEvent(code);
        if (AMenuBarManager* menus = AMenuBarManager::Current())
            menus->SetMenuBar(WIN_GetMenuBar(GetToolkitWindow()));
        return;
    case NFY_MENU_CHOSEN:
        AOIWidget::HandleEvent(code);
        if (AMenuBarManager* menus = AMenuBarManager::Current())
            menus->MenuItemChosen();
        return;
    default:
        AOIWidget::HandleEvent(code);
        return;
    }
}

// A key is offered in a fixed order: break request, base class, then the document. Each stage runs
// only if no earlier one took the key.
void AWindow::HandleKeyEvent(int32_t code)
{
    if (WGT_IsKeyHandled(GetToolkitWindow()))
        return;
    std::string text = EVENT_GetKbStr();
    char first = text.empty() ? '\0' : text[0];
    // Ctrl+C may arrive as the control character 3 or as a plain c with the Ctrl bit set; both
    // count, but only while a break is allowed.
    if (AProgressDialog::IsBreakAllowed() && (EVENT_GetKbMods() & EVENT_MOD_CTRL) && (first == 3 || first == 'c')) {
        PostBreakRequest();
        return;
    }
    AOIWidget::HandleEvent(code);
    // Asked again, because the base class may have marked the key as handled.
    RES_Obj window = GetToolkitWindow();
    if (WGT_IsKeyHandled(window))
        return;
    if (ADocument* document = dynamic_cast<ADocument*>(GetOwner()))
        if (document->HandleKey(EVENT_GetKbAsciiChar(), EVENT_GetKeyCode(), EVENT_GetKbMods()))
            WGT_KeyHandled(window);
}

void AWindow::ExecuteCommandMessage(int16_t, intptr_t, ACommandMessage*) {}

void AWindow::DoCommand(int16_t number)
{
    if (number == kCmdClose) {
        AWindowCloseCommand* command = A_NEW AWindowCloseCommand(kCmdClose, this);
        if (!command)
            YBlockRaiseMemoryFailure();
        PostCommand(command);
        return;
    }
    AInterfaceObject::DoCommand(number);
}

void AWindow::UpdateMenus()
{
    // The base class goes first, so that this window's setting of the close item is the one that
    // stands.
    AInterfaceObject::UpdateMenus();
    if (AMenuBarManager* menus = AMenuBarManager::Current())
        menus->SetMenuItemEnabled(kCmdClose, closable != 0);
}

AWindow* AWindow::GetWindow()
{
    return this;
}

AWindow* AWindow::GetTopWindow()
{
    return this;
}

// Answers 1 only when a bound procedure was called; an unknown name, another trigger kind or an
// incomplete binding gives 0.
int32_t AWindow::DispatchWidgetEvent(const String& name, AOIWidget* sender, intptr_t value, int32_t kind)
{
    auto found = bindings.Find(name);
    if (!found.Entry())
        return 0;
    // A copy, since the procedure may change the bindings or close the window while it runs.
    AWidgetBinding binding = found.Value();
    // A double click of button 1 replaces the sender's kind with 2, so a binding for another kind
    // does not fire on it.
    if (EVENT_GetCurEventType() == EVENT_TYPE_BUTTON_DOWN && EVENT_IsDouble() && EVENT_GetButton() == 1)
        kind = 2;
    if (binding.triggerKind != kind || !binding.target || !binding.procedure)
        return 0;
    (binding.target->*binding.procedure)(sender, value);
    return 1;
}

void AWindow::Show()
{
    WIN_Show(GetToolkitWindow());
}

void AWindow::Open()
{
    if (ADocument* document = dynamic_cast<ADocument*>(GetOwner())) {
        // An empty document title leaves the label the window was loaded with.
        String title = document->GetTitle();
        if (!title.IsEmpty())
            SetTitle(title);
    }
    RES_Obj window = GetToolkitWindow();
    WIN_Init(window);
    int16_t width = 0;
    int16_t height = 0;
    DSPLY_QueryExt(&width, &height);
    RES_Box frame;
    WIN_QueryAbsFrame(window, &frame);
    RES_Box origin;
    // Centres the frame: a display width of 1000 and a frame of 400 give x 300. A frame of 1200
    // gives -100, so it overhangs both sides equally.
    origin.x = static_cast<int16_t>(static_cast<int16_t>(width - frame.w) / 2);
    origin.y = static_cast<int16_t>(static_cast<int16_t>(height - frame.h) / 2);
    WIN_ConfigureAbsFrame(window, &origin, nullptr);
}

int32_t AWindow::RunModal()
{
    RES_Obj window = GetToolkitWindow();
    // Any other mode answers 0 at once, without entering the modal process.
    if (WIN_GetMode(window) != 1)
        return 0;
    return WIN_ModalProcess(window);
}

bool AWindow::IsActiveWindow()
{
    RES_Obj window = GetToolkitWindow();
    // The null test keeps a missing window from matching when there is no active one.
    return window && window == WIN_GetActiveWin();
}

void AWindow::SetTitle(const String& title)
{
    if (childWindow)
        return;
    WIN_SetLabel(GetToolkitWindow(), title.CStr());
    WIN_SetIconLabel(GetToolkitWindow(), title.CStr());
}

// The document lets go of the window first. The menu bar is looked up while the toolkit window
// still exists, and notifications are detached before it ends, so that none comes back to this
// object. The delete must stay last.
void AWindow::Close(bool fromToolkit)
{
    if (ADocument* document = dynamic_cast<ADocument*>(GetOwner()))
        document->RemoveWindow(this);
    RES_Obj window = GetToolkitWindow();
    if (AMenuBarManager* menus = AMenuBarManager::Current())
        menus->ForgetMenuBar(WIN_GetMenuBar(window));
    AttachNotify(false);
    if (fromToolkit)
        WIN_DefNfy(window, NFY_CLOSE);
    else
        WIN_SelfTerminate(window);
    AWindow* self = this;
    A_DELETE(self);
}

void AWindow::CloseWhileModal()
{
    WIN_ModalReturn(GetToolkitWindow(), 0);
}

// The order of the cases decides. A child window is never closed here, an ownerless modal window
// only ends its modal process, and a toolkit request during ProcessPendingEvents gets a beep,
// because the code that called it is still running.
void AWindow::RequestClose(bool fromToolkit)
{
    RES_Obj window = GetToolkitWindow();
    ERR_FRAME(frame, "AWindow") {
        if (childWindow) {
            WIN_Minimize(window);
        } else if (fromToolkit && !GetOwner() && WIN_IsInModalProcess(window)) {
            CloseWhileModal();
        } else if (fromToolkit && gPendingEventDepth > 0) {
            DSPLY_Beep();
        } else if (ADocument* document = dynamic_cast<ADocument*>(GetOwner());
                   document && document->HoldsWindow(this)) {
            // The document closes this window, or itself with its last one
            // (asking to save), or refuses with a cancel.
            document->WindowClosing(this, fromToolkit ? 1 : 0);
        } else {
            Close(fromToolkit);
        }
    }
    ERR_ON_FAILURE(frame) {
        // The object may be gone by now, so only the saved handle is used, and only if it is live.
        if (RES_IsLive(window))
            WIN_PopToFront(window);
    }
}

// A name has one binding: binding it again replaces target, procedure and trigger kind.
void AWindow::BindWidget(const String& name, AInterfaceObject* target, AWidgetProc procedure, int32_t triggerKind)
{
    bindings[name] = AWidgetBinding{target, procedure, triggerKind};
}

void AWindow::BindWidgetToSelf(const String& name, AWidgetProc procedure, int32_t triggerKind)
{
    BindWidget(name, this, procedure, triggerKind);
}

// FindWidget makes the same choice between document and own map, so the two must change together.
void AWindow::RegisterWidget(const String& name, AOIWidget* widget)
{
    if (ADocument* document = dynamic_cast<ADocument*>(GetOwner())) {
        document->SetNamedValue(name, reinterpret_cast<intptr_t>(widget));
        return;
    }
    namedWidgets[name] = reinterpret_cast<intptr_t>(widget);
}

AOIWidget* AWindow::FindWidget(const String& name)
{
    if (ADocument* document = dynamic_cast<ADocument*>(GetOwner()))
        return reinterpret_cast<AOIWidget*>(document->GetNamedValue(name));
    auto found = namedWidgets.Find(name);
    return found.Entry() ? reinterpret_cast<AOIWidget*>(found.Value()) : nullptr;
}

// Asks this window's own map alone; names that RegisterWidget gave to a document are not looked
// up.
bool AWindow::HasWidget(const String& name)
{
    return namedWidgets.Find(name).Entry() != nullptr;
}

String AWindow::ReplaceMarker(const String& text, const char* marker, const String& value)
{
    String marked(marker);
    String result;
    int32_t from = 0;
    for (;;) {
        int32_t at = text.FindString(marked, from);
        if (at < 0)
            break;
        result.Append(text.Data() + from, at - from);
        result.Append(value);
        // The search goes on behind the marker in the original text, so a value that contains the
        // marker is not replaced again. With marker @1 and value x, "Delete @1?" becomes "Delete
        // x?".
        from = at + marked.Length();
    }
    result.Append(text.Data() + from, text.Length() - from);
    return result;
}

// Starts from the original labels, so it can be called again with other values. The markers are
// replaced in turn, so an @2 inside the first value is filled with the second.
void AWindow::SubstituteTexts(const String& p1, const String& p2, const String& p3, const String& p4)
{
    const String* values[4] = {&p1, &p2, &p3, &p4};
    const char* markers[4] = {"@1", "@2", "@3", "@4"};
    String area("*TArea");
    String button("*TButton");
    Map<String, intptr_t>::Iterator it(namedWidgets);
    while (auto* entry = it.Next()) {
        bool isArea = entry->key.FindString(area, 0) >= 0;
        bool isButton = !isArea && entry->key.FindString(button, 0) >= 0;
        if (!isArea && !isButton)
            continue;
        AOIWidget* widget = reinterpret_cast<AOIWidget*>(entry->value);
        ATextArea* textArea = isArea ? dynamic_cast<ATextArea*>(widget) : nullptr;
        ATButton* textButton = isButton ? dynamic_cast<ATButton*>(widget) : nullptr;
        // The name alone is not enough: a widget of another type is skipped.
        if (!textArea && !textButton)
            continue;
        String text = textArea ? textArea->GetOriginalLabel() : textButton->GetOriginalLabel();
        for (int k = 0; k < 4; ++k)
            text = ReplaceMarker(text, markers[k], *values[k]);
        if (textArea)
            textArea->SetLabel(text);
        else
            textButton->SetLabel(text);
    }
}

RES_Obj AWindow::GetToolkitWindow()
{
    return GetToolkitObject();
}

bool AWindow::IsChildWindow()
{
    return childWindow != 0;
}

AWindow* AWindow::FromToolkit(RES_Obj window)
{
    if (!window || !RES_IsLive(window))
        return nullptr;
    // The client data is read back as an AOIWidget pointer and only then cast down, so a widget
    // that is not a window gives null.
    intptr_t client = RES_GetClientData(window);
    return client ? dynamic_cast<AWindow*>(reinterpret_cast<AOIWidget*>(client)) : nullptr;
}

void AWindow::ProcessPendingEvents()
{
    ++gPendingEventDepth;
    // The destructor lowers the count even when an exception leaves this call; otherwise toolkit
    // requests to close would go on being refused.
    struct Leave {
        ~Leave() { --gPendingEventDepth; }
    } leave;
    EVENT_ProcessPending();
}

bool AWindow::IsProcessingPendingEvents()
{
    return gPendingEventDepth > 0;
}
