#pragma once
// A resource handle on a toolkit colour.

#include "AResourceHandle.h"

class AColorHandle : public AResourceHandle {
public:
    AColorHandle() = default;
    explicit AColorHandle(RES_Obj object) : AResourceHandle(object) {}
    AColorHandle(const String& module, const String& name) : AResourceHandle(module, name) {}

    RES_Obj GetColor() const { return GetObject(); }
};
