#pragma once
// An interface object that wraps one toolkit object. While the wrapper lives
// it is the object's client and its notify procedure is installed in place of
// the object's own, which it keeps as the default handling.

#include <cstdint>

#include "AColorHandle.h"
#include "AFontHandle.h"
#include "AIconHandle.h"
#include "AInterfaceObject.h"
#include "APatternHandle.h"
#include "APenHandle.h"
#include "String.h"

class AOIWidget : public AInterfaceObject {
public:
    AOIWidget() = default;
    ~AOIWidget() override;

    // A toolkit notification (the shared notify procedure calls it).
    virtual void HandleEvent(int32_t code);
    // A toolkit object without a resource name joins the parent's toolkit panel.
    void SetParent(AInterfaceObject* parent) override;
    RES_Obj GetToolkitWidget() override;
    void GetExtent(AScreenPoint* size) override;

    // Takes the toolkit object (none: the one stored before), installs the
    // notify procedure, attaches to the parent and registers its name in the
    // enclosing window.
    virtual void CreateFromResource(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    virtual AInterfaceObject* GetContainer();
    // Passes a user action up to the window that reacts by name.
    virtual int32_t DispatchWidgetEvent(const String& name, AOIWidget* sender, intptr_t value, int32_t kind);
    virtual void AttachNotify(bool install);
    virtual String GetName();
    virtual void SetColors(const AColorHandle& first, const AColorHandle& second);
    virtual void SetPen(const APenHandle& pen);
    virtual void SetPattern(const APatternHandle& pattern);
    virtual void SetFont(const AFontHandle& font);
    virtual void ConvertWgtToAbs(int16_t* x, int16_t* y);
    virtual void ConvertAbsToWgt(int16_t* x, int16_t* y);
    virtual void Configure(const AScreenRect16* origin, const AScreenRect16* size);
    virtual void SetBox(const AScreenRect16& box);
    virtual void GetBox(AScreenRect16* box);
    virtual void GetBoxSize(AScreenPoint16* size);
    virtual void GetBoxRect(AScreenRect16* box);
    virtual void GetResourceBox(AScreenRect16* box);
    virtual int16_t GetTextWidth(const String& text);
    virtual void Enable();
    virtual void Disable();
    virtual void Show();
    virtual void Hide();
    virtual void Invalidate(int32_t erase);
    // Marks its own box valid in the container's toolkit widget.
    virtual void Validate();
    virtual bool CanClose();
    // Called after the initialisation notification.
    virtual void Initialized();
    virtual bool IsInitialized();
    virtual void DrawText(const String& text, int32_t position, int16_t align);

    void GainFocus();
    void DrawIcon(const AIconHandle& icon, AScreenPoint16 point);
    void DrawRect(const AScreenRect16& rect);
    RES_Obj GetToolkitObject() const { return object; }

    // The notify procedure of every wrapped object: finds the wrapper in the
    // client word; without one the toolkit's own handling runs.
    static void SharedNotify(RES_Obj object, int32_t code);
    // The wrapper of a toolkit object, or null.
    static AOIWidget* FromToolkit(RES_Obj object);

protected:
    // The default handling: the saved notify procedure.
    void DefaultHandling(int32_t code);
    void SetToolkitObject(RES_Obj toolkitObject) { object = toolkitObject; }

private:
    RES_Obj object = nullptr;
    RES_NfyProc savedNotify = nullptr;
};
