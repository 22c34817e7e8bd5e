/*
 * Supplies the common behaviour of tools that act on a layer view. Click and Drag call their On
 * hooks and tell the manager when the hook reports a use; the hooks here report none. All tools
 * share one default cursor, loaded at start-up and checked again whenever it is set.
 */
#include "ATool.h"

#include <new>

#include "ACursorHandle.h"
#include "AStartupRegistrar.h"
#include "ALayerView.h"
#include "AToolManager.h"
#include "ERR.h"
#include "EVENT.h"
#include "RES.h"
#include "RLIB.h"

namespace {

// Lives from the start-up run to program exit, in static storage that is
// never destroyed: at exit the toolkit may be gone.
alignas(ACursorHandle) unsigned char gCursorStorage[sizeof(ACursorHandle)];
ACursorHandle* gDefaultCursor = nullptr;

void LoadCursor()
{
    ATool::LoadDefaultCursor();
}

AStartupRegistrar gLoadCursor(LoadCursor);

} // namespace

void ATool::LoadDefaultCursor()
{
    // Without the module nothing is loaded and the present cursor stays.
    if (!RLIB_HasModule("TessorandMod"))
        return;
    // A handle whose resource library was unloaded is dropped, not released.
    if (gDefaultCursor && !gDefaultCursor->IsEmpty() && !RES_IsLive(gDefaultCursor->GetObject()))
        gDefaultCursor = nullptr;
    ERR_FRAME(frame, "ATool") {
        ERR_SetReportSilent(&frame);
        // Loaded into a local handle first, so a failed load leaves the shared cursor as it was.
        ACursorHandle loaded(String("TessorandMod"), String("crDefaultCursor"));
        if (!gDefaultCursor)
            gDefaultCursor = new (gCursorStorage) ACursorHandle();
        *gDefaultCursor = loaded;
    } ERR_ON_FAILURE(frame) {
        // A missing cursor is not treated as fatal: the failure ends here.
        ERR_Recover(&frame);
    }
}

ATool::ATool(AToolManager* manager, AToolRecord* record) : manager(manager), record(record) {}

void ATool::AttachLayer(ALayerView* next)
{
    layer = next;
}

void ATool::DetachLayer()
{
    // Only the pointer is dropped; the layer itself is not released.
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
    // A hook that returns 0 did not use the click, and the manager is not told.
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
    // Unlike Click and Drag, a double click is not reported to the manager.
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
    // The cursor's library may have been unloaded since the load, so liveness is tested at each
    // use. Otherwise the layer gets an empty handle.
    bool loaded = gDefaultCursor && !gDefaultCursor->IsEmpty() && RES_IsLive(gDefaultCursor->GetObject());
    layer->SetCursor(loaded ? *gDefaultCursor : ACursorHandle());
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
    // Each modifier is one bit, so combinations work: a value of 24 (8 + 16) means both Shift and
    // Ctrl are down.
    return (EVENT_GetKbMods() & 8) != 0;
}

bool ATool::IsCtrlDown()
{
    return (EVENT_GetKbMods() & 16) != 0;
}

bool ATool::IsModifier32Down()
{
    return (EVENT_GetKbMods() & 32) != 0;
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
    return manager ? manager->GetButtonValue() : 0;
}

void ATool::Update(int32_t aspect, AObject* sender, intptr_t value)
{
    // Passes two notices of the attached layer on as the tool's own: 5200 becomes 5700 and 5201
    // becomes 5701. Everything else goes to the base class.
    if (layer && sender == static_cast<AObject*>(layer) && (aspect == 5200 || aspect == 5201)) {
        Changed(aspect == 5200 ? 5700 : 5701, reinterpret_cast<intptr_t>(layer));
        return;
    }
    AObject::Update(aspect, sender, value);
}
