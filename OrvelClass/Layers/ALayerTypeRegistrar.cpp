/*
 * Maps kind names to layer types and creates layers through them. A registrar stores its own heap
 * copy of a type as an untyped pointer, which FindLayerType casts back and CreateLayerOfType uses
 * to call the creator.
 */
#include "ALayerTypeRegistrar.h"

#include "ALayer.h"

namespace {

// Kept for the whole run: kinds register from static initialisers in any order.
ALayerTypeRegistry* gRegistry = nullptr;

} // namespace

ALayerTypeRegistry& EnsureLayerTypeRegistry()
{
    if (gRegistry == nullptr) {
        gRegistry = new ALayerTypeRegistry;
    }
    return *gRegistry;
}

const ALayerType* FindLayerType(const String& kindName)
{
    ALayerTypeRegistry& registry = EnsureLayerTypeRegistry();
    auto found = registry.Find(kindName);
    return found.Entry() != nullptr ? static_cast<const ALayerType*>(found.Value()) : nullptr;
}

ALayer* CreateLayerOfType(const String& kindName, ALayer* parent, ALayerManager* manager)
{
    const ALayerType* type = FindLayerType(kindName);
    if (type == nullptr || type->creator == nullptr) {
        return nullptr;
    }
    // The parent must not be null, as its owner is passed on.
    ALayer* layer = type->creator(parent->GetOwner(), parent, kindName, manager);
    if (layer != nullptr) {
        layer->InheritFromParent();
    }
    return layer;
}

ALayerTypeRegistrar::ALayerTypeRegistrar(const char* kindName, const ALayerType& type)
{
    ALayerTypeRegistry& registry = EnsureLayerTypeRegistry();
    void*& entry = registry[String(kindName)];
    // Registering a name again replaces the earlier copy, which ends pointers that FindLayerType
    // returned for it.
    delete static_cast<ALayerType*>(entry);
    entry = new ALayerType(type);
}
