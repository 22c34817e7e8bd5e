/*
 * Shows a string at a world position and streams it with that position and a number. The corner of
 * the box follows the map while its size is measured on screen, so the box is worked out anew
 * whenever it is asked for.
 */
#include "APictText.h"

#include "ALayer.h"
#include "AStreamBase.h"
#include "PictDraw.h"

APictText::APictText(const String& text) : fText(text) {}

void APictText::SetPosition(const APoint& position)
{
    fPosition = position;
}

void APictText::SetValue(double value)
{
    fValue = value;
}

void APictText::DrawShape(ALayer* view, bool)
{
    AScreenRect box;
    GetHitBounds(view, &box);
    pictdraw::Text(view, fText, box, kAlignment);
}

void APictText::MoveBy(const AScreenPoint&, const APoint& d)
{
    fPosition = APoint(fPosition.x + d.x, fPosition.y + d.y);
}

void APictText::GetHitBounds(ALayerView* view, AScreenRect* out)
{
    ALayer* layer = AsLayer(view);
    if (!layer) {
        *out = AScreenRect{};
        return;
    }
    AScreenPoint corner = layer->WorldToScreen(fPosition);
    // Measured in the view's own font, which RestoreDrawState leaves in place, so the box fits the
    // text as drawn.
    AScreenPoint extent = pictdraw::TextExtent(layer, fText);
    *out = AScreenRect{corner.x, corner.y, extent.x, extent.y};
}

void APictText::Write(AStreamBase& stream)
{
    APictObject::Write(stream);
    stream.WriteString(fText);
    WritePoint(stream, fPosition);
    stream.WriteDouble(fValue);
}

void APictText::Read(AStreamBase& stream)
{
    APictObject::Read(stream);
    // The fields must come back in the order in which Write put them.
    stream.ReadString(fText);
    ReadPoint(stream, fPosition);
    fValue = stream.ReadDouble();
}

AClassTag APictText::GetTag() const
{
    return MakeClassTag("PcTx");
}

AStreamable* APictText::CreateForStream()
{
    return A_NEW APictText;
}
