#pragma once

#include <cstdint>

#include "AArgumentValues.h"
#include "AObject.h"
#include "GeneralValue.h"
#include "String.h"

class AArgumentList;
class AEvalContext;
class AFunCxList;
class AFunctionMenu;
class AValueType;

// A function context gives names in expressions their meaning. The parser asks
// it to resolve a name; the call node calls back into the context that answered,
// with the opaque handle it gave. On its own it knows no name.
class AFunCx : public AObject {
public:
    AFunCx() = default;
    // Contexts are never copied: a copy knows nothing.
    AFunCx(const AFunCx&) : AObject() {}
    AFunCx& operator=(const AFunCx&) { return *this; }
    ~AFunCx() override = default;

    // The list of a sub-context named name (the part before a dot), or none.
    virtual AFunCxList* FindSubContext(String& errorText, const String& name);
    // This context when it knows the name for a call with these arguments and
    // brackets; fills the handle and the result's value type. A context that
    // knows the name but cannot take the call appends a message to errorText.
    virtual AFunCx* FindFunction(const String& name, AArgumentList* arguments, bool brackets, int32_t kindMask,
                                 void*& handle, AValueType*& resultType, String& errorText);
    virtual GeneralValue Evaluate(const String& name, const AArgumentValues& values, void* handle,
                                  AEvalContext& context);
    virtual void FillFunctionMenu(AFunctionMenu& menu, int32_t kindMask);
    virtual int32_t IsConstantFunction();
    virtual int32_t IsUniformFunction(void* handle);
    // Run around the computation of the arguments of a call, with the caller's
    // own context, so that what the first changes the second can put back.
    virtual void BeginAggregate(const String& name, AEvalContext& context, void* handle, AArgumentList* arguments);
    virtual void EndAggregate(const String& name, AEvalContext& context, void* handle, AArgumentList* arguments);
    // Whether the two hooks above do anything for the handle; asked once when
    // a call is built, so that calls of plain functions skip them.
    virtual int32_t HasAggregateHooks(void* handle);
    // Whether Evaluate may change the context it is given for the handle; when
    // not, it is given the caller's context rather than a copy.
    virtual int32_t EvaluateChangesContext(void* handle);
};
