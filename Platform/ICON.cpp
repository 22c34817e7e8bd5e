// Icons and their images.
#include "ICON.h"

#include "ImageCodec.h"
#include "ImageData.h"
#include "PlatformFailure.h"
#include "ResLibrary.h"
#include "ResModule.h"
#include "ResObject.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

ResObject* Icon(RES_Obj icon, const char* call)
{
    ResObject* live = ResObject::Check(icon, call);
    if (live->kind != ResKind::Icon)
        PLATFORM_Fail(std::string(call) + ": the object is not an icon");
    return live;
}

bool IsBits(const std::string& text)
{
    return text.compare(0, 5, "bits:") == 0;
}

// An icon whose resource text is "bits:" and hex digits, ceil(width / 8) bytes
// a row from the top, the high bit leftmost: 1 black (or the fore colour it is drawn
// with), 0 transparent.
void DecodeBits(ResObject* icon)
{
    const std::string& text = icon->text;
    if (!IsBits(text) || icon->box.w <= 0 || icon->box.h <= 0)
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
                int digit = c >= '0' && c <= '9'
                                ? c - '0'
                                : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1));
                if (digit < 0)
                    return;
                value = value * 16 + unsigned(digit);
            }
            image->At(x, y) = (value >> (7 - x % 8)) & 1 ? 0xFF000000u : 0u;
        }
    image->bitmap = true;
    STATE_Of(icon).image = std::move(image);
}

constexpr std::streamsize kMaxImageFileBytes = 16 * 1024 * 1024;

// The image file that a resource icon names, relative to the directory of its
// library's resource file; empty for a name that is absolute, steps up with
// "..", or leads out of that directory through a link.
std::filesystem::path ImageFileOf(const ResObject* icon)
{
    namespace fs = std::filesystem;
    if (!icon->module || !icon->module->Library() || icon->text.empty())
        return {};
    const std::string& directory = icon->module->Library()->Directory();
    fs::path name(icon->text);
    if (directory.empty() || name.has_root_path())
        return {};
    for (const fs::path& part : name)
        if (part == "..")
            return {};
    std::error_code failed;
    fs::path root = fs::canonical(directory, failed);
    if (failed)
        return {};
    fs::path file = fs::weakly_canonical(root / name, failed);
    if (failed)
        return {};
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (rootEnd != root.end() || fileAt == file.end())
        return {};
    return file;
}

// A file that cannot be read or decoded leaves the icon without image, as
// bits that do not fit do.
void LoadImageFile(ResObject* icon)
{
    std::filesystem::path file = ImageFileOf(icon);
    std::error_code failed;
    if (file.empty() || !std::filesystem::is_regular_file(file, failed))
        return;
    uintmax_t size = std::filesystem::file_size(file, failed);
    if (failed || size == 0 || size > uintmax_t(kMaxImageFileBytes))
        return;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A file whose size changed meanwhile is not taken.
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    std::streamsize got = in.gcount();
    if (!in || got != static_cast<std::streamsize>(size) || in.peek() != std::ifstream::traits_type::eof())
        return;
    auto image = std::make_unique<ImageData>();
    std::string error;
    if (!ImageCodec::Decode(bytes.data(), static_cast<size_t>(got), *image, error))
        return;
    STATE_Of(icon).image = std::move(image);
}

} // namespace

const char* ICON_Class()
{
    return "Icon";
}

RES_Obj ICON_Create()
{
    return (new ResObject(ResKind::Icon, ICON_Class(), std::string()))->handle;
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
        if (!live->state->image) {
            if (IsBits(live->text))
                DecodeBits(live);
            else
                LoadImageFile(live);
        }
    }
    return live->state->image.get();
}

void ICON_QuerySize(RES_Obj icon, int16_t* width, int16_t* height)
{
    ResObject* live = Icon(icon, "ICON_QuerySize");
    if (IMAGE_Obj image = ICON_GetImage(HandleOf(live))) {
        IMAGE_QuerySize(image, width, height);
        return;
    }
    *width = live->box.w;
    *height = live->box.h;
}
