#pragma once
// A resource handle on a toolkit fill pattern.

#include "AResourceHandle.h"

class APatternHandle : public AResourceHandle {
public:
    APatternHandle() = default;
    explicit APatternHandle(RES_Obj object) : AResourceHandle(object) {}
    APatternHandle(const String& module, const String& name) : AResourceHandle(module, name) {}

    RES_Obj GetPattern() const { return GetObject(); }
};
