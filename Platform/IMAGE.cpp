// Images: decoding from files and buffers, copies, stretching and mirroring.
#include "IMAGE.h"

#include "ImageCodec.h"
#include "ImageData.h"
#include "PlatformFailure.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Creates, loads, copies, scales and queries images held as ImageData, leaving format detection
// and decoding to ImageCodec. File calls first read the whole file into memory, so files and
// buffers go through the same decoder. Calls that take a part cut it to the image first, and the
// pixel loops then need no bounds checks. New images are returned as owning pointers that the
// caller gives back through IMAGE_Dispose.
constexpr int64_t kMaxFileBytes = int64_t(1) << 28;

ImageData* Live(IMAGE_Obj image, const char* call)
{
    // Callers use the result without testing it, so a null image has to end here.
    if (!image)
        PLATFORM_Fail(std::string(call) + ": no image");
    return image;
}

// The part cut to the image; the whole when null.
RES_Box Part(const ImageData& image, const RES_Box* part)
{
    // A box holds 16-bit sizes, so the whole of a larger image is capped at 32767 a side.
    RES_Box whole{0, 0, static_cast<int16_t>(std::min(image.width, 32767)),
                  static_cast<int16_t>(std::min(image.height, 32767))};
    if (!part)
        return whole;
    // The cut works on edges, not sizes, so a part that starts left of the image also gets
    // narrower. With x = -10 and w = 30 on an image 100 wide, the edges are 0 and 20 and the cut
    // is 20 wide.
    int32_t x0 = std::max<int32_t>(part->x, 0), y0 = std::max<int32_t>(part->y, 0);
    int32_t x1 = std::min<int32_t>(part->x + part->w, image.width),
            y1 = std::min<int32_t>(part->y + part->h, image.height);
    if (x1 <= x0 || y1 <= y0)
        return RES_Box();
    return RES_Box{static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x1 - x0),
                   static_cast<int16_t>(y1 - y0)};
}

