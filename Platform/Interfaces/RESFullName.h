// Full resource names: "module.window.object" for an object of a window
// instance, "module.window" for the window, "module.name" for a shared
// resource, and the module itself as an object whose children name its
// resources.
#pragma once

#include "RES.h"

#include <cstdint>
#include <string>

// The full name, cut to size - 1 characters and ended with a NUL; the name
// alone for an object of no module.
void RES_QueryFullName(RES_Obj object, char* buffer, int32_t size);
// "module": the module's object (the same one until the module goes);
// "module.name": the resource, as RES_LoadInit loads it. Raises the layer's
// failure when there is none.
RES_Obj RES_LoadByFullName(const std::string& fullName);
// A module's object gets one child per resource, in the order of the file,
// with the resource's name and class; other objects keep their children.
void RES_LoadChildren(RES_Obj object);
