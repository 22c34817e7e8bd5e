/*
 * Keeps a table of named functions under their upper-case names, so that lookup ignores case, and
 * runs them for expressions. FindFunction hands out the matching record as an untyped handle; the
 * evaluation and aggregate methods cast it back without a check, so they need a handle obtained
 * there. The table owns its records: registering a name again or destroying the context deletes
 * them, and a handle to a deleted record must not be used any more.
 */
#include "AStringMapFunCx.h"

#include "AArgumentList.h"
#include "AEvalContext.h"
#include "AExpressionError.h"
#include "AFunctionMenu.h"
#include "APendingError.h"

AStringMapFunCx::AStringMapFunCx() = default;

// Nothing is taken over from the source. The records are owned through raw pointers, so a copied
// table would have both destructors delete the same ones.
AStringMapFunCx::AStringMapFunCx(const AStringMapFunCx&) : AFunCx() {}

AStringMapFunCx::~AStringMapFunCx()
{
    MapIterator<String, void*> it(functions_);
    while (it.Next() != nullptr)
        if (it.Value() != nullptr)
            A_DELETE(static_cast<AFunctionRecord*>(it.Value()));
}

AFunCxList* AStringMapFunCx::FindSubContext(String&, const String&)
{
    return nullptr;
}

AFunCx* AStringMapFunCx::FindFunction(const String& name, AArgumentList* arguments, bool brackets, int32_t kindMask,
                                      void*& handle, AValueType*& resultType, String& errorText)
{
    // A name without brackets is never a function here, and the caller's mask must share at least
    // one bit with this context's.
    if ((kindMask & kindMask_) == 0 || !brackets)
        return nullptr;
    MapIterator<String, void*> found = functions_.Find(name.ToUpper());
    if (found.Node() == nullptr)
        return nullptr;
    AFunctionRecord* record = static_cast<AFunctionRecord*>(found.Value());
    if (record == nullptr)
        return nullptr; // its registration ran out of memory
    int32_t count = arguments != nullptr ? arguments->Count() : 0;
    if (record->AcceptsCount(count)) {
        handle = record;
        resultType = record->GetResultType();
        return this;
    }
    // Only a known name with a wrong count gets this far. The text is appended, so messages
    // already in errorText survive; the earlier null returns leave it untouched.
    int32_t expected = record->GetArgumentCount();
    errorText += "* Parameters count for '";
    errorText += name;
    // A negative count stands for an open-ended list, and the bound reported is -count - 1: -3
    // gives 2.
    if (expected >= 0) {
        errorText += "' doesn't match\n  (expecting ";
        errorText += LongToString(expected);
    } else {
        errorText += "' doesn't match\n  (expecting more than";
        errorText += LongToString(-expected - 1);
    }
    errorText += " parameter(s) but ";
    errorText += LongToString(count);
    errorText += " were found!).\n\n";
    return nullptr;
}

GeneralValue AStringMapFunCx::Evaluate(const String&, const AArgumentValues& values, void* handle,
                                       AEvalContext& context)
{
    AFunctionRecord* record = static_cast<AFunctionRecord*>(handle);
    const int32_t required = record->GetRequiredObjectKind();
    // A record that requires kNoObject runs for a context of any kind.
    if (required != AEvalContext::kNoObject && context.GetObjectKind() != required) {
        // Its callback would read the key as an object it is not.
        APendingError::Clear();
        AExpressionError::RaiseSilent();
    }
    GeneralValue result;
    // The callback delivers its answer through the first parameter; result keeps its default value
    // if the callback leaves it alone.
    record->GetEvaluate()(result, context.GetPoint(), context.GetValueSlot1(), context.GetValueSlot2(), values, record,
                          context.GetObjectIndex(), this);
    return result;
}

void AStringMapFunCx::BeginAggregate(const String&, AEvalContext& context, void* handle, AArgumentList* arguments)
{
    AFunctionRecord* record = static_cast<AFunctionRecord*>(handle);
    // The hooks are optional: AddFunction registers null for both, and HasAggregateHooks is true
    // when just one is set, so each is tested before its call.
    if (record->GetBegin() != nullptr)
        record->GetBegin()(context, arguments, this);
}

void AStringMapFunCx::EndAggregate(const String&, AEvalContext& context, void* handle, AArgumentList* arguments)
{
    AFunctionRecord* record = static_cast<AFunctionRecord*>(handle);
    if (record->GetEnd() != nullptr)
        record->GetEnd()(context, arguments, this);
}

int32_t AStringMapFunCx::HasAggregateHooks(void* handle)
{
    AFunctionRecord* record = static_cast<AFunctionRecord*>(handle);
    return record->GetBegin() != nullptr || record->GetEnd() != nullptr;
}

int32_t AStringMapFunCx::EvaluateChangesContext(void*)
{
    return 0;
}

void AStringMapFunCx::FillFunctionMenu(AFunctionMenu& menu, int32_t kindMask)
{
    if ((kindMask & kindMask_) == 0)
        return;
    MapIterator<String, void*> it(functions_);
    while (it.Next() != nullptr) {
        AFunctionRecord* record = static_cast<AFunctionRecord*>(it.Value());
        if (record == nullptr)
            continue;
        // The argument count travels as the item's client word, negative for an open-ended list.
        menu.AddFunctionItem(record->GetName(), record->GetArgumentCount());
    }
}

void AStringMapFunCx::AddAggregate(const char* name, AEvaluationCallback evaluate, AAggregateCallback begin,
                                   AAggregateCallback end, AValueType* resultType, int32_t argumentCount,
                                   AValueType* const* argumentTypes, AObject* extra)
{
    // Looking up a new name inserts a null slot. If the allocation below yields null, the slot
    // stays in the table, which is why every reader tests the record.
    void*& slot = functions_[String(name).ToUpper()];
    // No context registers a name twice; a second registration replaces the first.
    if (slot != nullptr)
        A_DELETE(static_cast<AFunctionRecord*>(slot));
    slot = A_NEW AFunctionRecord(name, evaluate, begin, end, resultType, argumentCount, argumentTypes, extra);
    // The required kind is fixed at registration; changing requiredKind_ later affects only
    // functions added afterwards.
    if (slot != nullptr)
        static_cast<AFunctionRecord*>(slot)->SetRequiredObjectKind(requiredKind_);
}

void AStringMapFunCx::AddFunction(const char* name, AEvaluationCallback evaluate, AValueType* resultType,
                                  int32_t argumentCount, AValueType* const* argumentTypes, AObject* extra)
{
    AddAggregate(name, evaluate, nullptr, nullptr, resultType, argumentCount, argumentTypes, extra);
}
