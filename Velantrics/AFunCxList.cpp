/*
 * Keeps an ordered list of function contexts and a link to an owner list, so that lists form a
 * chain of scopes. Function lookups go up the chain before the list's own contexts are asked,
 * while sub-context lookups ask the own contexts first. Notifications and menu filling also travel
 * to the owner, and a list without one ends the chain.
 */
#include "AFunCxList.h"

#include "AFunCx.h"

AFunCxList::~AFunCxList()
{
    // Only the contexts are deleted; owner_ is not touched.
    contexts_.DeleteAll();
}

void AFunCxList::AddContext(AFunCx* context)
{
    contexts_.InsertAt(context, -1);
}

void AFunCxList::NotifyOwner2()
{
    if (owner_ != nullptr)
        owner_->NotifyOwner2();
}

void AFunCxList::NotifyOwner3()
{
    if (owner_ != nullptr)
        owner_->NotifyOwner3();
}

AFunCxList* AFunCxList::FindSubContext(const String& name, bool localOnly, String& errorText)
{
    for (int32_t i = 0; i < contexts_.Count(); ++i) {
        AFunCxList* found = contexts_.At(i)->FindSubContext(errorText, name);
        if (found != nullptr)
            return found;
    }
    // With localOnly set, the search stops at this list.
    if (!localOnly && owner_ != nullptr)
        return owner_->FindSubContext(name, localOnly, errorText);
    return nullptr;
}

AFunCx* AFunCxList::FindFunction(const String& name, AArgumentList* arguments, bool brackets, bool localOnly,
                                 int32_t kindMask, void*& handle, AValueType*& resultType, String& errorText)
{
    // The owner is asked first, so an outer function wins over one of the same name here.
    if (!localOnly && owner_ != nullptr) {
        AFunCx* found =
            owner_->FindFunction(name, arguments, brackets, localOnly, kindMask, handle, resultType, errorText);
        if (found != nullptr)
            return found;
    }
    for (int32_t i = 0; i < contexts_.Count(); ++i) {
        AFunCx* found =
            contexts_.At(i)->FindFunction(name, arguments, brackets, kindMask, handle, resultType, errorText);
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

void AFunCxList::FillFunctionMenu(AFunctionMenu& menu, int32_t kindMask)
{
    // Contexts fill the menu from last to first, the reverse of the lookup order.
    for (int32_t i = contexts_.Count() - 1; i >= 0; --i)
        contexts_.At(i)->FillFunctionMenu(menu, kindMask);
    if (owner_ != nullptr)
        owner_->FillFunctionMenu(menu, kindMask);
}

void AFunCxList::SetOwner(AFunCxList* owner)
{
    owner_ = owner;
}

AFunCxList* AFunCxList::GetOwner()
{
    return owner_;
}

int32_t AFunCxList::CountContexts() const
{
    return contexts_.Count();
}

AFunCx* AFunCxList::GetContext(int32_t index) const
{
    return contexts_.At(index);
}
