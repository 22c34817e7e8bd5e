/*
 * Lets an expression name a child layer of root_, as a sub-context or as a value. FindFunction
 * puts the child into the handle and returns this object, and Evaluate casts that handle back to
 * get the contour value.
 */
#include "ALayerRefFunCx.h"

#include "ALayer.h"
#include "ALayerInfo.h"
#include "ARealType.h"

ALayerRefFunCx::ALayerRefFunCx(ALayer* root) : root_(root) {}

// Both names are compared in upper case, so "Depth" finds "DEPTH"; of several matches the first
// child wins.
ALayer* ALayerRefFunCx::FindChild(const String& name)
{
    if (root_ == nullptr)
        return nullptr;
    const int16_t count = root_->GetChildLayerCount();
    const String wanted = name.ToUpper();
    for (int16_t i = 0; i < count; ++i) {
        ALayer* child = root_->GetChildLayer(i);
        if (child != nullptr && child->GetName().ToUpper() == wanted)
            return child;
    }
    return nullptr;
}

AFunCxList* ALayerRefFunCx::FindSubContext(String&, const String& name)
{
    return FindChild(name);
}

AFunCx* ALayerRefFunCx::FindFunction(const String& name, AArgumentList*, bool brackets, int32_t, void*& handle,
                                     AValueType*& resultType, String&)
{
    // A layer is referred to by its bare name, so a name with brackets is not matched.
    if (brackets)
        return nullptr;
    ALayer* child = FindChild(name);
    // Only a layer that holds contours can supply a value.
    if (child == nullptr || child->GetLayerInfo() == nullptr || child->GetLayerInfo()->HoldsContours() == 0)
        return nullptr;
    handle = child;
    resultType = ARealType::Instance();
    return this;
}

GeneralValue ALayerRefFunCx::Evaluate(const String&, const AArgumentValues&, void* handle, AEvalContext& context)
{
    return static_cast<ALayer*>(handle)->GetContourValue(context);
}

int32_t ALayerRefFunCx::IsConstantFunction()
{
    return 1;
}

int32_t ALayerRefFunCx::HasAggregateHooks(void*)
{
    return 0;
}
