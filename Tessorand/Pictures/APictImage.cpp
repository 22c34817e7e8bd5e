/*
 * Shows an encoded image inside a world rectangle. The encoded bytes are kept for streaming beside
 * their decoded form, so each change of the bytes must be followed by Decode. The axis codes of
 * the placing view are stored as well, which lets views with other orientations mirror the
 * picture. Full and partial redraws both end in DrawBlock, which works out the pixels needed.
 */
#include "APictImage.h"

#include <algorithm>
#include <cmath>

#include "ALayer.h"
#include "AObjectRecord.h"
#include "AScaleManager.h"
#include "AStreamBase.h"
#include "ERR.h"
#include "ICON.h"
#include "PictDraw.h"

namespace {

// The codes of a view whose x axis points right and whose y axis points down.
constexpr int16_t kRightwards = 2;
constexpr int16_t kDownwards = -1;

// The limits apply before the cast, so a value far outside the image cannot overflow the integer:
// with limit 99, -3.2 gives 0 and 1e12 gives 99.
int32_t Floor(double v, int32_t limit)
{
    return int32_t(std::clamp(std::floor(v), 0.0, double(limit)));
}

int32_t Ceil(double v, int32_t limit)
{
    return int32_t(std::clamp(std::ceil(v), 0.0, double(limit)));
}

} // namespace

APictImage::APictImage(const ARect& rect, int16_t xCode, int16_t yCode) : fRect(rect), fXCode(xCode), fYCode(yCode) {}

void APictImage::SetData(const std::vector<uint8_t>& data)
{
    fData = data;
    Decode();
}

void APictImage::Decode()
{
    fIcon.SetImageData(fData.data(), fData.size());
}

void APictImage::SetRect(const ARect& rect)
{
    fRect = rect;
    BoundsChanged();
}

IMAGE_Obj APictImage::GetImage() const
{
    // Null as long as there is no decoded icon, and DrawBlock then draws nothing.
    return fIcon.GetIcon() ? ICON_GetImage(fIcon.GetIcon()) : nullptr;
}

bool APictImage::HitTest(ALayer*, const AScreenPoint&, const APoint& p, double)
{
    // The whole interior and its edges count as a hit; the tolerance is not used.
    return fRect.GetX() <= p.x && p.x <= fRect.GetMaxX() && fRect.GetY() <= p.y && p.y <= fRect.GetMaxY();
}

// An axis is mirrored when the view's code for it differs from the stored one. Without a scale
// manager nothing is mirrored.
int32_t APictImage::Mirror(ALayer* view) const
{
    AScaleManager* scale = view->GetScaleManager();
    if (!scale)
        return 0;
    int32_t mirror = 0;
    if (scale->GetXOrientation() != fXCode)
        mirror |= IMAGE_MIRROR_X;
    if (scale->GetYOrientation() != fYCode)
        mirror |= IMAGE_MIRROR_Y;
    return mirror;
}

void APictImage::DrawShape(ALayer* view, bool)
{
    DrawBlock(view, fRect);
}

void APictImage::DrawIfInRect(ALayerView* view, intptr_t, const AScreenRect& update)
{
    ALayer* layer = AsLayer(view);
    if (!layer)
        return;
    ARect overlap = layer->ScreenRectToWorld(update);
    overlap.Intersect(fRect);
    // An update that misses the image, or only touches its edge, leaves nothing to draw.
    if (overlap.GetWidth() <= 0 || overlap.GetHeight() <= 0)
        return;
    DrawBlock(layer, overlap);
}

