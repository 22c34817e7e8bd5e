#include "ALayerParamFunCx.h"

#include "AExpression.h"
#include "ALayer.h"

ALayerParamFunCx::ALayerParamFunCx(ALayer* owner) : owner_(owner) {}

AFunCxList* ALayerParamFunCx::FindSubContext(String&, const String&)
{
    return nullptr;
}

AFunCx* ALayerParamFunCx::FindFunction(const String& name, AArgumentList*, bool brackets, int32_t kindMask,
                                       void*& handle, AValueType*& resultType, String&)
{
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
            return handle != nullptr ? this : nullptr;
        }
    }
    return nullptr;
}

GeneralValue ALayerParamFunCx::Evaluate(const String&, const AArgumentValues&, void* handle, AEvalContext& context)
{
    return static_cast<AExpression*>(handle)->Eval(context);
}

int32_t ALayerParamFunCx::HasAggregateHooks(void*)
{
    return 0;
}

int32_t ALayerParamFunCx::EvaluateChangesContext(void*)
{
    return 0;
}
