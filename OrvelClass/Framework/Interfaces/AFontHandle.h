#pragma once
// A resource handle on a toolkit font.

#include "AResourceHandle.h"

class AFontHandle : public AResourceHandle {
public:
    AFontHandle() = default;
    explicit AFontHandle(RES_Obj object) : AResourceHandle(object) {}
    AFontHandle(const String& module, const String& name) : AResourceHandle(module, name) {}

    RES_Obj GetFont() const { return GetObject(); }
};
