// A list of some drawn contours of one family, most often its selection: a
// snapshot a command keeps to restore the selection. It never owns them.
#pragma once

#include "AObject.h"
#include "YBlock.h"

class AGraphicContour;
class AGraphicContourFamily;
class ALayerView;

class AContourItemSet : public AObject {
public:
    AContourItemSet() = default;
    AContourItemSet(const AContourItemSet&) = delete;
    AContourItemSet& operator=(const AContourItemSet&) = delete;

    // The selected contours in family order; with the flag the highlighted
    // ones (a domain family's islands of a selected outline too).
    void AddSelectionOf(AGraphicContourFamily& family, bool highlighted);
    void Add(AGraphicContour* contour);
    // Makes exactly the listed contours the family's selection.
    void SelectIn(ALayerView* view, AGraphicContourFamily& family);

    const YBlock<AGraphicContour*>& Contours() const { return contours_; }

protected:
    YBlock<AGraphicContour*> contours_;
};
