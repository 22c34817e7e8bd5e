// Icons and their images.
#include "ICON.h"

#include "ImageData.h"
#include "PlatformFailure.h"
#include "ResObject.h"

namespace {

ResObject* Icon(RES_Obj icon, const char* call)
{
    ResObject* live = ResObject::Check(icon, call);
    if (live->kind != ResKind::Icon)
        PLATFORM_Fail(std::string(call) + ": the object is not an icon");
    return live;
}

} // namespace

const char* ICON_Class()
{
    return "Icon";
}

RES_Obj ICON_Create()
{
    return new ResObject(ResKind::Icon, ICON_Class(), std::string());
}

void ICON_SetImage(RES_Obj icon, IMAGE_Obj image)
{
    ResObject* live = Icon(icon, "ICON_SetImage");
    STATE_Of(live).image.reset(image);
}

IMAGE_Obj ICON_GetImage(RES_Obj icon)
{
    ResObject* live = Icon(icon, "ICON_GetImage");
    return live->state ? live->state->image.get() : nullptr;
}

void ICON_QuerySize(RES_Obj icon, int16_t* width, int16_t* height)
{
    ResObject* live = Icon(icon, "ICON_QuerySize");
    if (IMAGE_Obj image = ICON_GetImage(live)) {
        IMAGE_QuerySize(image, width, height);
        return;
    }
    *width = live->box.w;
    *height = live->box.h;
}
