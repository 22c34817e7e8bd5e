/*
 * Remembers a family's highlighted or selected contours as plain pointers, in family order, and
 * can select them again later. SelectIn deselects the family's parts first, and the remembered
 * contours must still exist when it runs.
 */
#include "AContourItemSet.h"

#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"

void AContourItemSet::AddSelectionOf(AGraphicContourFamily& family, bool highlighted)
{
    for (int32_t i = 0; i < family.ContourCount(); ++i) {
        AGraphicContour* contour = family.GraphicContourAt(i);
        if (highlighted ? contour->IsHighlighted() : contour->IsSelected())
            Add(contour);
    }
}

void AContourItemSet::Add(AGraphicContour* contour)
{
    contours_.InsertAt(contour, -1);
}

void AContourItemSet::SelectIn(ALayerView* view, AGraphicContourFamily& family)
{
    family.DeselectAllParts(view, 0);
    for (int32_t i = 0; i < contours_.Count(); ++i)
        contours_.Item(i)->Select(view);
}
