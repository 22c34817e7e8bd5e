#pragma once

#include <cstdint>

#include "AFunCx.h"

class AExpression;
class ALayer;
class AValueType;

// The names of a layer's parameters, written without brackets: a reference
// computes the parameter's expression for the same object and point as the
// referring one. A context without an owner knows no name.
class ALayerParamFunCx : public AFunCx {
public:
    explicit ALayerParamFunCx(ALayer* owner);
    ~ALayerParamFunCx() override = default;

    AFunCxList* FindSubContext(String& errorText, const String& name) override;
    AFunCx* FindFunction(const String& name, AArgumentList* arguments, bool brackets, int32_t kindMask, void*& handle,
                         AValueType*& resultType, String& errorText) override;
    GeneralValue Evaluate(const String& name, const AArgumentValues& values, void* handle,
                          AEvalContext& context) override;
    // A reference computes in the caller's own context and has no hooks.
    int32_t HasAggregateHooks(void* handle) override;
    int32_t EvaluateChangesContext(void* handle) override;

    // The first parameter among those of the mask whose name equals name in
    // any letter case: its expression as the handle and its value type.
    AFunCx* FindParameter(const String& name, int32_t kindMask, void*& handle, AValueType*& resultType);
    ALayer* GetOwnerLayer() const { return owner_; }

private:
    // The value type of the owner's parameter with that expression; none when it has none.
    AValueType* TypeOf(AExpression* expression) const;

    ALayer* owner_;
};
