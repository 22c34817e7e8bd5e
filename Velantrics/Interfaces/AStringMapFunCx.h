#pragma once

#include "AFunCx.h"
#include "AFunctionRecord.h"
#include "Map.h"

// A table of named functions called with brackets, registered by a subclass's
// constructor under their upper-cased names.
class AStringMapFunCx : public AFunCx {
public:
    AStringMapFunCx();
    // A copy is an empty context.
    AStringMapFunCx(const AStringMapFunCx&);
    AStringMapFunCx& operator=(const AStringMapFunCx&) { return *this; }
    ~AStringMapFunCx() override;

    AFunCxList* FindSubContext(String& errorText, const String& name) override;
    AFunCx* FindFunction(const String& name, AArgumentList* arguments, bool brackets, int32_t kindMask, void*& handle,
                         AValueType*& resultType, String& errorText) override;
    // Calls the record's callback; a function of one kind of object evaluated
    // for another fails silently. Final: a call node may call the callback of a
    // function of any object itself, as this does.
    GeneralValue Evaluate(const String& name, const AArgumentValues& values, void* handle, AEvalContext& context) final;
    void FillFunctionMenu(AFunctionMenu& menu, int32_t kindMask) override;
    void BeginAggregate(const String& name, AEvalContext& context, void* handle, AArgumentList* arguments) override;
    void EndAggregate(const String& name, AEvalContext& context, void* handle, AArgumentList* arguments) override;
    int32_t HasAggregateHooks(void* handle) override;
    // The callbacks see copies of the context's fields, never the context.
    int32_t EvaluateChangesContext(void* handle) final;

    virtual void AddAggregate(const char* name, AEvaluationCallback evaluate, AAggregateCallback begin,
                              AAggregateCallback end, AValueType* resultType, int32_t argumentCount,
                              AValueType* const* argumentTypes, AObject* extra);
    virtual void AddFunction(const char* name, AEvaluationCallback evaluate, AValueType* resultType,
                             int32_t argumentCount, AValueType* const* argumentTypes, AObject* extra);

    int32_t GetKindMask() const { return kindMask_; }

protected:
    void SetKindMask(int32_t mask) { kindMask_ = mask; }
    // The functions added after this compute only for an object of the kind
    // (an AEvalContext::ObjectKind; kNoObject for any).
    void RequireObjectKind(int32_t kind) { requiredKind_ = kind; }

private:
    Map<String, void*> functions_;
    int32_t kindMask_ = 0;
    int32_t requiredKind_ = 0;
};
