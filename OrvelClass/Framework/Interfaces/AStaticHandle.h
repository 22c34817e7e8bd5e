#pragma once
// A resource handle in static storage, filled by a start-up loader. Its share
// is never given back: at exit the toolkit may already be gone, and after a
// resource library was unloaded (tests load fresh ones) the old object may be
// freed and its address reused, so releasing it could hit another object. A
// new fill therefore replaces the handle without releasing the old share.

#include <new>

#include "ERR.h"
#include "RES.h"
#include "RLIB.h"
#include "String.h"

template <class Handle>
class AStaticHandle {
public:
    constexpr AStaticHandle() = default;
    AStaticHandle(const AStaticHandle&) = delete;
    AStaticHandle& operator=(const AStaticHandle&) = delete;

    void Set(const Handle& handle)
    {
        new (storage) Handle(handle);
        made = true;
    }
    // The held object, null when none is held or it no longer exists.
    RES_Obj Object() const
    {
        if (!made)
            return nullptr;
        RES_Obj object = Held()->GetObject();
        return object && RES_IsLive(object) ? object : nullptr;
    }

private:
    Handle* Held() const { return std::launder(reinterpret_cast<Handle*>(const_cast<unsigned char*>(storage))); }

    alignas(Handle) unsigned char storage[sizeof(Handle)] = {};
    bool made = false;
};

// Fills the slot from the module's named resource. A library without the
// module or the resource leaves the slot as it was, without a report:
// libraries made for a test hold only what the test needs.
template <class Handle>
void LoadStaticHandle(AStaticHandle<Handle>& slot, const char* module, const char* name)
{
    if (!RLIB_HasModule(module))
        return;
    ERR_FRAME(frame, "AStaticHandle") {
        ERR_SetReportSilent(&frame);
        slot.Set(Handle(String(module), String(name)));
    }
    ERR_ON_FAILURE(frame) {
        ERR_Recover(&frame);
    }
}
