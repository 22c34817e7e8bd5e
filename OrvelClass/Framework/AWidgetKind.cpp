#include "AWidgetKind.h"

#include "Map.h"

namespace {

// Created on the first registration: registrars run during static
// initialisation, in no fixed order across files.
Map<String, intptr_t>& Kinds()
{
    static Map<String, intptr_t>* kinds = new Map<String, intptr_t>();
    return *kinds;
}

} // namespace

void AWidgetKind::Register(const String& kind, const AWidgetKind* record)
{
    Kinds()[kind] = reinterpret_cast<intptr_t>(record);
}

const AWidgetKind* AWidgetKind::Find(const String& kind)
{
    auto found = Kinds().Find(kind);
    return found.Entry() ? reinterpret_cast<const AWidgetKind*>(found.Value()) : nullptr;
}

AWidgetKindRegistrar::AWidgetKindRegistrar(const char* kind, const AWidgetKind* record)
{
    AWidgetKind::Register(kind, record);
}
