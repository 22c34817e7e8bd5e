#include "AResourceHandle.h"

#include "ERR.h"

AResourceHandle::AResourceHandle(RES_Obj held)
{
    Hold(held);
}

AResourceHandle::AResourceHandle(const String& module, const String& name)
{
    Hold(RES_LoadInit(module.CStr(), name.CStr()));
}

AResourceHandle::AResourceHandle(const AResourceHandle& other)
{
    Hold(other.object);
}

AResourceHandle& AResourceHandle::operator=(const AResourceHandle& other)
{
    if (this != &other)
        Hold(other.object);
    return *this;
}

AResourceHandle::~AResourceHandle()
{
    if (object)
        ERR_DropFailure([this] { RES_Release(object); });
}

void AResourceHandle::Hold(RES_Obj next)
{
    // The new share comes first, so handing a handle its own object keeps it alive.
    if (next)
        RES_Use(next);
    if (object)
        RES_Release(object);
    object = next;
}
