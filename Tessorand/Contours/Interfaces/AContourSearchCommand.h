#pragma once
// The search of information and domain layers (command 120): their contours, by
// name, icon, parameters and contour kind. The selection holder is the layer's
// contour family, whose contours are scanned.
#include "ASearchCommand.h"

class AGraphicContour;
class AGraphicContourFamily;

class AContourSearchCommand : public ASearchCommand {
public:
    enum ContourKind : int32_t { kClosed = 0, kOpen = 1, kOnePoint = 2 };

    AContourSearchCommand(int16_t number, ALayer* layer, AGraphicContourFamily* family);

    ASearchDialog* ShowDialog(ALayer* layer) override;
    bool RunSearch() override;

    static int32_t KindOf(const AGraphicContour& contour);

private:
    bool MeetsCriteria(AGraphicContour* contour);

    AGraphicContourFamily* family_;
};
