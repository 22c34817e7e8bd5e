#pragma once
// The widget-kind registry: a resource child named "name*Kind" is wrapped by
// the factory registered under Kind. Registering a kind again replaces it.

#include <cstdint>

#include "RES.h"
#include "String.h"

class ACommandHandler;
class AOIPanel;
class AOIWidget;

// Creates the wrapper of a toolkit object, already created from the resource.
using AWidgetFactory = AOIWidget* (*)(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t extra);

struct AWidgetKind {
    AWidgetFactory factory = nullptr;
    intptr_t extra = 0;

    static void Register(const String& kind, const AWidgetKind* record);
    // The record of the kind, or null when it is not registered.
    static const AWidgetKind* Find(const String& kind);
};

// A static object per kind; its constructor enters the kind.
class AWidgetKindRegistrar {
public:
    AWidgetKindRegistrar(const char* kind, const AWidgetKind* record);
};
