/*
 * A panel where widget events from its children stop climbing: DispatchWidgetEvent hands them to
 * WidgetEvent, which announces them as a change.
 */
#include "APalette.h"

#include "AWidgetKind.h"

namespace {

AOIWidget* MakePalette(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW APalette(owner, parent, object);
}

const AWidgetKind paletteKind{MakePalette, 0};
AWidgetKindRegistrar paletteRegistrar("Palette", &paletteKind);

} // namespace

APalette::APalette(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
{
    CreateWithChildren(owner, parent, object);
}

int32_t APalette::DispatchWidgetEvent(const String& name, AOIWidget* sender, intptr_t value, int32_t)
{
    return WidgetEvent(name, sender, value);
}

int32_t APalette::WidgetEvent(const String&, AOIWidget* widget, intptr_t event)
{
    // The event becomes the aspect and the widget's address the value, which is the form
    // ARadioIButton::Update compares with. Returning 1 marks the event as handled.
    Changed(static_cast<int32_t>(event), reinterpret_cast<intptr_t>(widget));
    return 1;
}
