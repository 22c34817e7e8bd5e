// Decoding of PNG (libpng), JPEG (libjpeg) and BMP from memory, within the
// size limits of ImageData.
#pragma once

#include "ImageData.h"

#include <cstddef>
#include <cstdint>
#include <string>

class ImageCodec {
public:
    // IMAGE_FMT_ of the first bytes.
    static int32_t FindFormat(const uint8_t* data, size_t size);
    // False with the reason in error; the image is left empty then.
    static bool Decode(const uint8_t* data, size_t size, ImageData& image, std::string& error);

private:
    static bool DecodePng(const uint8_t* data, size_t size, ImageData& image, std::string& error);
    static bool DecodeJpeg(const uint8_t* data, size_t size, ImageData& image, std::string& error);
    static bool DecodeBmp(const uint8_t* data, size_t size, ImageData& image, std::string& error);
};
