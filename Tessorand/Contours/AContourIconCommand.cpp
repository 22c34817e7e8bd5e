/*
 * Gives the selected contours of a family one icon number and can take it back. Do records each
 * changed contour's position and former icon in two parallel lists, and Undo and Redo walk these
 * lists rather than the selection. The family must therefore hold the same contours in the same
 * order when they run.
 */
#include "AContourIconCommand.h"

#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "ALayer.h"

AContourIconCommand::AContourIconCommand(int16_t, ALayer* layer, AGraphicContourFamily* family, int32_t icon)
    : ASelectionCommand(layer, family), layer_(layer), family_(family), icon_(icon)
{
    SetUndoable(true);
}

String AContourIconCommand::GetName()
{
    return String("Contour Icon Change");
}

void AContourIconCommand::SetIcon(AGraphicContour* contour, int32_t number)
{
    // Invalidated on both sides of the change, because the old and the new icon may cover
    // different areas.
    contour->Invalidate(layer_);
    family_->SetContourIcon(contour, number);
    contour->Invalidate(layer_);
}

void AContourIconCommand::Do()
{
    ASelectionCommand::Do();
    for (int32_t i = 0; i < family_->ContourCount(); ++i) {
        auto* contour = static_cast<AGraphicContour*>(family_->ContourAt(i));
        if (!contour->IsSelected())
            continue;
        oldIcons_.InsertAt(family_->GetContourIcon(contour), -1);
        positions_.InsertAt(i, -1);
        SetIcon(contour, icon_);
    }
}

void AContourIconCommand::Undo()
{
    ASelectionCommand::Undo();
    for (int32_t k = 0; k < positions_.Count(); ++k)
        SetIcon(static_cast<AGraphicContour*>(family_->ContourAt(int32_t(positions_.At(k)))), int32_t(oldIcons_.At(k)));
}

void AContourIconCommand::Redo()
{
    ASelectionCommand::Redo();
    for (int32_t k = 0; k < positions_.Count(); ++k)
        SetIcon(static_cast<AGraphicContour*>(family_->ContourAt(int32_t(positions_.At(k)))), icon_);
}
