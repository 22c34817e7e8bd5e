/*
 * Turns a dragged rectangle into a selection change on the layer, posted as a command.
 */
#include "ASelectRectTracker.h"

#include "AInteractionHandler.h"
#include "ALayer.h"
#include "ASelectionCommand.h"

ASelectRectTracker::ASelectRectTracker(ALayer* layer, const AScreenPoint& press, bool extendSelection,
                                       AInteractionHandler* handler, int32_t code)
    : ARectTracker(0, layer->GetOwner(), false, false, layer, press),
      extend(extendSelection),
      interaction(handler),
      partCode(code)
{}

void ASelectRectTracker::Do()
{
    ALayer* layer = GetLayer();
    if (!layer || !interaction)
        return;
    const AScreenRect rect = GetTrackedRect();
    // Created before the parts change, so anything its constructor reads is still the old
    // selection. Extending toggles the parts in the rectangle; otherwise the old selection is
    // dropped first.
    auto* selection = A_NEW ASelectionCommand(layer, interaction);
    if (extend) {
        interaction->TogglePartsInRect(layer, rect, partCode);
    } else {
        interaction->DeselectAllParts(layer, partCode);
        interaction->SelectPartsInRect(layer, rect, partCode);
    }
    layer->PostCommand(selection);
}
