/*
 * Tests objects against the parameter criteria of a search request. The constructor collects the
 * criteria that are on and looks up their expressions once; Matches then evaluates them for one
 * object at a time through a shared context, and a single miss rejects the object.
 */
#include "ASearchParameters.h"

#include "AExpression.h"
#include "ALayer.h"
#include "AParamRequest.h"
#include "ASearchMatcher.h"
#include "ASearchRequest.h"

ASearchParameters::ASearchParameters(ALayer* layer, const ASearchRequest& request, AOverrideProvider* overrides)
{
    const int32_t criteria = request.CountParamRequests() < 3 ? request.CountParamRequests() : 3;
    for (int32_t i = 0; i < criteria; ++i) {
        const AParamRequest* param = request.GetParamRequest(i);
        if (param == nullptr || !param->IsOn())
            continue;
        AExpression* expression = nullptr;
        if (layer != nullptr && !param->GetParameterName().IsEmpty())
            expression = layer->GetParameterExpressionByName(request.GetKindMask(), param->GetParameterName());
        // A criterion without an expression is kept, so that Matches rejects the object instead of
        // ignoring the condition. The request's criterion is held by pointer and must outlive this
        // object.
        criteria_[count_++] = Criterion{param, expression};
    }
    if (layer != nullptr)
        layer->SetEvalContext(&context_);
    context_.SetErrorTolerant(1);
    context_.SetOverrideValues(overrides);
}

bool ASearchParameters::Matches(const APoint& point, intptr_t object, AEvalContext::ObjectKind kind)
{
    context_.SetPoint(point);
    context_.SetObjectIndex(object, kind);
    for (int32_t i = 0; i < count_; ++i) {
        const Criterion& criterion = criteria_[i];
        if (criterion.expression == nullptr)
            return false;
        const AParamRequest& param = *criterion.request;
        // The number alone is compared; a failed computation compares as its number.
        const double value = criterion.expression->Eval(context_).GetReal();
        const bool met = ASearchMatcher::InRange(param.GetRangeType(), value, param.GetFrom(), param.GetTo());
        if (!ASearchMatcher::Passes(param.GetIs(), met))
            return false;
    }
    // Also reached when no criterion is on, so such a request accepts every object.
    return true;
}
