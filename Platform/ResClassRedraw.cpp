// The default redraw of a class: the object draws itself on 109.
#include "ResClass.h"

#include "RES.h"
#include "ResObject.h"
#include "WGT.h"

void ResClass::Redraw(ResObject* object) const
{
    RES_Notify(HandleOf(object), NFY_DRAW);
}
