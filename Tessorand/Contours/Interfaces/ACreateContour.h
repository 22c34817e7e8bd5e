#pragma once
// "Create Contour": draws a new contour on an information or domain layer
// click by click (closed, open or a single point). The layer's family is
// asked for the start and for every vertex, and a refusal beeps; the new
// contour gets the values dialog at once, and Cancel there leaves nothing
// and nothing to undo. Undo gives the former selection back; Redo selects
// the contour again.

#include "APolylineTracker.h"

class AContourLayer;
class AGraphicContour;
class AObject;

class ACreateContour : public APolylineTracker {
public:
    ACreateContour(AContourLayer* layer, const AScreenPoint& press, bool closed, bool onePoint);
    // The contour while the layer does not hold it, and the saved selection.
    ~ACreateContour() override;
    ACreateContour(const ACreateContour&) = delete;
    ACreateContour& operator=(const ACreateContour&) = delete;

    bool AcceptVertex(const APoint& world) override;
    bool IsTrackingDone() override;
    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;
    // The contour module's "pnCloseContourLine" when loaded.
    APenHandle GetClosingLinePen() override;

    AGraphicContour* GetContour() const { return contour; }
    bool IsStartRefused() const { return startRefused; }

private:
    // Whether the values dialog was confirmed; without a dialog in the
    // program the contour is kept with its computed values.
    bool ConfirmValues();
    void SelectContour();

    AContourLayer* contourLayer = nullptr;
    bool onePoint = false;
    bool startRefused = false;
    AGraphicContour* contour = nullptr;
    AObject* savedSelection = nullptr;
    bool inLayer = false;
};
