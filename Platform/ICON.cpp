// Icons and their images.
#include "ICON.h"

#include "ImageData.h"
#include "PlatformFailure.h"
#include "ResObject.h"

#include <memory>

namespace {

ResObject* Icon(RES_Obj icon, const char* call)
{
    ResObject* live = ResObject::Check(icon, call);
    if (live->kind != ResKind::Icon)
        PLATFORM_Fail(std::string(call) + ": the object is not an icon");
    return live;
}

// An icon whose resource text is "bits:" and hex digits, ceil(width / 8) bytes
// a row from the top, the high bit leftmost: 1 black, 0 transparent.
void DecodeBits(ResObject* icon)
{
    const std::string& text = icon->text;
    if (text.compare(0, 5, "bits:") != 0 || icon->box.w <= 0 || icon->box.h <= 0)
        return;
    int32_t w = icon->box.w, h = icon->box.h, rowBytes = (w + 7) / 8;
    std::string hex = text.substr(5);
    if (hex.size() != size_t(rowBytes) * size_t(h) * 2)
        return;
    auto image = std::make_unique<ImageData>();
    if (!image->Resize(w, h))
        return;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            size_t at = (size_t(y) * size_t(rowBytes) + size_t(x / 8)) * 2;
            unsigned value = 0;
            for (size_t i = at; i < at + 2; ++i) {
                char c = hex[i];
                int digit = c >= '0' && c <= '9' ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1));
                if (digit < 0)
                    return;
                value = value * 16 + unsigned(digit);
            }
            image->At(x, y) = (value >> (7 - x % 8)) & 1 ? 0xFF000000u : 0u;
        }
    STATE_Of(icon).image = std::move(image);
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
    if (!live->state || !live->state->bitsRead) {
        STATE_Of(live).bitsRead = true;
        if (!live->state->image)
            DecodeBits(live);
    }
    return live->state->image.get();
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
