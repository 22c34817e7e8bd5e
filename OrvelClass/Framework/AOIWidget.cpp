/*
 * Links a C++ wrapper to a toolkit object: the object's client data holds the wrapper's address
 * and its notify procedure becomes SharedNotify. A notification then goes from SharedNotify
 * through FromToolkit to the wrapper's HandleEvent, and on to the procedure that was there before
 * by way of DefaultHandling. CreateFromResource makes the link and places the wrapper under its
 * parent, and the destructor takes the link away. The box, colour and drawing methods pass the
 * stored object to the toolkit, so they need it to be set first.
 */
#include "AOIWidget.h"

#include "AOIPanel.h"
#include "AWidgetKind.h"
#include "AWindow.h"
#include "DRAW.h"
#include "ERR.h"
#include "NotifyCodes.h"
#include "PANEL.h"
#include "WGT.h"

namespace {

// Runs when a panel finds a child whose name ends in "*Wgt"; the extra value of the kind is not
// used here.
AOIWidget* MakeWidget(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    AOIWidget* widget = A_NEW AOIWidget();
    widget->CreateFromResource(owner, parent, object);
    return widget;
}

const AWidgetKind widgetKind{MakeWidget, 0};
AWidgetKindRegistrar widgetRegistrar("Wgt", &widgetKind);

} // namespace

AOIWidget::~AOIWidget()
{
    // Without this the toolkit would keep calling a wrapper that no longer exists. A failure is
    // dropped because it must not leave a destructor.
    ERR_DropFailure([this] { AttachNotify(false); });
}

void AOIWidget::SharedNotify(RES_Obj toolkitObject, int32_t code)
{
    // An object without a wrapper still gets the toolkit's default handling, so no notification is
    // lost.
    if (AOIWidget* wrapper = FromToolkit(toolkitObject))
        wrapper->HandleEvent(code);
    else
        RES_DefNfy(toolkitObject, code);
}

AOIWidget* AOIWidget::FromToolkit(RES_Obj toolkitObject)
{
    // Client data is read as a wrapper only when SharedNotify is installed; under another
    // procedure the same slot may hold something unrelated.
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
    case NFY_INIT:
        // The toolkit finishes its own initialization before the Initialized hook runs, so an
        // override finds the object ready.
        DefaultHandling(code);
        Initialized();
        break;
    case NFY_SIZE:
    case NFY_USER_SIZE: {
        // Default handling comes first so that the box read below already has the new size. Only
        // width and height are taken from it, as the node's origin is reset rather than moved to
        // the box position.
        DefaultHandling(code);
        SetNodeOrigin(AScreenPoint{});
        RES_Box box;
        RES_QueryBox(object, &box);
        SetNodeExtent(AScreenPoint{box.w, box.h});
        break;
    }
    case NFY_CLOSE_QUERY:
        // When CanClose returns false the query ends here and the earlier procedure never sees it.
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
    // A widget made in code joins its parent's toolkit panel.
    if (parent && object && !RES_IsNamed(object) && !RES_GetParent(object))
        if (RES_Obj panel = parent->GetToolkitWidget())
            PANEL_AddWgt(panel, object);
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
    // A null argument keeps the object that is already stored, so a subclass can set it before
    // calling.
    if (toolkitObject)
        object = toolkitObject;
    // Installed before the wrapper joins the tree, so notifications raised by the following steps
    // already reach it.
    AttachNotify(true);
    RES_Box box;
    RES_QueryBox(object, &box);
    // Only the position is passed on; the size follows from the size notifications in HandleEvent.
    Attach(owner, parent, AScreenPoint{box.x, box.y});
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
    // An event climbs from container to container until an override, such as the one in APalette,
    // answers it. The result is 0 when the chain ends at a container that is not a widget.
    AInterfaceObject* container = GetContainer();
    AOIWidget* widget = dynamic_cast<AOIWidget*>(container);
    return widget ? widget->DispatchWidgetEvent(name, sender, value, kind) : 0;
}

void AOIWidget::AttachNotify(bool install)
{
    if (!object || !RES_IsLive(object))
        return;
    if (install) {
        // The old procedure is kept for DefaultHandling and for the removal branch below.
        savedNotify = RES_GetNfyProc(object);
        // Set before SharedNotify is installed, since FromToolkit reads the wrapper from here on
        // the very first notification.
        RES_SetClientData(object, reinterpret_cast<intptr_t>(this));
        RES_SetNfyProcDS(object, SharedNotify, 0);
        return;
    }
    // Another wrapper has taken the object over, so its client data and procedure belong to that
    // one and must stay.
    if (RES_GetClientData(object) != reinterpret_cast<intptr_t>(this))
        return;
    RES_SetClientData(object, 0);
    RES_SetNfyProcDS(object, savedNotify, 0);
}

