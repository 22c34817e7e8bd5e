/*
 * Tracks the drawing of a new contour and then serves as its undoable command. Do builds the
 * contour, adds it to the layer, asks for values and selects it; Undo and Redo take that same
 * object out and put it back. inLayer records whether the command has to delete it.
 */
#include "ACreateContour.h"

#include "AContourLayer.h"
#include "AContourResources.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "DSPLY.h"

ACreateContour::ACreateContour(AContourLayer* layer, const AScreenPoint& press, bool closed, bool isOnePoint)
    : APolylineTracker(layer, press, closed, true, true, true), contourLayer(layer), onePoint(isOnePoint)
{
    // A refused first point ends tracking at once through IsTrackingDone, and Do then makes
    // nothing.
    if (layer->CanAddPolygon(GetPoints(), closed, onePoint) == 0) {
        startRefused = true;
        DSPLY_Beep();
    }
}

ACreateContour::~ACreateContour()
{
    // While the contour is in the layer it is not this command's to delete.
    if (contour && !inLayer)
        A_DELETE(contour);
    A_DELETE(savedSelection);
}

String ACreateContour::GetName()
{
    return String("Create Contour");
}

APenHandle ACreateContour::GetClosingLinePen()
{
    RES_Obj pen = AContourResources::GetPen(AContourResources::kCloseLinePen);
    return pen != nullptr ? APenHandle(pen) : APolylineTracker::GetClosingLinePen();
}

bool ACreateContour::AcceptVertex(const APoint& world)
{
    // The whole outline so far is tested with the new point, not the point by itself.
    APointList candidate = GetPoints();
    candidate.Append(world);
    return contourLayer->CanAddPolygon(candidate, IsClosing(), onePoint) != 0;
}

bool ACreateContour::IsTrackingDone()
{
    return startRefused || onePoint || APolylineTracker::IsTrackingDone();
}

bool ACreateContour::ConfirmValues()
{
    if (!AGraphicContourFamily::HasValuesDialog())
        return true;
    return contourLayer->GetFamily()->ShowValuesDialog(contourLayer, contour, nullptr);
}

void ACreateContour::SelectContour()
{
    contourLayer->GetFamily()->DeselectAllParts(contourLayer, AGraphicContourFamily::kInteractionKind);
    contour->Select(contourLayer);
    contour->InvalidateDecorations(contourLayer, true);
    contourLayer->RefreshView();
}

void ACreateContour::Do()
{
    if (startRefused || IsCancelled() || GetPoints().Count() == 0) {
        SetUndoable(false);
        return;
    }
    AGraphicContourFamily* family = contourLayer->GetFamily();
    // Taken before the new contour enters the layer; Undo needs it later.
    savedSelection = family->CreateTransferContainer(contourLayer);
    contour = contourLayer->CreateContour(GetPoints());
    contourLayer->AddContour(contour);
    inLayer = true;
    if (!ConfirmValues()) {
        contourLayer->RemoveContour(contour);
        inLayer = false;
        A_DELETE(contour);
        // Cleared so that the destructor does not delete it a second time.
        contour = nullptr;
        SetUndoable(false);
        contourLayer->RefreshView();
        return;
    }
    SelectContour();
}

void ACreateContour::Undo()
{
    contourLayer->RemoveContour(contour);
    inLayer = false;
    contourLayer->GetFamily()->RemoveTransferred(contourLayer, savedSelection);
    contourLayer->RefreshView();
}

void ACreateContour::Redo()
{
    contourLayer->AddContour(contour);
    inLayer = true;
    SelectContour();
}
