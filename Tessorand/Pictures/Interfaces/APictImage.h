#pragma once

#include <cstdint>
#include <vector>

#include "AIconHandle.h"
#include "APictObject.h"

// A raster image pinned to a world rectangle: the background map proper. It
// keeps the bytes of the file it was placed from, which its record stores,
// and the axis orientation codes of the view it was placed in; a view whose
// axes differ shows it mirrored. A redraw draws only the block of image
// pixels under the redrawn area. Stored under "PcIm".
class APictImage : public APictObject {
public:
    APictImage() = default;
    APictImage(const ARect& rect, int16_t xCode, int16_t yCode);

    // Decodes the bytes of a PNG, JPEG or BMP file and keeps them; fails when
    // they do not decode.
    void SetData(const std::vector<uint8_t>& data);
    const ARect& GetRect() const { return fRect; }
    void SetRect(const ARect& rect);
    int16_t GetXCode() const { return fXCode; }
    int16_t GetYCode() const { return fYCode; }
    const std::vector<uint8_t>& GetData() const { return fData; }
    // The decoded image; null before a read.
    IMAGE_Obj GetImage() const;

    // In the world rectangle, edges included.
    bool HitTest(ALayer* view, const AScreenPoint& screen, const APoint& world, double tolerance) override;
    // The whole image stretched to the rectangle on screen.
    void DrawShape(ALayer* view, bool inactive) override;
    // Only the block of pixels the redrawn area needs.
    void DrawIfInRect(ALayerView* view, intptr_t context, const AScreenRect& update) override;
    void GetHitBounds(ALayerView* view, AScreenRect* out) override;
    bool GetWorldBounds(ARect* out) override;
    void MoveBy(const AScreenPoint& screenOffset, const APoint& worldOffset) override;
    // The four handle squares only.
    void RedrawSelection(ALayerView* view) override;

    // The base fields, the rectangle, the codes, the pixel size, the data
    // length and the data followed by 1023 zero bytes.
    void Write(AStreamBase& stream) override;
    // A length that is negative, or more than the file holds, or data that
    // does not decode fails the read.
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

    // What the record adds after the image data.
    static constexpr int32_t kPadding = 1023;

private:
    // The IMAGE_MIRROR_ bits for the view's orientation against the placing one.
    int32_t Mirror(ALayer* view) const;
    // Draws the pixels of the image under the world rectangle, which lies in fRect.
    void DrawBlock(ALayer* view, const ARect& part);
    void Decode();

    std::vector<uint8_t> fData;
    AIconHandle fIcon;
    ARect fRect;
    int16_t fXCode = 2;
    int16_t fYCode = 1;
};
