/*
 * Asks for a name in a modal dialog, then selects and flashes the first contour whose name begins
 * with it. An unmatched name ends in an alert, a cancelled dialog in nothing further.
 */
#include "AGotoContourCommand.h"

#include <cctype>
#include <cstring>

#include "ADialogBox.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "ALayer.h"
#include "Alerts.h"

namespace {

bool BeginsWithIgnoringCase(const char* name, const char* prefix)
{
    // Runs until the prefix ends: "no" fits "North", while "northern" fails where the shorter name
    // ends. An empty prefix fits every name, so it finds the first contour.
    for (; *prefix != '\0'; ++name, ++prefix) {
        if (*name == '\0' ||
            std::toupper(static_cast<unsigned char>(*name)) != std::toupper(static_cast<unsigned char>(*prefix)))
            return false;
    }
    return true;
}

} // namespace

AGotoContourCommand::AGotoContourCommand(int16_t, ALayer* layer, AGraphicContourFamily* family)
    : ASelectionCommand(layer, family), layer_(layer), family_(family)
{}

AGraphicContour* AGotoContourCommand::FindByNamePrefix(AGraphicContourFamily& family, const String& text)
{
    for (int32_t i = 0; i < family.ContourCount(); ++i) {
        auto* contour = static_cast<AGraphicContour*>(family.ContourAt(i));
        if (BeginsWithIgnoringCase(contour->GetName().CStr(), text.CStr()))
            return contour;
    }
    return nullptr;
}

void AGotoContourCommand::Do()
{
    ASelectionCommand::Do();
    auto* dialog = A_NEW ADialogBox(nullptr, 0, String("Contour"), String("dGotoDBox"));
    dialog->Open();
    const int32_t confirmed = dialog->RunModal();
    String text;
    // The text is fetched before Close, while the dialog still stands.
    dialog->GetTextField(String("Name"), &text);
    dialog->Close(false);
    if (confirmed == 0)
        return;
    AGraphicContour* found = family_ ? FindByNamePrefix(*family_, text) : nullptr;
    if (found == nullptr) {
        String message("The contour '");
        message += text;
        message += " ' was not found!";
        InfoAlert(message);
        return;
    }
    // Reached with a match in hand, so an unknown name does not come to this deselection.
    layer_->DeselectAllParts(layer_, 0);
    found->Select(layer_);
    layer_->FlashPosition(found->GetVertex(0));
}
