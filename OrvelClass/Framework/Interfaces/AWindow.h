#pragma once
// A toolkit window loaded by name from a resource module: the root of its
// interface tree and the panel that wraps its resource children by kind. It
// keeps a table of its named widgets and of bindings from widget names to
// procedures, opens centred on the display, runs modally when its resource
// says so, and routes the toolkit's key, menu and close notifications. The
// wrapper is the toolkit window's client, which is how the application finds
// the window (and the document behind it) from the toolkit's active window.

#include <cstdint>

#include "AOIPanel.h"
#include "AWidgetBinding.h"
#include "Map.h"
#include "String.h"

class AWindow : public AOIPanel {
public:
    // Loads the window; with a parent window it becomes a child window.
    AWindow(ACommandHandler* owner, AWindow* parent, intptr_t unused, const String& module, const String& name);
    // Terminates the toolkit window when it still exists, then deletes the
    // widget wrappers.
    ~AWindow() override;

    void HandleEvent(int32_t code) override;
    void ExecuteCommandMessage(int16_t number, intptr_t data, ACommandMessage* message) override;
    // 1550 posts a close of this window.
    void DoCommand(int16_t number) override;
    void UpdateMenus() override;
    AWindow* GetWindow() override;
    AWindow* GetTopWindow() override;
    int32_t DispatchWidgetEvent(const String& name, AOIWidget* sender, intptr_t value, int32_t kind) override;
    void Show() override;

    // Title, initialisation and centring on the display.
    virtual void Open();
    // Runs the toolkit's modal loop of a modal window and answers the value
    // that ended it; 0 at once for a window that is not modal.
    virtual int32_t RunModal();
    virtual bool IsActiveWindow();
    virtual void SetTitle(const String& title);
    // Deletes the window.
    virtual void Close(bool fromToolkit);
    virtual void RequestClose(bool fromToolkit);
    virtual void BindWidget(const String& name, AInterfaceObject* target, AWidgetProc procedure, int32_t triggerKind);
    virtual void BindWidgetToSelf(const String& name, AWidgetProc procedure, int32_t triggerKind);
    virtual void RegisterWidget(const String& name, AOIWidget* widget);
    virtual AOIWidget* FindWidget(const String& name);
    virtual bool HasWidget(const String& name);
    // Fills "@1" to "@4" into the texts the window's text areas and buttons
    // had at first; a parameter that holds a marker is not expanded again.
    virtual void SubstituteTexts(const String& p1, const String& p2, const String& p3, const String& p4);
    virtual RES_Obj GetToolkitWindow();
    virtual bool IsChildWindow();

    template <class T>
    void BindWidgetToSelf(const String& name, int32_t (T::*procedure)(AOIWidget*, intptr_t), int32_t triggerKind)
    {
        BindWidgetToSelf(name, static_cast<AWidgetProc>(procedure), triggerKind);
    }

    int32_t IsClosable() const { return closable; }
    void SetClosable(bool on) { closable = on ? 1 : 0; }

    // The wrapper of a toolkit window, or null.
    static AWindow* FromToolkit(RES_Obj window);
    // Replaces every occurrence of the marker, going on after each inserted
    // text, so the inserted text is never searched again.
    static String ReplaceMarker(const String& text, const char* marker, const String& value);
    // Lets the toolkit process the pending events inside a running operation:
    // a close the user asks for meanwhile is refused with a beep, so that no
    // window or document is deleted under the operation.
    static void ProcessPendingEvents();
    static bool IsProcessingPendingEvents();

protected:
    Map<String, intptr_t>& NamedWidgetTable() { return namedWidgets; }

    // A close from the toolkit while the window runs its modal loop: the loop
    // ends and the creator, which still holds the window, deletes it.
    virtual void CloseWhileModal();

private:
    void HandleKeyEvent(int32_t code);

    String moduleName;
    String windowName;
    int32_t closable = 1;
    int32_t childWindow = 0;
    Map<String, intptr_t> namedWidgets;
    Map<String, AWidgetBinding> bindings;
};
