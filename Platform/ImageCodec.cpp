// Image decoding. libpng's simplified reader and libjpeg check the streams;
// the BMP reader checks every offset and size against the buffer itself.
#include "ImageCodec.h"

#include "IMAGE.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

namespace {

// Recognises PNG, JPEG and BMP data by its leading bytes and decodes it into 32-bit pixels, alpha
// in the high byte and blue in the low one. Decode picks the reader from the data alone, and each
// reader sizes the image before it writes pixels. Failures come back as false with a message, and
// Decode then empties the image so that no partial picture remains. JPEG errors reach that path by
// a long jump out of libjpeg.
uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

struct JpegError {
    // Must stay the first member: libjpeg hands back a pointer to the manager, and the handlers
    // cast it to the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

// Replaces libjpeg's default handler, which would end the process. libjpeg does not expect
// error_exit to return, so this jumps back to the setjmp in DecodeJpeg with the message already
// formatted.
void JpegFail(j_common_ptr info)
{
    JpegError* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings pass, except the end of the data before the end of the image.
void JpegWarn(j_common_ptr info, int level)
{
    // Negative levels are warnings. At an early end libjpeg supplies an end marker and carries on,
    // so the flag is the only sign that part of the picture is filler.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegError*>(info->err)->truncated = true;
}

} // namespace

int32_t ImageCodec::FindFormat(const uint8_t* data, size_t size)
{
    // Each test checks the size before it reads, so short or empty data falls through to unknown.
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 8 && std::memcmp(data, png, 8) == 0)
        return IMAGE_FMT_PNG;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return IMAGE_FMT_JPEG;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return IMAGE_FMT_BMP;
    return IMAGE_FMT_UNKNOWN;
}

bool ImageCodec::Decode(const uint8_t* data, size_t size, ImageData& image, std::string& error)
{
    bool decoded = false;
    switch (FindFormat(data, size)) {
    case IMAGE_FMT_PNG:
        decoded = DecodePng(data, size, image, error);
        break;
    case IMAGE_FMT_JPEG:
        decoded = DecodeJpeg(data, size, image, error);
        break;
    case IMAGE_FMT_BMP:
        decoded = DecodeBmp(data, size, image, error);
        break;
    default:
        error = "the data is no PNG, JPEG or BMP image";
        break;
    }
    // A reader can fail after it has sized and partly filled the image.
    if (!decoded)
        image.Resize(0, 0);
    return decoded;
}

bool ImageCodec::DecodePng(const uint8_t* data, size_t size, ImageData& image, std::string& error)
{
    png_image png;
    // libpng requires the structure to be cleared, with the version set, before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        error = std::string("damaged PNG image: ") + png.message;
        png_image_free(&png);
        return false;
    }
    // The header alone gives the dimensions, so an oversized image is refused before its pixels
    // are decoded.
    if (png.width > uint32_t(ImageData::kMaxSide) || png.height > uint32_t(ImageData::kMaxSide) ||
        !image.Resize(static_cast<int32_t>(png.width), static_cast<int32_t>(png.height))) {
        error = "the PNG image is larger than the layer decodes";
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_BGRA; // little-endian 0xAARRGGBB words
    // The row stride of 0 means tightly packed rows from the top, matching the layout of the
    // pixels. No background is passed because the format keeps alpha. On success libpng releases
    // its own state here, so only the failure paths need png_image_free.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        error = std::string("damaged PNG image: ") + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

bool ImageCodec::DecodeJpeg(const uint8_t* data, size_t size, ImageData& image, std::string& error)
{
    // Only plain data lives across the jump: libjpeg's frames are C.
    jpeg_decompress_struct info;
    JpegError failure;
    // The handlers and the jump target must be in place before jpeg_create_decompress, since that
    // call can already report an error.
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = JpegFail;
    failure.manager.emit_message = JpegWarn;
    failure.message[0] = 0;
    failure.truncated = false;
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        error = std::string("damaged JPEG image: ") + failure.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Greyscale and YCbCr data are converted by libjpeg, so the loop below can count on three
    // bytes a pixel. A colour space it cannot convert ends in JpegFail.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || info.output_width > JDIMENSION(ImageData::kMaxSide) ||
        info.output_height > JDIMENSION(ImageData::kMaxSide) ||
        !image.Resize(static_cast<int32_t>(info.output_width), static_cast<int32_t>(info.output_height))) {
        jpeg_destroy_decompress(&info);
        error = "the JPEG image is larger than the layer decodes";
        return false;
    }
    // The row comes from libjpeg's image pool and is freed with the decompressor, also after a
    // jump; a C++ container here could be skipped without its destructor running.
    JSAMPARRAY row =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 3, 1);
    while (info.output_scanline < info.output_height) {
        JDIMENSION y = info.output_scanline;
        jpeg_read_scanlines(&info, row, 1);
        for (JDIMENSION x = 0; x < info.output_width; ++x) {
            const JSAMPLE* p = row[0] + x * 3;
            image.At(static_cast<int32_t>(x), static_cast<int32_t>(y)) =
                0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Only known once all rows are read, as a truncated stream still delivers every row.
    if (failure.truncated) {
        error = "damaged JPEG image: the data ends before the image";
        return false;
    }
    return true;
}

bool ImageCodec::DecodeBmp(const uint8_t* data, size_t size, ImageData& image, std::string& error)
{
    // The general message is set first, so the plain structural checks can just return false;
    // limits and unsupported kinds overwrite it, and success clears it.
    error = "damaged BMP image";
    // 14 bytes of file header and the 40 of the smallest accepted info header. This also keeps
    // size - 14 below from wrapping.
    if (size < 54)
        return false;
    uint32_t offset = Le32(data + 10);
    uint32_t headerSize = Le32(data + 14);
    if (headerSize < 40 || headerSize > size - 14)
        return false;
    int32_t width = static_cast<int32_t>(Le32(data + 18));
    int32_t rawHeight = static_cast<int32_t>(Le32(data + 22));
    uint16_t bits = Le16(data + 28);
    uint32_t compression = Le32(data + 30);
    uint32_t colours = Le32(data + 46);
    // INT32_MIN is refused because its negation does not fit in 32 bits.
    if (Le16(data + 26) != 1 || width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN)
        return false;
    // A negative height marks rows stored from the top down; otherwise the bottom row comes first.
    bool topDown = rawHeight < 0;
    int32_t height = topDown ? -rawHeight : rawHeight;
    if (width > ImageData::kMaxSide || height > ImageData::kMaxSide) {
        error = "the BMP image is larger than the layer decodes";
        return false;
    }
    if ((bits != 8 && bits != 24 && bits != 32) || !(compression == 0 || (compression == 3 && bits == 32))) {
        error = "the BMP image is of a kind the layer does not read (8, 24 or 32 bits, uncompressed)";
        return false;
    }
    // Entries past the stored colours stay 0, so a pixel with such an index becomes transparent
    // instead of reading stray memory.
    uint32_t palette[256] = {};
    if (bits == 8) {
        // A count of 0 means the full table of 256.
        if (colours == 0 || colours > 256)
            colours = 256;
        size_t start = 14 + size_t(headerSize);
        if (start + size_t(colours) * 4 > size)
            return false;
        for (uint32_t i = 0; i < colours; ++i) {
            const uint8_t* p = data + start + i * 4;
            palette[i] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
    }
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and are stored
    // in 16.
    size_t stride = (size_t(width) * bits / 8 + 3) & ~size_t(3);
    // The offset is compared first, so the subtraction cannot wrap. The last row must be present
    // with its padding.
    if (offset > size || stride * size_t(height) > size - offset)
        return false;
    if (!image.Resize(width, height)) {
        error = "the BMP image is larger than the layer decodes";
        return false;
    }
    for (int32_t y = 0; y < height; ++y) {
        // In a bottom-up image 3 rows high, y = 0 reads stored row 2.
        const uint8_t* row = data + offset + stride * size_t(topDown ? y : height - 1 - y);
        for (int32_t x = 0; x < width; ++x) {
            uint32_t pixel;
            if (bits == 8) {
                pixel = palette[row[x]];
            } else {
                const uint8_t* p = row + size_t(x) * (bits / 8);
                // Bytes are stored blue, green, red. The fourth byte of 32-bit pixels is ignored
                // and each pixel is made opaque.
                pixel = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            }
            image.At(x, y) = pixel;
        }
    }
    error.clear();
    return true;
}
