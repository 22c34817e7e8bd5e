/*
 * Base for the tools that work on a layer. The calls from outside pass to the On... hooks, whose
 * defaults set the standard cursor or report the point as unused. A hook returns nonzero when it
 * used the point, and after a click or drag the manager is then told so. The layer is borrowed and
 * may be null between attachments.
 */
#include "ATool.h"

#include "ACursorHandle.h"
#include "ALayerView.h"
#include "AStartupRegistrar.h"
#include "AStaticHandle.h"
#include "AToolManager.h"
#include "EVENT.h"
#include "RES.h"

namespace {

// From the start-up run to program exit.
AStaticHandle<ACursorHandle> gDefaultCursor;

void LoadCursor()
{
    ATool::LoadDefaultCursor();
}

// Puts the loading of the cursor off to the start-up run.
AStartupRegistrar gLoadCursor(LoadCursor);

} // namespace

void ATool::LoadDefaultCursor()
{
    LoadStaticHandle(gDefaultCursor, "TessorandMod", "crDefaultCursor");
}

ATool::ATool(AToolManager* manager, AToolRecord* record) : manager(manager), record(record) {}

void ATool::AttachLayer(ALayerView* next)
{
    layer = next;
}

void ATool::DetachLayer()
{
    layer = nullptr;
}

bool ATool::IsAttached()
{
    return layer != nullptr;
}

int32_t ATool::IsEnabled()
{
    return 1;
}

void ATool::AdjustCursor(const AScreenPoint& point)
{
    OnAdjustCursor(point);
}

int32_t ATool::Click(const AScreenPoint& point)
{
    int32_t used = OnClick(point);
    // Only a point that was used counts as a use of the tool; the manager may then go back to the
    // default tool.
    if (used && manager)
        manager->AfterToolUse();
    return used;
}

int32_t ATool::Drag(const AScreenPoint& point)
{
    int32_t used = OnDrag(point);
    if (used && manager)
        manager->AfterToolUse();
    return used;
}

int32_t ATool::DoubleClick(const AScreenPoint& point)
{
    // Unlike a click or drag, a double click does not tell the manager.
    return OnDoubleClick(point);
}

int32_t ATool::IsReady()
{
    return 1;
}

void ATool::OnAdjustCursor(const AScreenPoint&)
{
    if (!layer)
        return;
    layer->SetCursor(ACursorHandle(gDefaultCursor.Object()));
}

int32_t ATool::OnClick(const AScreenPoint&)
{
    return 0;
}

int32_t ATool::OnDrag(const AScreenPoint&)
{
    return 0;
}

int32_t ATool::OnDoubleClick(const AScreenPoint&)
{
    return 0;
}

bool ATool::IsShiftDown()
{
    return (EVENT_GetKbMods() & EVENT_MOD_SHIFT) != 0;
}

bool ATool::IsCtrlDown()
{
    return (EVENT_GetKbMods() & EVENT_MOD_CTRL) != 0;
}

bool ATool::IsModifier32Down()
{
    // Tests the Alt key.
    return (EVENT_GetKbMods() & EVENT_MOD_ALT) != 0;
}

ALayerView* ATool::GetLayer()
{
    return layer;
}

AOIWidget* ATool::GetButton()
{
    return button;
}

bool ATool::HasButton()
{
    return button != nullptr;
}

int16_t ATool::GetButtonValue()
{
    // Without a manager the value is zero.
    return manager ? manager->GetButtonValue() : 0;
}

void ATool::Update(int32_t aspect, AObject* sender, intptr_t value)
{
    // Two changes of the attached layer are passed on under the tool's own numbers, 5200 as 5700
    // and 5201 as 5701, with the layer as the value. The same numbers from another sender go to
    // the base class.
    if (layer && sender == static_cast<AObject*>(layer) && (aspect == 5200 || aspect == 5201)) {
        Changed(aspect == 5200 ? 5700 : 5701, reinterpret_cast<intptr_t>(layer));
        return;
    }
    AObject::Update(aspect, sender, value);
}
