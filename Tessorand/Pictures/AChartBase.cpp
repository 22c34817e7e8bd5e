/*
 * Keeps a chart's kind, frame and two titles and streams them; the expression pointer starts null
 * and is not streamed.
 */
#include "AChartBase.h"

#include "AStreamBase.h"

AChartBase::AChartBase() : fExpression(nullptr) {}

int16_t AChartBase::GetKind()
{
    return fKind;
}

ARect AChartBase::GetRect()
{
    return fRect;
}

void AChartBase::SetRect(double x, double y, double width, double height)
{
    // The frame is kept as two corners: 1, 2 with width 3 and height 4 becomes 1, 2, 4, 6.
    fRect = ARect(x, y, x + width, y + height);
}

String AChartBase::GetTitle()
{
    return fTitle;
}

void AChartBase::SetTitle(const String& title)
{
    fTitle = title;
}

String AChartBase::GetSubTitle()
{
    return fSubTitle;
}

void AChartBase::SetSubTitle(const String& title)
{
    fSubTitle = title;
}

void AChartBase::Write(AStreamBase& stream)
{
    stream.WriteShort(fKind);
    WriteRect(stream, fRect);
    stream.WriteString(fTitle);
    stream.WriteString(fSubTitle);
}

// Must read in exactly the order Write uses.
void AChartBase::Read(AStreamBase& stream)
{
    fKind = stream.ReadShort();
    ReadRect(stream, fRect);
    stream.ReadString(fTitle);
    stream.ReadString(fSubTitle);
}