// Reads from the start of the file whether or not the caller has opened it. A closed file is
// opened here and closed again; an open one is rewound, stays open and is left wherever reading
// stopped.
bool ReadWhole(FILE_Obj file, std::vector<uint8_t>& bytes)
{
    bool opened = false;
    if (!FILE_IsOpen(file)) {
        if (!FILE_TryOpen(file, FILE_MODE_READ, 0))
            return false;
        opened = true;
    } else if (!FILE_SeekBinaryTo(file, 0)) {
        return false;
    }
    bytes.clear();
    uint8_t chunk[65536];
    bool fits = true;
    for (;;) {
        int64_t got = FILE_ReadNBytes(file, chunk, sizeof chunk);
        if (got <= 0)
            break;
        // Tested before the chunk is appended, so the buffer never grows past the limit. A file of
        // exactly 268435456 bytes still passes.
        if (int64_t(bytes.size()) + got > kMaxFileBytes) {
            fits = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (opened)
        FILE_Close(file);
    return fits;
}

} // namespace

IMAGE_Obj IMAGE_New()
{
    return new ImageData;
}

void IMAGE_Dispose(IMAGE_Obj image)
{
    delete image;
}

int32_t IMAGE_BufFindFmt(const void* data, size_t size)
{
    return data ? ImageCodec::FindFormat(static_cast<const uint8_t*>(data), size) : IMAGE_FMT_UNKNOWN;
}

int32_t IMAGE_FileFindFmt(FILE_Obj file)
{
    std::vector<uint8_t> bytes;
    if (!file || !ReadWhole(file, bytes))
        return IMAGE_FMT_UNKNOWN;
    return ImageCodec::FindFormat(bytes.data(), bytes.size());
}

IMAGE_Obj IMAGE_FileLoad(FILE_Obj file, int32_t format)
{
    std::vector<uint8_t> bytes;
    if (!file || !ReadWhole(file, bytes))
        PLATFORM_Fail("IMAGE_FileLoad: the image file cannot be read or is too large");
    // IMAGE_FMT_UNKNOWN accepts whatever format the data shows; another value must match the
    // leading bytes.
    if (format != IMAGE_FMT_UNKNOWN && ImageCodec::FindFormat(bytes.data(), bytes.size()) != format)
        PLATFORM_Fail("IMAGE_FileLoad: the file is not in the format given");
    auto image = std::make_unique<ImageData>();
    std::string error;
    if (!ImageCodec::Decode(bytes.data(), bytes.size(), *image, error))
        PLATFORM_Fail("IMAGE_FileLoad: " + error);
    return image.release();
}

void IMAGE_BufRead(IMAGE_Obj image, const void* data, size_t size)
{
    ImageData* live = Live(image, "IMAGE_BufRead");
    std::string error;
    // Decoding goes straight into the caller's image, and a failed decode empties it, so the
    // former picture is lost. Null data is refused before the decoder runs and leaves the image as
    // it was.
    if (!data || !ImageCodec::Decode(static_cast<const uint8_t*>(data), size, *live, error))
        PLATFORM_Fail("IMAGE_BufRead: " + (error.empty() ? std::string("no data") : error));
}

IMAGE_Obj IMAGE_CloneRect(IMAGE_Obj image, const RES_Box* part)
{
    ImageData* live = Live(image, "IMAGE_CloneRect");
    RES_Box cut = Part(*live, part);
    auto copy = std::make_unique<ImageData>();
    copy->Resize(cut.w, cut.h);
    copy->scanFlags = live->scanFlags;
    for (int32_t y = 0; y < cut.h; ++y)
        for (int32_t x = 0; x < cut.w; ++x)
            copy->At(x, y) = live->At(cut.x + x, cut.y + y);
    return copy.release();
}

IMAGE_Obj IMAGE_StretchRect(IMAGE_Obj image, const RES_Box* part, int16_t width, int16_t height, int32_t mirror)
{
    ImageData* live = Live(image, "IMAGE_StretchRect");
    RES_Box cut = Part(*live, part);
    auto result = std::make_unique<ImageData>();
    // A target without area, or a part wholly outside the image, gives a new empty image rather
    // than a failure or null.
    if (width <= 0 || height <= 0 || cut.w == 0 || cut.h == 0)
        return result.release();
    if (!result->Resize(width, height))
        PLATFORM_Fail("IMAGE_StretchRect: the image would be larger than the layer keeps");
    for (int32_t y = 0; y < height; ++y) {
        // Each target pixel takes one source pixel, rounded down, without blending. For a part 4
        // high stretched to 8, row 5 reads source row 5 * 4 / 8 = 2; mirrored, it reads 4 - 1 - 2
        // = 1.
        int32_t sy = static_cast<int32_t>(int64_t(y) * cut.h / height);
        if (mirror & IMAGE_MIRROR_Y)
            sy = cut.h - 1 - sy;
        for (int32_t x = 0; x < width; ++x) {
            int32_t sx = static_cast<int32_t>(int64_t(x) * cut.w / width);
            if (mirror & IMAGE_MIRROR_X)
                sx = cut.w - 1 - sx;
            result->At(x, y) = live->At(cut.x + sx, cut.y + sy);
        }
    }
    return result.release();
}

void IMAGE_QuerySize(IMAGE_Obj image, int16_t* width, int16_t* height)
{
    ImageData* live = Live(image, "IMAGE_QuerySize");
    *width = static_cast<int16_t>(std::min(live->width, 32767));
    *height = static_cast<int16_t>(std::min(live->height, 32767));
}

uint32_t IMAGE_GetPixel(IMAGE_Obj image, int32_t x, int32_t y)
{
    ImageData* live = Live(image, "IMAGE_GetPixel");
    // Outside the image the answer is 0, which a fully transparent pixel can give too.
    if (x < 0 || y < 0 || x >= live->width || y >= live->height)
        return 0;
    return live->At(x, y);
}

int32_t IMAGE_GetScanFlags(IMAGE_Obj image)
{
    return Live(image, "IMAGE_GetScanFlags")->scanFlags;
}

void IMAGE_SetScanFlags(IMAGE_Obj image, int32_t flags)
{
    Live(image, "IMAGE_SetScanFlags")->scanFlags = flags;
}
