/*
 * Collects contours and moves them as a group into and out of a layer, and gives contours a name
 * and parameter values gathered beforehand. The name and values are set first and applied to a
 * contour by ApplyTo; Reset clears them for the next one but keeps the contours. PutBack and
 * TakeOut switch inLayer_, which decides who owns the contours.
 */
#include "AContourBuilder.h"

#include "AContourLayer.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "ALayerInfo.h"
#include "AValueType.h"

AContourBuilder::AContourBuilder(AContourLayer* layer) : layer_(layer) {}

AContourBuilder::~AContourBuilder()
{
    // Contours outside the layer belong to the builder and are deleted with it; those in the layer
    // are left to the layer.
    if (inLayer_ == 0)
        for (int32_t i = 0; i < contours_.Count(); ++i)
            A_DELETE(contours_.Item(i));
}

void AContourBuilder::AddContour(AGraphicContour* contour)
{
    contours_.InsertAt(contour, -1);
}

void AContourBuilder::TakeOut()
{
    for (int32_t i = 0; i < contours_.Count(); ++i)
        layer_->RemoveContour(contours_.Item(i));
    layer_->RefreshView();
    inLayer_ = 0;
}

void AContourBuilder::PutBack()
{
    for (int32_t i = 0; i < contours_.Count(); ++i) {
        // The contour must be in the layer before it is selected there.
        layer_->AddContour(contours_.Item(i));
        layer_->GetFamily()->SelectPart(layer_, contours_.Item(i), 0);
        contours_.Item(i)->Invalidate(layer_);
    }
    layer_->RefreshView();
    inLayer_ = 1;
}

void AContourBuilder::Reset()
{
    name_ = String();
    values_.SetCount(0);
}

void AContourBuilder::SetName(const String& name)
{
    name_ = name;
}

void AContourBuilder::AddValue(const GeneralValue& value)
{
    values_.InsertAt(value, -1);
}

void AContourBuilder::ApplyTo(AGraphicContour* contour)
{
    contour->SetName(name_);
    const int32_t parameters = layer_->CountParameters(ALayerInfo::kLayerWide);
    // Values match parameters by position and the shorter list ends the loop: with 3 parameters
    // and 2 values the third parameter keeps what it had.
    for (int32_t k = 0; k < parameters && k < values_.Count(); ++k) {
        // Numbers read from text are Reals; a stored value has its parameter's type, as an edited one.
        const GeneralValue value =
            ConvertValue(values_.Item(k), nullptr, layer_->GetParameterType(ALayerInfo::kLayerWide, k));
        layer_->GetFamily()->SetOverrideValue(layer_->GetParameterExpression(ALayerInfo::kLayerWide, k), contour,
                                              value);
    }
}

void AContourBuilder::ShowAndSelect()
{
    for (int32_t i = 0; i < contours_.Count(); ++i) {
        contours_.Item(i)->SetDrawable(true);
        layer_->GetFamily()->SelectPart(layer_, contours_.Item(i), 0);
    }
}
