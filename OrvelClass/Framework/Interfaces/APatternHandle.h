#pragma once
// A resource handle on a toolkit fill pattern.

#include <cstdint>

#include "AResourceHandle.h"

class APatternHandle : public AResourceHandle {
public:
    APatternHandle() = default;
    explicit APatternHandle(RES_Obj object) : AResourceHandle(object) {}
    APatternHandle(const String& module, const String& name) : AResourceHandle(module, name) {}

    RES_Obj GetPattern() const { return GetObject(); }

    static APatternHandle Empty();
    // The stock patterns 1 to 4.
    static APatternHandle Stock1();
    static APatternHandle Stock2();
    static APatternHandle Stock3();
    static APatternHandle Stock4();
};
