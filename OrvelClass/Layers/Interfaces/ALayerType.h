#pragma once

#include <cstdint>

#include "String.h"

class ACommandHandler;
class ALayer;
class ALayerManager;
class AValueType;

// Makes a new layer of one kind under a parent: (the parent's owner, the parent, the
// kind name, the layer manager). Its name stays empty until the caller gives it one.
using ALayerCreator = ALayer* (*)(ACommandHandler* owner, ALayer* parent, const String& kindName,
                                  ALayerManager* manager);

// The entry of a layer kind in the layer-kind registry.
struct ALayerType {
    enum KindCode : int32_t { kNone = 0, kDomain = 1, kGrid = 2, kMesh = 3 };

    ALayerCreator creator = nullptr;
    int32_t holdsContours = 0;
    int32_t hasParameters = 0;
    int32_t kindCode = kNone;
    // The value type of a parameter every new layer of the kind gets; none when null.
    AValueType* defaultParameterType = nullptr;
};
