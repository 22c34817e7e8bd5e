#pragma once

#include <cstdint>

#include "String.h"
#include "YBlock.h"

class AArgumentList;
class AFunCx;
class AFunctionMenu;
class AValueType;

// The function contexts a layer offers to expressions, and the list of the
// parent layer. Functions are looked up from the root downwards, sub-contexts
// from the layer upwards. Every layer is one.
class AFunCxList {
public:
    AFunCxList() = default;
    // A list is never copied: a copy is empty and has no owner.
    AFunCxList(const AFunCxList&) {}
    AFunCxList& operator=(const AFunCxList&) { return *this; }
    virtual ~AFunCxList();

    // Appends the context and takes it over.
    virtual void AddContext(AFunCx* context);
    virtual void NotifyOwner2();
    virtual void NotifyOwner3();
    virtual AFunCxList* FindSubContext(const String& name, bool localOnly, String& errorText);
    virtual AFunCx* FindFunction(const String& name, AArgumentList* arguments, bool brackets, bool localOnly,
                                 int32_t kindMask, void*& handle, AValueType*& resultType, String& errorText);
    virtual void FillFunctionMenu(AFunctionMenu& menu, int32_t kindMask);
    virtual void SetOwner(AFunCxList* owner);
    virtual AFunCxList* GetOwner();

    int32_t CountContexts() const;
    AFunCx* GetContext(int32_t index) const;

private:
    AFunCxList* owner_ = nullptr;
    YBlock<AFunCx*> contexts_;
};