void APictImage::DrawBlock(ALayer* view, const ARect& part)
{
    IMAGE_Obj image = GetImage();
    int16_t w = 0, h = 0;
    IMAGE_QuerySize(image, &w, &h);
    // The negated comparisons also reject NaN sizes, and they keep the divisions below from
    // dividing by zero.
    if (!image || w <= 0 || h <= 0 || !(fRect.GetWidth() > 0) || !(fRect.GetHeight() > 0))
        return;
    // Pixel columns and rows as the placing view showed them: column 0 on
    // its left, row 0 at its top. Two more where the image allows.
    const double u0 = (part.GetX() - fRect.GetX()) / fRect.GetWidth() * w;
    const double u1 = (part.GetMaxX() - fRect.GetX()) / fRect.GetWidth() * w;
    const double v0 = (part.GetY() - fRect.GetY()) / fRect.GetHeight() * h;
    const double v1 = (part.GetMaxY() - fRect.GetY()) / fRect.GetHeight() * h;
    // Stopping at the last column and row leaves at least one pixel in each direction, since the
    // upper ends below go beyond these.
    const int32_t x0 = Floor(u0, w - 1), y0 = Floor(v0, h - 1);
    const int32_t x1 = std::min<int32_t>(Ceil(u1, w) + 2, w), y1 = std::min<int32_t>(Ceil(v1, h) + 2, h);
    // The block is worked out from whole pixels, not from the part asked for, so a partial redraw
    // keeps the scale of the full picture. With a rectangle from 0 to 100, 50 columns and a part
    // from 20 to 40, columns 10 to 22 are drawn over 20 to 44.
    const ARect block(fRect.GetX() + fRect.GetWidth() * x0 / w, fRect.GetY() + fRect.GetHeight() * y0 / h,
                      fRect.GetX() + fRect.GetWidth() * x1 / w, fRect.GetY() + fRect.GetHeight() * y1 / h);
    RES_Box source;
    // If x pointed left in the placing view, column 0 lies at the high end of the rectangle and
    // the range is counted from there: columns 10 to 22 of 50 become a start at 28. Rows work the
    // same way, with down as the plain case.
    source.x = int16_t(fXCode == kRightwards ? x0 : w - x1);
    source.y = int16_t(fYCode == kDownwards ? y0 : h - y1);
    source.w = int16_t(x1 - x0);
    source.h = int16_t(y1 - y0);
    pictdraw::Image(view, image, source, view->WorldRectToScreen(block), Mirror(view));
}

void APictImage::GetHitBounds(ALayerView* view, AScreenRect* out)
{
    ALayer* layer = AsLayer(view);
    *out = layer ? layer->WorldRectToScreen(fRect) : AScreenRect{};
}

bool APictImage::GetWorldBounds(ARect* out)
{
    *out = fRect;
    return true;
}

void APictImage::MoveBy(const AScreenPoint&, const APoint& d)
{
    fRect.Offset(d);
    BoundsChanged();
}

// Only the four squares around the corners are invalidated, not the image between them.
void APictImage::RedrawSelection(ALayerView* view)
{
    ALayer* layer = AsLayer(view);
    if (!layer)
        return;
    AScreenRect r;
    GetHitBounds(view, &r);
    const int32_t half = kHandleSize / 2;
    for (int32_t x : {r.x - half, r.x + r.width - half})
        for (int32_t y : {r.y - half, r.y + r.height - half})
            layer->InvalidateRect(AScreenRect{x, y, kHandleSize, kHandleSize});
}

void APictImage::Write(AStreamBase& stream)
{
    APictObject::Write(stream);
    WritePoint(stream, fRect.origin);
    WritePoint(stream, fRect.size);
    stream.WriteShort(fXCode);
    stream.WriteShort(fYCode);
    int16_t w = 0, h = 0;
    IMAGE_QuerySize(GetImage(), &w, &h);
    const int16_t size[2] = {std::min<int16_t>(w, 32767), std::min<int16_t>(h, 32767)};
    stream.WriteShortPoint(size);
    // The stored length includes the zero bytes written at the end, and Read relies on this when
    // it strips them.
    stream.WriteLong(int32_t(fData.size()) + kPadding);
    stream.WriteBytes(fData.data(), int32_t(fData.size()));
    const std::vector<uint8_t> zeros(kPadding, 0);
    stream.WriteBytes(zeros.data(), kPadding);
}

void APictImage::Read(AStreamBase& stream)
{
    APictObject::Read(stream);
    ReadPoint(stream, fRect.origin);
    ReadPoint(stream, fRect.size);
    fXCode = stream.ReadShort();
    fYCode = stream.ReadShort();
    int16_t size[2];
    // Read only to get past it; drawing takes the size from the decoded image.
    stream.ReadShortPoint(size);
    const int32_t length = stream.ReadCount(1);
    fData.assign(size_t(length), 0);
    if (length > 0 && !stream.ReadBytes(fData.data(), length))
        ERR_FailSilent();
    // Our own records end in the padding; the image is the bytes before it.
    if (length >= kPadding && std::all_of(fData.end() - kPadding, fData.end(), [](uint8_t b) { return b == 0; }))
        fData.resize(size_t(length - kPadding));
    // Decoding has to wait until the padding is removed and the bytes are final.
    Decode();
}

AClassTag APictImage::GetTag() const
{
    return MakeClassTag("PcIm");
}

AStreamable* APictImage::CreateForStream()
{
    return A_NEW APictImage;
}
