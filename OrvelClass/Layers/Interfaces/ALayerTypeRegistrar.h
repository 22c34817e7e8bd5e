#pragma once

#include "ALayerType.h"
#include "Map.h"
#include "String.h"

// The layer-kind registry: kind name to its ALayerType, made on first use, never freed.
using ALayerTypeRegistry = Map<String, void*>;
ALayerTypeRegistry& EnsureLayerTypeRegistry();

// The kind's entry; null when the kind is not registered.
const ALayerType* FindLayerType(const String& kindName);

// A new layer of the kind under the parent, which then takes over the parent's
// settings; null for a kind that is not registered.
ALayer* CreateLayerOfType(const String& kindName, ALayer* parent, ALayerManager* manager);

// A static object of each layer kind's source file; a later entry of the same name
// replaces an earlier one.
class ALayerTypeRegistrar {
public:
    ALayerTypeRegistrar(const char* kindName, const ALayerType& type);
};
