#pragma once
// An interface object that wraps one toolkit object. While the wrapper lives
// it is the object's client and its notify procedure is installed in place of
// the object's own, which it keeps as the default handling.

#include <cstdint>

#include "AInterfaceObject.h"
#include "AResourceHandle.h"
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
    virtual void GetBox(AScreenRect16* box);
    virtual void GetBoxSize(AScreenPoint16* size);
    virtual void GetResourceBox(AScreenRect16* box);
    virtual bool CanClose();
    // Called after the initialisation notification.
    virtual void Initialized();
    virtual bool IsInitialized();

    void GainFocus();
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
