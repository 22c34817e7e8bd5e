#pragma once

#include <cstdint>

#include "String.h"
#include "YBlock.h"

class AExpression;
class ALayer;
class ALayerInfo;
class ALayerManager;

// What the lists of the layers dialog ask of it and tell it. Layers and parameters
// count from 1; a layer argument of 0 means the current layer; parameters are counted
// among all kinds. The dialog works on copies of the layers' descriptions.
class ALayersDialogInterface {
public:
    virtual ~ALayersDialogInterface() = default;

    virtual void SelectParameter(int32_t parameter) = 0;
    virtual void RenameParameter(const String& name, int32_t parameter, int32_t layer, bool renameReferences,
                                 bool warnDuplicate) = 0;
    virtual void SetParameterText(const String& text, int32_t parameter, int32_t layer) = 0;
    virtual void SetExpressionText(const String& text, int32_t parameter, int32_t layer) = 0;

    virtual int32_t GetLayerCount() = 0;
    virtual int32_t GetCurrentLayerIndex() = 0;
    // 0 when no parameter is current.
    virtual int32_t GetCurrentParameterIndex() = 0;
    // The kind mask of the current parameter, 16 when there is none.
    virtual int32_t GetCurrentKind() = 0;
    virtual YBlock<ALayerInfo*>& GetLayerInfos() = 0;
    virtual ALayerManager* GetLayerManager() = 0;

    virtual String GetLayerName(int32_t layer) = 0;
    // The document's layer; none while the description's layer is not created.
    virtual ALayer* GetLayer(int32_t layer) = 0;
    virtual int32_t HoldsContours(int32_t layer) = 0;
    virtual int32_t CountParameters(int32_t layer) = 0;

    virtual String GetParameterName(int32_t parameter, int32_t layer) = 0;
    virtual String GetParameterText(int32_t parameter, int32_t layer) = 0;
    virtual String GetTypeName(int32_t parameter, int32_t layer) = 0;
    virtual AExpression* GetExpression(int32_t parameter, int32_t layer) = 0;
    virtual String GetExpressionText(int32_t parameter, int32_t layer) = 0;
    virtual int32_t GetParameterKind(int32_t parameter, int32_t layer) = 0;
};
