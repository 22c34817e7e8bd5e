/*
 * Lets expressions refer to a layer's parameters by name: the lookup hands out the parameter's
 * AExpression as an untyped handle, and evaluation takes that handle back and computes it, unless
 * the context holds an override value for it.
 */
#include "ALayerParamFunCx.h"

#include "AExpression.h"
#include "AEvalContext.h"
#include "ALayer.h"
#include "ALayerInfo.h"
#include "ARealType.h"
#include "AValueType.h"

ALayerParamFunCx::ALayerParamFunCx(ALayer* owner) : owner_(owner) {}

AFunCxList* ALayerParamFunCx::FindSubContext(String&, const String&)
{
    return nullptr;
}

AFunCx* ALayerParamFunCx::FindFunction(const String& name, AArgumentList*, bool brackets, int32_t kindMask,
                                       void*& handle, AValueType*& resultType, String&)
{
    // A name used with brackets is never matched to a parameter.
    if (brackets)
        return nullptr;
    return FindParameter(name, kindMask, handle, resultType);
}

AFunCx* ALayerParamFunCx::FindParameter(const String& name, int32_t kindMask, void*& handle, AValueType*& resultType)
{
    if (owner_ == nullptr)
        return nullptr;
    const int32_t count = owner_->CountParameters(kindMask);
    const String wanted = name.ToUpper();
    for (int32_t i = 0; i < count; ++i) {
        if (owner_->GetParameterName(kindMask, i).ToUpper() == wanted) {
            handle = owner_->GetParameterExpression(kindMask, i);
            resultType = owner_->GetParameterType(kindMask, i);
            // The first parameter with the name ends the search even if it has no expression; the
            // result is then null, as Evaluate would have nothing to run.
            return handle != nullptr ? this : nullptr;
        }
    }
    return nullptr;
}

GeneralValue ALayerParamFunCx::Evaluate(const String&, const AArgumentValues&, void* handle, AEvalContext& context)
{
    auto* expression = static_cast<AExpression*>(handle);
    // A stored value has its parameter's type, and a computation works on Reals.
    if (context.HasOverride(expression))
        return ConvertValue(context.GetOverrideValue(expression), TypeOf(expression), ARealType::Instance());
    return expression->Eval(context);
}

// Finds the parameter again by its expression pointer. All kinds are searched, since the handle
// does not carry the mask it was found with.
AValueType* ALayerParamFunCx::TypeOf(AExpression* expression) const
{
    if (owner_ == nullptr)
        return nullptr;
    const int32_t count = owner_->CountParameters(ALayerInfo::kAllKinds);
    for (int32_t i = 0; i < count; ++i)
        if (owner_->GetParameterExpression(ALayerInfo::kAllKinds, i) == expression)
            return owner_->GetParameterType(ALayerInfo::kAllKinds, i);
    return nullptr;
}

int32_t ALayerParamFunCx::HasAggregateHooks(void*)
{
    return 0;
}

int32_t ALayerParamFunCx::EvaluateChangesContext(void*)
{
    return 0;
}
