// Images: decoded from PNG, JPEG or BMP (files or memory), copied, stretched
// and mirrored. Decoding checks every size against the limits of ImageData
// and raises the layer's failure for a damaged or unknown image.
#pragma once

#include "FILE.h"
#include "RES.h"

#include <cstddef>
#include <cstdint>

class ImageData;
using IMAGE_Obj = ImageData*;

enum : int32_t {
    IMAGE_FMT_UNKNOWN = 0,
    IMAGE_FMT_PNG = 1,
    IMAGE_FMT_JPEG = 2,
    IMAGE_FMT_BMP = 3,
};

// Scan flags and mirror bits: bit 0 mirrors left to right, bit 2 top to bottom.
enum : int32_t {
    IMAGE_MIRROR_X = 1,
    IMAGE_MIRROR_Y = 4,
};

// An empty image (0 by 0); the caller owns it until an icon takes it.
IMAGE_Obj IMAGE_New();
void IMAGE_Dispose(IMAGE_Obj image);
// The format of the file's first bytes (it is opened for reading when closed);
// IMAGE_FMT_UNKNOWN when none fits or the file cannot be read.
int32_t IMAGE_FileFindFmt(FILE_Obj file);
int32_t IMAGE_BufFindFmt(const void* data, size_t size);
// A new image decoded from the whole file in the format.
IMAGE_Obj IMAGE_FileLoad(FILE_Obj file, int32_t format);
// Decodes the buffer (any known format) into the image.
void IMAGE_BufRead(IMAGE_Obj image, const void* data, size_t size);
// A new copy of the part (the whole image when part is null), cut to the image.
IMAGE_Obj IMAGE_CloneRect(IMAGE_Obj image, const RES_Box* part);
// A new image of width by height from the part (the whole when null), scaled
// by nearest pixel and mirrored by the IMAGE_MIRROR_ bits.
IMAGE_Obj IMAGE_StretchRect(IMAGE_Obj image, const RES_Box* part, int16_t width, int16_t height, int32_t mirror);
void IMAGE_QuerySize(IMAGE_Obj image, int16_t* width, int16_t* height);
// 0xAARRGGBB; 0 outside the image.
uint32_t IMAGE_GetPixel(IMAGE_Obj image, int32_t x, int32_t y);
int32_t IMAGE_GetScanFlags(IMAGE_Obj image);
void IMAGE_SetScanFlags(IMAGE_Obj image, int32_t flags);
