#pragma once

#include <cstdint>

#include "AFunCx.h"

class ALayer;

// The root's context of the layers directly under it: a bare name of a layer
// that holds contours is that layer's value at the evaluation point, and a
// layer name before a dot leads the lookup into that layer's own list.
class ALayerRefFunCx : public AFunCx {
public:
    explicit ALayerRefFunCx(ALayer* root);
    ~ALayerRefFunCx() override = default;

    AFunCxList* FindSubContext(String& errorText, const String& name) override;
    AFunCx* FindFunction(const String& name, AArgumentList* arguments, bool brackets, int32_t kindMask, void*& handle,
                         AValueType*& resultType, String& errorText) override;
    GeneralValue Evaluate(const String& name, const AArgumentValues& values, void* handle,
                          AEvalContext& context) override;
    int32_t IsConstantFunction() override;
    int32_t HasAggregateHooks(void* handle) override;

private:
    // The first child of the root whose name equals name in any letter case.
    ALayer* FindChild(const String& name);

    ALayer* root_;
};
