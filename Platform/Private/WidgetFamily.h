// The check at the start of every call of one widget family: the object is
// live and its class is of the family's class.
#pragma once

#include "PlatformFailure.h"
#include "ResClass.h"
#include "ResObject.h"

#include <string>

// The live object; fails the call, naming it and the family ("a slider"),
// when the object is of another class.
template <class FamilyClass>
ResObject* WidgetOfFamily(RES_Obj object, const char* call, const char* family)
{
    ResObject* live = ResObject::Check(object, call);
    if (!dynamic_cast<const FamilyClass*>(&ResClass::Of(live->className)))
        PLATFORM_Fail(std::string(call) + ": the object is not " + family);
    return live;
}
