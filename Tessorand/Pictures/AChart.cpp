/*
 * A chart that draws nothing and streams under its own tag.
 */
#include "AChart.h"

void AChart::Draw(ALayer*, bool) {}

AClassTag AChart::GetTag() const
{
    return MakeClassTag("ChVB");
}

AStreamable* AChart::CreateForStream()
{
    return A_NEW AChart;
}