String AOIWidget::GetName()
{
    return object ? String(RES_GetName(object)) : String();
}

namespace {

RES_Box BoxOf(const AScreenRect16& rect)
{
    RES_Box box;
    box.x = rect.x;
    box.y = rect.y;
    box.w = rect.width;
    box.h = rect.height;
    return box;
}

} // namespace

// The toolkit receives the bare objects out of the handles; the caller's handles keep their own
// shares.
void AOIWidget::SetColors(const AColorHandle& first, const AColorHandle& second)
{
    DRAW_SetColors(object, first.GetColor(), second.GetColor());
}

void AOIWidget::SetPen(const APenHandle& pen)
{
    DRAW_SetPen(object, pen.GetPen());
}

void AOIWidget::SetPattern(const APatternHandle& pattern)
{
    DRAW_SetPattern(object, pattern.GetPattern());
}

void AOIWidget::SetFont(const AFontHandle& font)
{
    WGT_SetFont(object, font.GetFont());
}

// Both coordinates are converted in place, so the caller's values are overwritten.
void AOIWidget::ConvertWgtToAbs(int16_t* x, int16_t* y)
{
    WGT_ConvertWgtToAbs(object, x, y);
}

void AOIWidget::ConvertAbsToWgt(int16_t* x, int16_t* y)
{
    WGT_ConvertAbsToWgt(object, x, y);
}

void AOIWidget::Configure(const AScreenRect16* origin, const AScreenRect16* size)
{
    // Either rectangle may be null and is then passed on as null instead of as an empty box. The
    // copies are locals of this method so that their addresses stay valid during the call.
    RES_Box at = origin ? BoxOf(*origin) : RES_Box{};
    RES_Box extent = size ? BoxOf(*size) : RES_Box{};
    WGT_Configure(object, origin ? &at : nullptr, size ? &extent : nullptr);
}

void AOIWidget::SetBox(const AScreenRect16& rect)
{
    RES_Box box = BoxOf(rect);
    WGT_SetBox(object, &box);
}

void AOIWidget::GetBoxRect(AScreenRect16* out)
{
    GetBox(out);
}

int16_t AOIWidget::GetTextWidth(const String& text)
{
    int16_t width = 0;
    int16_t height = 0;
    // The toolkit reports both measures; the height is asked for only because the call needs
    // somewhere to put it.
    DRAW_QueryTextExt(object, text.CStr(), &width, &height);
    return width;
}

void AOIWidget::Enable()
{
    WGT_Enable(object);
}

void AOIWidget::Disable()
{
    WGT_Disable(object);
}

void AOIWidget::Show()
{
    WGT_SetVisible(object);
}

void AOIWidget::Hide()
{
    WGT_SetInvisible(object);
}

void AOIWidget::Invalidate(int32_t erase)
{
    WGT_Inval(object, erase);
}

void AOIWidget::Validate()
{
    // Validation is done on the container's toolkit widget, with this widget's box as the area. A
    // top widget whose container is not a widget has nowhere to do this and returns.
    AOIWidget* container = dynamic_cast<AOIWidget*>(GetContainer());
    if (!container)
        return;
    RES_Box box;
    RES_QueryBox(object, &box);
    DRAW_ValidRect(container->GetToolkitWidget(), &box);
}

void AOIWidget::DrawText(const String& text, int32_t position, int16_t align)
{
    DRAW_Text(object, position, align, text.CStr());
}

void AOIWidget::DrawIcon(const AIconHandle& icon, AScreenPoint16 point)
{
    RES_Box box; // no size: the icon's own
    box.x = point.x;
    box.y = point.y;
    DRAW_Icon(object, &box, icon.GetIcon());
}

void AOIWidget::DrawRect(const AScreenRect16& rect)
{
    RES_Box box = BoxOf(rect);
    DRAW_Rect(object, &box);
}

void AOIWidget::GetBox(AScreenRect16* out)
{
    RES_Box box;
    // The box as it is now, whereas GetResourceBox asks for the one that belongs to the resource.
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
    WGT_GetResBox(object, &box);
    *out = AScreenRect16{box.x, box.y, box.w, box.h};
}

// Override to refuse a close; HandleEvent asks this on each close query.
bool AOIWidget::CanClose()
{
    return true;
}

// Override for work that needs an initialized toolkit object; HandleEvent calls it after the
// default handling of NFY_INIT.
void AOIWidget::Initialized() {}

bool AOIWidget::IsInitialized()
{
    // The toolkit is asked each time, so there is no flag here to keep in step.
    return RES_IsInitialized(object);
}

void AOIWidget::GainFocus()
{
    WGT_GainFocus(object);
}
