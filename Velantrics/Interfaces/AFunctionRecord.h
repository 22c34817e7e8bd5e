#pragma once

#include <cstdint>

#include "AArgumentValues.h"
#include "AObject.h"
#include "APoint.h"
#include "GeneralValue.h"

class AArgumentList;
class AEvalContext;
class AFunCx;
class AFunctionRecord;
class AValueType;

// Computes a function's result from the evaluation point, the context's two
// input values, the argument values and the object key being computed. Failures
// are raised through the pending-error record.
using AEvaluationCallback = void (*)(GeneralValue& result, APoint point, GeneralValue input1, GeneralValue input2,
                                     const AArgumentValues& arguments, AFunctionRecord* record, intptr_t objectIndex,
                                     AFunCx* context);
// Runs before (or after) the arguments of an aggregate call are computed.
using AAggregateCallback = void (*)(AEvalContext& context, AArgumentList* arguments, AFunCx* functions);

// One named function of a string-map context.
class AFunctionRecord : public AObject {
public:
    // Takes the extra object over.
    AFunctionRecord(const char* name, AEvaluationCallback evaluate, AAggregateCallback begin, AAggregateCallback end,
                    AValueType* resultType, int32_t argumentCount, AValueType* const* argumentTypes, AObject* extra);
    AFunctionRecord(const AFunctionRecord&) = delete;
    AFunctionRecord& operator=(const AFunctionRecord&) = delete;
    ~AFunctionRecord() override;

    // The name as registered, in its registered letter case.
    const char* GetName() const { return name_; }
    AEvaluationCallback GetEvaluate() const { return evaluate_; }
    AAggregateCallback GetBegin() const { return begin_; }
    AAggregateCallback GetEnd() const { return end_; }
    AValueType* GetResultType() const { return resultType_; }
    // n >= 0: exactly n arguments; n < 0: at least -n.
    int32_t GetArgumentCount() const { return argumentCount_; }
    AValueType* const* GetArgumentTypes() const { return argumentTypes_; }
    AObject* GetExtra() const { return extra_; }
    // The kind of object (an AEvalContext::ObjectKind) the function computes
    // for; kNoObject (0) for any.
    int32_t GetRequiredObjectKind() const { return requiredKind_; }
    void SetRequiredObjectKind(int32_t kind) { requiredKind_ = kind; }

    bool AcceptsCount(int32_t count) const
    {
        return argumentCount_ >= 0 ? count == argumentCount_ : count >= -argumentCount_;
    }

private:
    const char* name_;
    AEvaluationCallback evaluate_;
    AAggregateCallback begin_;
    AAggregateCallback end_;
    AValueType* resultType_;
    int32_t argumentCount_;
    AValueType* const* argumentTypes_;
    AObject* extra_;
    int32_t requiredKind_ = 0;
};
