#pragma once
// The values dialog of one contour ("dGetValuesDBox" of "Contour"): its kind,
// vertex count, length or perimeter, area, name, icon and parameter values.
// The contour family runs it and stores what an accepted dialog holds.
#include <cstdint>

#include "AInfoDialog.h"

class AGraphicContour;
class AGraphicContourFamily;

class AContourValuesDialog : public AInfoDialog {
public:
    // The entry of the "Icons" combo box that stands for no icon.
    static constexpr int32_t kNoIconEntry = 11;

    explicit AContourValuesDialog(AGraphicContour& contour);

    // The maker the contour families call: the dialog opened and filled.
    static AItemValuesDialog* Make(AGraphicContourFamily& family, AGraphicContour& contour);
    // Makes Make the contour families' values dialog maker.
    static void Install();

private:
    void ShowContour(AGraphicContour& contour);
    void ShowIcon(AGraphicContourFamily& family, AGraphicContour& contour);
};
