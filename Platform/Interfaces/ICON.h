// Icons: shared resources with a size and, once one is set, an image. A
// resource icon whose text is "bits:" and hex digits has that image: rows
// from the top of ceil(width / 8) bytes each, the high bit leftmost, 1 black
// and 0 transparent. Any other text names a PNG, JPEG or BMP file, relative
// to the directory of the resource file that defines the icon; a name that is
// absolute or leads out of that directory is not read.
#pragma once

#include "IMAGE.h"
#include "RES.h"

#include <cstdint>

// The class name of icon objects (RES_GetClass).
const char* ICON_Class();
// A new icon without image and without share.
RES_Obj ICON_Create();
// The icon takes the image (freeing the one it had); null removes it.
void ICON_SetImage(RES_Obj icon, IMAGE_Obj image);
// The icon's image, still the icon's; null when it has none (nor bits that fit its size).
IMAGE_Obj ICON_GetImage(RES_Obj icon);
// The image's size, else the size the resource gave.
void ICON_QuerySize(RES_Obj icon, int16_t* width, int16_t* height);
