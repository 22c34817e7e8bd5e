#pragma once
// A resource handle on a toolkit cursor.

#include <cstdint>

#include "AResourceHandle.h"

class ACursorHandle : public AResourceHandle {
public:
    ACursorHandle() = default;
    explicit ACursorHandle(RES_Obj object) : AResourceHandle(object) {}
    ACursorHandle(const String& module, const String& name) : AResourceHandle(module, name) {}
    // The toolkit's cursor of that number.
    explicit ACursorHandle(int32_t number);

    RES_Obj GetCursor() const { return GetObject(); }
    RES_Obj Cursor() const { return GetObject(); }
};
