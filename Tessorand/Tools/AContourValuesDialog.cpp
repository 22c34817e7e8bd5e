/*
 * Shows the values of one contour in a dialog that Install registers with the contour family. Make
 * opens the dialog before it fills in the texts and the icon choice, which are read from the
 * contour and its family at that moment.
 */
#include "AContourValuesDialog.h"

#include "ACntrOverrideValues.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"

AContourValuesDialog::AContourValuesDialog(AGraphicContour& contour)
    : AInfoDialog(nullptr, 0, String("Contour"), String("dGetValuesDBox"), contour.GetVertex(0),
                  ACntrOverrideValues::ItemOf(&contour))
{}

void AContourValuesDialog::Install()
{
    AGraphicContourFamily::SetValuesDialogMaker(Make);
}

AItemValuesDialog* AContourValuesDialog::Make(AGraphicContourFamily& family, AGraphicContour& contour)
{
    auto* dialog = A_NEW AContourValuesDialog(contour);
    dialog->SetLayer(family.GetContourValues().GetOwnerLayer());
    dialog->Open();
    dialog->ShowContour(contour);
    dialog->PrepareIcons();
    dialog->ShowIcon(family, contour);
    return dialog;
}

void AContourValuesDialog::ShowContour(AGraphicContour& contour)
{
    const bool closed = contour.IsClosed();
    const bool onePoint = contour.IsOnePoint();
    // One point is tested before closed, so a contour that reports both is shown as one point,
    // with the length title and a count of 1.
    SetTextArea(String("ContourType"), String(onePoint ? "One point" : closed ? "Closed" : "Open"));
    SetTextArea(String("LengthTitle"), String(closed && !onePoint ? "Contour perimeter:" : "Contour length:"));
    // A closed contour stores its first vertex again at the end.
    const int32_t vertices = onePoint ? 1 : closed ? contour.VertexCount() - 1 : contour.VertexCount();
    // A closed square stored as five vertices is shown as 4, an open contour of five as 5.
    SetTextAreaLong(String("NumVertices"), vertices);
    SetTextAreaReal(String("Length"), contour.Length());
    SetTextAreaReal(String("Area"), contour.Area());
}

void AContourValuesDialog::ShowIcon(AGraphicContourFamily& family, AGraphicContour& contour)
{
    // An icon outside the set (possible in a file) selects no entry.
    const int32_t icon = family.GetContourIcon(&contour);
    // Icons 1 to 11 map to list entries 0 to 10, so icon 3 selects entry 2; a contour without an
    // icon takes the kNoIconEntry entry.
    if (!family.ContourHasIcon(&contour))
        SelectComboIndex(String("Icons"), int16_t(kNoIconEntry));
    else if (icon >= 1 && icon <= 11)
        SelectComboIndex(String("Icons"), int16_t(icon - 1));
}
