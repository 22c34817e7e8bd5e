#pragma once
// Holds one share of a toolkit resource (pen, font, cursor, icon, pattern,
// colour): the share is taken when the handle comes into being or is copied,
// and given back when it is destroyed or overwritten. An empty handle takes
// and releases nothing.

#include "RES.h"
#include "String.h"

class AResourceHandle {
public:
    AResourceHandle() = default;
    // Takes a share on the object (none for null).
    explicit AResourceHandle(RES_Obj object);
    // Loads the resource of the module and takes a share on it.
    AResourceHandle(const String& module, const String& name);
    AResourceHandle(const AResourceHandle& other);
    AResourceHandle& operator=(const AResourceHandle& other);
    virtual ~AResourceHandle();

    RES_Obj GetObject() const { return object; }
    bool IsEmpty() const { return object == nullptr; }

protected:
    // Holds the object and takes a share, releasing the one held before.
    void Hold(RES_Obj next);

private:
    RES_Obj object = nullptr;
};
