#pragma once
// A resource handle on a toolkit icon, with two placement offsets that travel
// with copies of the handle but not with assignment.

#include <cstddef>
#include <cstdint>

#include "AResourceHandle.h"
#include "AScreenRect16.h"
#include "IMAGE.h"

class AFile;

class AIconHandle : public AResourceHandle {
public:
    AIconHandle() = default;
    explicit AIconHandle(RES_Obj object) : AResourceHandle(object) {}
    AIconHandle(const String& module, const String& name) : AResourceHandle(module, name) {}
    // A new empty toolkit icon.
    struct NewIcon {};
    explicit AIconHandle(NewIcon);
    AIconHandle(const AIconHandle& other) = default;
    // Changes only the held icon; the target keeps its offsets.
    AIconHandle& operator=(const AIconHandle& other)
    {
        AResourceHandle::operator=(other);
        return *this;
    }

    RES_Obj GetIcon() const { return GetObject(); }
    RES_Obj Icon() const { return GetObject(); }

    // Width and height of the icon (0, 0 for an empty handle).
    void QuerySize(int16_t* width, int16_t* height) const;
    AScreenPoint16 GetSize() const;
    // The rectangle the icon covers when drawn at the point: the low nibble of
    // the alignment places x (1 left, 2 right, 4 centre), the next one y
    // (16 top, 32 or 128 bottom, 64 centre).
    void PlaceAt(AScreenRect16* rect, AScreenPoint16 point, int32_t alignment) const;

    // Loads the image of the file into the icon (made when there is none).
    void LoadFromFile(AFile* file);
    // Decodes the image in the buffer into the icon.
    void SetImageData(const void* data, size_t size);
    // A copy of the other icon's whole image, and its placement offsets.
    void CopyImage(const AIconHandle& other);
    // Bit 2 of the image's scan flags from a, bit 0 from b.
    void SetScanFlags(bool a, bool b);

    int16_t GetOffsetX() const { return offsetX; }
    int16_t GetOffsetY() const { return offsetY; }

private:
    void SetImage(IMAGE_Obj image);

    int16_t offsetX = 0;
    int16_t offsetY = 0;
};
