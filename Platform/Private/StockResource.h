// Stock resources (colours, pens, patterns, cursors by number): made once,
// kept alive by a share of their own, made again after the layer freed them.
#pragma once

#include "RES.h"

class ResObject;

#include <functional>
#include <string>

RES_Obj STOCK_Get(ResKind kind, const std::string& key, const std::function<void(ResObject*)>& fill);
