#pragma once
// A resource handle on a toolkit pen.

#include "AResourceHandle.h"

class APenHandle : public AResourceHandle {
public:
    APenHandle() = default;
    explicit APenHandle(RES_Obj object) : AResourceHandle(object) {}
    APenHandle(const String& module, const String& name) : AResourceHandle(module, name) {}

    RES_Obj GetPen() const { return GetObject(); }
};
