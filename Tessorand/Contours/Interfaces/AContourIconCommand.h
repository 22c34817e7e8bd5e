#pragma once
// "Contour Icon Change": gives the selected contours of a layer one icon (1
// to 10, 0 for none). Undo and Redo go by the family positions recorded in
// Do, not by the selection of the moment.

#include "ASelectionCommand.h"
#include "YBlock.h"

class AGraphicContour;
class AGraphicContourFamily;
class ALayer;

class AContourIconCommand : public ASelectionCommand {
public:
    AContourIconCommand(int16_t number, ALayer* layer, AGraphicContourFamily* family, int32_t icon);

    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;

private:
    void SetIcon(AGraphicContour* contour, int32_t number);

    ALayer* layer_;
    AGraphicContourFamily* family_;
    int32_t icon_;
    YBlock<long> oldIcons_;
    YBlock<long> positions_;
};
