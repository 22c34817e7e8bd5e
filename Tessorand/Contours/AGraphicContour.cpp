#include "AGraphicContour.h"

#include <cmath>

#include "AEvalContext.h"
#include "AExpression.h"
#include "AGraphicContourFamily.h"
#include "ALayer.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "ERR.h"

namespace {

constexpr int32_t kContourParameter = 16;
constexpr int32_t kMarkFlag = 0;

AStreamClassRegistrar gRegistrar(AGraphicContour::CreateForStream, MakeClassTag("gctr"));

} // namespace

AGraphicContour::AGraphicContour() : AGraphicItem(true, true, false) {}

AGraphicContour::AGraphicContour(const APointList& points) : AContour(points), AGraphicItem(true, true, false) {}

AGraphicContour::AGraphicContour(const APoint& point) : AContour(point), AGraphicItem(true, true, false) {}

AGraphicContour::~AGraphicContour()
{
    Changed(kDeletedAspect, 0);
}

GeneralValue AGraphicContour::EvaluateFirstParameter(ALayer* layer)
{
    AExpression* key = layer ? layer->GetParameterExpression(kContourParameter, 0) : nullptr;
    AEvalContext* context = key ? layer->GetEvalContext() : nullptr;
    if (!context)
        return GeneralValue(0.0);
    context->SetLayer(layer);
    context->SetObjectIndex(intptr_t(this));
    context->SetPoint(GetVertex(0));
    context->SetParameterKey(key);
    return EvaluateParameter(*context);
}

GeneralValue AGraphicContour::EvaluateParameter(AEvalContext& context)
{
    if (ERR_InError())
        return GeneralValue(0.0);
    context.SetObjectIndex(intptr_t(this));
    AGraphicContourFamily* family = GetFamily();
    if (!family)
        return context.GetParameterKey() ? context.GetParameterKey()->Eval(context) : GeneralValue(0.0);
    return family->GetContourValues().GetContourValue(context);
}

bool AGraphicContour::IsHighlighted()
{
    return IsSelected();
}

void AGraphicContour::SetMark()
{
    SetUserFlag(kMarkFlag);
}

void AGraphicContour::ClearMark()
{
    ClearUserFlag(kMarkFlag);
}

bool AGraphicContour::IsMarked()
{
    return TestUserFlag(kMarkFlag);
}

void AGraphicContour::SetName(const String& name)
{
    name_ = name;
}

String AGraphicContour::GetName() const
{
    return name_;
}

void AGraphicContour::Write(AStreamBase& stream)
{
    stream.WriteLong(VertexCount());
    for (int32_t i = 0; i < VertexCount(); ++i)
        WritePoint(stream, GetVertex(i));
    WriteFlags(stream);
    stream.WriteString(name_);
}

void AGraphicContour::Read(AStreamBase& stream)
{
    // Each vertex takes two double fields.
    const int32_t count = stream.ReadCount(2 * AStreamBase::kDoubleSize);
    if (count < 1)
        ERR_FailSilent();
    for (int32_t i = 0; i < count; ++i) {
        APoint p;
        ReadPoint(stream, p);
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            ERR_FailSilent();
        AddVertex(p);
    }
    ReadFlags(stream);
    stream.ReadString(name_);
}

AClassTag AGraphicContour::GetTag() const
{
    return MakeClassTag("gctr");
}

AStreamable* AGraphicContour::CreateForStream()
{
    return A_NEW AGraphicContour();
}
