/*
 * Evaluates a contour layer's functions by handing its family the expression behind the opaque
 * handle; the name and argument values matter only when the owner is no contour layer and the base
 * class answers.
 */
#include "AContourLayerFunCx.h"

#include "AContourLayer.h"
#include "AExpression.h"
#include "AGraphicContourFamily.h"

AContourLayerFunCx::AContourLayerFunCx(ALayer* owner) : ALayerParamFunCx(owner) {}

GeneralValue AContourLayerFunCx::Evaluate(const String& name, const AArgumentValues& values, void* handle,
                                          AEvalContext& context)
{
    auto* layer = dynamic_cast<AContourLayer*>(GetOwnerLayer());
    if (layer == nullptr)
        return ALayerParamFunCx::Evaluate(name, values, handle, context);
    return layer->GetFamily()->EvaluateValue(layer, context, static_cast<AExpression*>(handle));
}

int32_t AContourLayerFunCx::EvaluateChangesContext(void*)
{
    return 1;
}
