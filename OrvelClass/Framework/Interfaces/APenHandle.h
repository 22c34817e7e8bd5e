#pragma once
// A resource handle on a toolkit pen.

#include <cstdint>

#include "AResourceHandle.h"

class APenHandle : public AResourceHandle {
public:
    APenHandle() = default;
    explicit APenHandle(RES_Obj object) : AResourceHandle(object) {}
    APenHandle(const String& module, const String& name) : AResourceHandle(module, name) {}
    // The toolkit's pen of that number.
    explicit APenHandle(int32_t number);

    RES_Obj GetPen() const { return GetObject(); }

    static APenHandle Solid();
};
