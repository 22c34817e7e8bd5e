#pragma once

#include "ALayerParamFunCx.h"

// The parameters of an information or domain layer: a reference asks the
// layer's family for the value, so that the contours' own values and the
// interpolation between contours take part.
class AContourLayerFunCx : public ALayerParamFunCx {
public:
    // The owner is an information or domain layer, or none.
    explicit AContourLayerFunCx(ALayer* owner);
    ~AContourLayerFunCx() override = default;

    GeneralValue Evaluate(const String& name, const AArgumentValues& values, void* handle,
                          AEvalContext& context) override;
    // The family sets the layer, the parameter and the object in the context.
    int32_t EvaluateChangesContext(void* handle) override;
};
