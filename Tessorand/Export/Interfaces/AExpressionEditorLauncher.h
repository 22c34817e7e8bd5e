#pragma once
// What the template editor asks of the expression editor: run it modally on an
// expression with the layers' descriptions, the current layer's index and the
// parameter kinds that may be used. The expression editor registers its
// launcher here; without one the editor's expression buttons do nothing.

#include <cstdint>

#include "String.h"
#include "YBlock.h"

class ALayerInfo;
class ALayerManager;

class AExpressionEditorLauncher {
public:
    struct Request {
        // Copies of every layer's description, deleted by the caller afterwards.
        YBlock<ALayerInfo*>* layerInfos = nullptr;
        String expression;
        // From 0.
        int32_t layerIndex = 0;
        // -1: no parameter is edited.
        int32_t parameterIndex = -1;
        int32_t kinds = 16;
        ALayerManager* layers = nullptr;
    };

    virtual ~AExpressionEditorLauncher() = default;
    // True after OK, with the expression the user built.
    virtual bool Edit(const Request& request, String* expression) = 0;

    // The launcher in use, not owned; null removes it.
    static void Install(AExpressionEditorLauncher* launcher);
    static AExpressionEditorLauncher* Installed();
};
