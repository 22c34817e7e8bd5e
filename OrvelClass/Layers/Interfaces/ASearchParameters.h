#pragma once
// The parameter criteria of one search, prepared once: each criterion that is on
// with the expression of its name among the request's kinds, evaluated for each
// object in one error-tolerant context reused from object to object.
#include <cstdint>

#include "AEvalContext.h"
#include "APoint.h"

class AExpression;
class ALayer;
class AOverrideProvider;
class AParamRequest;
class ASearchRequest;

class ASearchParameters {
public:
    // The override values of the searched kind are asked first.
    ASearchParameters(ALayer* layer, const ASearchRequest& request, AOverrideProvider* overrides);
    // Whether any parameter criterion is on; only then is Matches worth a point.
    bool Any() const { return count_ > 0; }
    // Every criterion that is on is met by the object at the point. A criterion
    // whose parameter the layer does not hold is met by no object. The kind is
    // what the object key names.
    bool Matches(const APoint& point, intptr_t object, AEvalContext::ObjectKind kind);
    // The context, for a kind that prepares its own override values.
    AEvalContext& Context() { return context_; }

private:
    struct Criterion {
        const AParamRequest* request = nullptr;
        AExpression* expression = nullptr;
    };
    Criterion criteria_[3];
    int32_t count_ = 0;
    AEvalContext context_;
};
