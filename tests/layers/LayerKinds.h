#pragma once
// The five layer kinds, registered by the tests as the product's layer classes will
// register them: plain layers with the kinds' flags; a grid layer's description holds
// a default export template.

#include "ALayer.h"
#include "ALayerManager.h"

extern const char* const kGridTemplate;

// The product document's table of a new document's layers.
extern const ALayerManager::LayerSpec kDefaultLayers[];
