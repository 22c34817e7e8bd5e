/*
 * Default answers for a function context that offers nothing: lookups find nothing, Evaluate gives
 * a default value, and the menu and aggregate hooks do nothing. Derived contexts override what
 * they support.
 */
#include "AFunCx.h"

AFunCxList* AFunCx::FindSubContext(String&, const String&)
{
    return nullptr;
}

AFunCx* AFunCx::FindFunction(const String&, AArgumentList*, bool, int32_t, void*&, AValueType*&, String&)
{
    return nullptr;
}

GeneralValue AFunCx::Evaluate(const String&, const AArgumentValues&, void*, AEvalContext&)
{
    return GeneralValue();
}

void AFunCx::FillFunctionMenu(AFunctionMenu&, int32_t) {}
int32_t AFunCx::IsConstantFunction()
{
    return 1;
}
int32_t AFunCx::IsUniformFunction(void*)
{
    return 0;
}
void AFunCx::BeginAggregate(const String&, AEvalContext&, void*, AArgumentList*) {}
void AFunCx::EndAggregate(const String&, AEvalContext&, void*, AArgumentList*) {}
int32_t AFunCx::HasAggregateHooks(void*)
{
    return 1;
}
int32_t AFunCx::EvaluateChangesContext(void*)
{
    // The cautious default: a function counts as changing the context unless its context class
    // says otherwise.
    return 1;
}
