/*
 * Asks the user for a world position and flashes it in the layer. Do fills a dialog with the range
 * of the drawing and its origin as the proposed position, runs it, and hands the confirmed point
 * to the layer's FlashPosition.
 */
#include "AGotoPositionCommand.h"

#include <cstdio>

#include "ALayer.h"
#include "ANumberRangeDialog.h"
#include "AScaleManager.h"
#include "CommandNumbers.h"
#include "ERR.h"
#include "FormatRealRoundTrip.h"

namespace {

String Range(double from, double to)
{
    // Very large values would need more than 96 characters; snprintf then cuts the text instead of
    // writing past the buffer.
    char text[96];
    std::snprintf(text, sizeof text, "%8.2lf...%8.2lf", from, to);
    return String(text);
}

} // namespace

AGotoPositionCommand::AGotoPositionCommand(ALayer* layer) : layer_(layer)
{
    Setup(kCmdGotoPosition, layer->GetOwner(), false, false, layer->GetOwner());
}

void AGotoPositionCommand::Do()
{
    const ARect drawing = layer_->GetScaleManager()->GetDrawingRect();
    auto* dialog = A_NEW ANumberRangeDialog(nullptr, String("TessorandMod"), String("dGotoPosDBox"), drawing);
    APoint point;
    bool confirmed = false;
    ERR_FRAME(frame, "AGotoPositionCommand") {
        dialog->Open();
        dialog->SetTextArea(String("xRange"), Range(drawing.GetX(), drawing.GetMaxX()));
        dialog->SetTextArea(String("yRange"), Range(drawing.GetY(), drawing.GetMaxY()));
        // Written so that they read back as the same numbers.
        dialog->SetTextField(String("X"), FormatRealRoundTrip(drawing.GetX()));
        dialog->SetTextField(String("Y"), FormatRealRoundTrip(drawing.GetY()));
        confirmed = dialog->RunModal() != 0;
        // Read while the dialog is still open, and also after a cancel; the point is used only if
        // confirmed is set.
        dialog->GetTextFieldReal(String("X"), &point.x);
        dialog->GetTextFieldReal(String("Y"), &point.y);
    }
    ERR_ON_FAILURE(frame) {
        dialog->Close(false);
    }
    dialog->Close(false);
    if (confirmed) {
        layer_->FlashPosition(point);
    }
}
