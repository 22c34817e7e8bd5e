/*
 * Wraps a toolkit object by storing the wrapper in its client data and putting SharedNotify in
 * place of its notify procedure. Events then travel from SharedNotify through FromToolkit to
 * HandleEvent, and from there through DefaultHandling to the procedure that was installed before.
 * CreateFromResource sets this up and places the widget under its parent; the destructor takes it
 * back.
 */
#include "AOIWidget.h"

#include "AOIPanel.h"
#include "AWidgetKind.h"
#include "AWindow.h"
#include "WGT.h"

namespace {

AOIWidget* MakeWidget(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    AOIWidget* widget = A_NEW AOIWidget();
    widget->CreateFromResource(owner, parent, object);
    return widget;
}

const AWidgetKind widgetKind{MakeWidget, 0};
// Registration happens during static initialisation; creating a "Wgt" object then goes through
// MakeWidget.
AWidgetKindRegistrar widgetRegistrar("Wgt", &widgetKind);

} // namespace

AOIWidget::~AOIWidget()
{
    AttachNotify(false);
}

void AOIWidget::SharedNotify(RES_Obj toolkitObject, int32_t code)
{
    if (AOIWidget* wrapper = FromToolkit(toolkitObject))
        wrapper->HandleEvent(code);
    else
        RES_DefNfy(toolkitObject, code);
}

AOIWidget* AOIWidget::FromToolkit(RES_Obj toolkitObject)
{
    // Client data can be read as a wrapper only if SharedNotify is installed; with another
    // procedure it may hold anything.
    if (!toolkitObject || !RES_IsLive(toolkitObject) || RES_GetNfyProc(toolkitObject) != SharedNotify)
        return nullptr;
    return reinterpret_cast<AOIWidget*>(RES_GetClientData(toolkitObject));
}

void AOIWidget::DefaultHandling(int32_t code)
{
    // A saved procedure that is the shared one (the object was taken over
    // from another wrapper) must not come back here.
    if (!savedNotify || savedNotify == SharedNotify)
        RES_DefNfy(object, code);
    else
        savedNotify(object, code);
}

void AOIWidget::HandleEvent(int32_t code)
{
    switch (code) {
    case 0:
        // The toolkit finishes its own initialisation before the Initialized hook runs.
        DefaultHandling(code);
        Initialized();
        break;
    case 110:
    case 111: {
        // The toolkit handles the event first, so the box read below is the resulting one.
        DefaultHandling(code);
        SetNodeOrigin(AScreenPoint{});
        RES_Box box;
        RES_QueryBox(object, &box);
        SetNodeExtent(AScreenPoint{box.w, box.h});
        break;
    }
    case 114:
        // When CanClose refuses, the event is dropped and the toolkit never sees it.
        if (CanClose())
            DefaultHandling(code);
        break;
    default:
        DefaultHandling(code);
        break;
    }
}

void AOIWidget::SetParent(AInterfaceObject* parent)
{
    // Adding an unnamed object to its parent's toolkit panel waits for the
    // toolkit's panel call.
    AInterfaceObject::SetParent(parent);
}

RES_Obj AOIWidget::GetToolkitWidget()
{
    return object;
}

void AOIWidget::GetExtent(AScreenPoint* size)
{
    RES_Box box;
    if (object)
        RES_QueryBox(object, &box);
    *size = AScreenPoint{box.w, box.h};
}

void AOIWidget::CreateFromResource(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj toolkitObject)
{
    // A null argument keeps an object that was set earlier.
    if (toolkitObject)
        object = toolkitObject;
    AttachNotify(true);
    RES_Box box;
    RES_QueryBox(object, &box);
    Attach(owner, parent, AScreenPoint{box.x, box.y});
    // Only named objects with both a parent and a window can be found by name later.
    if (parent)
        if (AWindow* window = GetWindow())
            if (RES_IsNamed(object))
                window->RegisterWidget(RES_GetName(object), this);
}

AInterfaceObject* AOIWidget::GetContainer()
{
    return GetParent();
}

int32_t AOIWidget::DispatchWidgetEvent(const String& name, AOIWidget* sender, intptr_t value, int32_t kind)
{
    AInterfaceObject* container = GetContainer();
    AOIWidget* widget = dynamic_cast<AOIWidget*>(container);
    // The event climbs from container to container. A container that is not a widget, or none at
    // all, ends the climb with 0.
    return widget ? widget->DispatchWidgetEvent(name, sender, value, kind) : 0;
}

void AOIWidget::AttachNotify(bool install)
{
    if (!object || !RES_IsLive(object))
        return;
    if (install) {
        // Kept for DefaultHandling, which passes events on to it, and for the removal below.
        savedNotify = RES_GetNfyProc(object);
        RES_SetClientData(object, reinterpret_cast<intptr_t>(this));
        RES_SetNfyProcDS(object, SharedNotify, 0);
        return;
    }
    // If a second wrapper has taken the object over, the client data points to that one. The first
    // wrapper must then leave the hook in place, or the second would get no more events.
    if (RES_GetClientData(object) != reinterpret_cast<intptr_t>(this))
        return;
    RES_SetClientData(object, 0);
    RES_SetNfyProcDS(object, savedNotify, 0);
}

String AOIWidget::GetName()
{
    return object ? String(RES_GetName(object)) : String();
}

void AOIWidget::GetBox(AScreenRect16* out)
{
    RES_Box box;
    RES_QueryBox(object, &box);
    *out = AScreenRect16{box.x, box.y, box.w, box.h};
}

void AOIWidget::GetBoxSize(AScreenPoint16* size)
{
    RES_Box box;
    RES_QueryBox(object, &box);
    *size = AScreenPoint16{box.w, box.h};
}

void AOIWidget::GetResourceBox(AScreenRect16* out)
{
    RES_Box box;
    RES_QueryResBox(object, &box);
    *out = AScreenRect16{box.x, box.y, box.w, box.h};
}

bool AOIWidget::CanClose()
{
    return true;
}

void AOIWidget::Initialized() {}

bool AOIWidget::IsInitialized()
{
    return RES_IsInitialized(object);
}

void AOIWidget::GainFocus()
{
    WGT_GainFocus(object);
}
