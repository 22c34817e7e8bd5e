/*
 * Manages a toolkit icon: its size, its image and its placement around a point. The icon may be
 * absent; size queries then give 0 by 0, and SetImage and CopyImage create one first. Images read
 * from a file or a memory buffer both end in SetImage.
 */
#include "AIconHandle.h"

#include "AFile.h"
#include "ERR.h"
#include "FILE.h"
#include "ICON.h"

AIconHandle::AIconHandle(NewIcon) : AResourceHandle(ICON_Create()) {}

void AIconHandle::QuerySize(int16_t* width, int16_t* height) const
{
    *width = 0;
    *height = 0;
    if (GetObject())
        ICON_QuerySize(GetObject(), width, height);
}

AScreenPoint16 AIconHandle::GetSize() const
{
    AScreenPoint16 size;
    QuerySize(&size.x, &size.y);
    return size;
}

// The low four bits of alignment place x, the next four y. With point 100, 50 and a 32 by 16 icon,
// 0x44 centres it at 84, 42, while 0x22 puts its right and bottom edges on the point, at 68, 34.
// Other values leave the point as the left or top edge.
void AIconHandle::PlaceAt(AScreenRect16* rect, AScreenPoint16 point, int32_t alignment) const
{
    int16_t w = 0;
    int16_t h = 0;
    QuerySize(&w, &h);
    int16_t x = point.x;
    int16_t y = point.y;
    switch (alignment & 0x0f) {
    case 2:
        x = static_cast<int16_t>(point.x - w);
        break;
    case 4:
        x = static_cast<int16_t>(point.x - w / 2);
        break;
    default:
        break;
    }
    switch (alignment & 0xf0) {
    case 32:
    case 128:
        y = static_cast<int16_t>(point.y - h);
        break;
    case 64:
        y = static_cast<int16_t>(point.y - h / 2);
        break;
    default:
        break;
    }
    *rect = AScreenRect16{x, y, w, h};
}

void AIconHandle::SetImage(IMAGE_Obj image)
{
    if (!GetObject())
        Hold(ICON_Create());
    ICON_SetImage(GetObject(), image);
}

void AIconHandle::LoadFromFile(AFile* file)
{
    FILE_Obj toolkitFile = FILE_New();
    ERR_FRAME(frame, "AIconHandle") {
        FILE_SetSpecName(toolkitFile, file->GetName().CStr());
        IMAGE_Obj image = IMAGE_FileLoad(toolkitFile, IMAGE_FileFindFmt(toolkitFile));
        SetImage(image);
        FILE_Dispose(toolkitFile);
    }
    ERR_ON_FAILURE(frame) {
        // The success path has its own dispose, so this one covers a failure while loading.
        FILE_Dispose(toolkitFile);
    }
}

void AIconHandle::SetImageData(const void* data, size_t size)
{
    IMAGE_Obj image = IMAGE_New();
    ERR_FRAME(frame, "AIconHandle") {
        IMAGE_BufRead(image, data, size);
    }
    ERR_ON_FAILURE(frame) {
        IMAGE_Dispose(image);
    }
    SetImage(image);
}

void AIconHandle::CopyImage(const AIconHandle& other)
{
    IMAGE_Obj image = other.GetIcon() ? ICON_GetImage(other.GetIcon()) : nullptr;
    if (!GetObject())
        Hold(ICON_Create());
    // A clone, so that the two icons do not share one image.
    if (image)
        ICON_SetImage(GetObject(), IMAGE_CloneRect(image, nullptr));
    offsetX = other.offsetX;
    offsetY = other.offsetY;
}

void AIconHandle::SetScanFlags(bool a, bool b)
{
    IMAGE_Obj image = GetObject() ? ICON_GetImage(GetObject()) : nullptr;
    if (!image)
        return;
    // Only bits 4 and 1 are changed: flags 3 with a set and b clear become 6.
    int32_t flags = IMAGE_GetScanFlags(image);
    flags = a ? (flags | 4) : (flags & ~4);
    flags = b ? (flags | 1) : (flags & ~1);
    IMAGE_SetScanFlags(image, flags);
}
