#pragma once
// "Goto Contour...": asks for the start of a name and selects and flashes the
// first contour, in family order, whose name begins with it in any case; an
// empty text finds the first contour. Leaves no undo step.

#include <cstdint>

#include "ASelectionCommand.h"
#include "String.h"

class AGraphicContour;
class AGraphicContourFamily;
class ALayer;

class AGotoContourCommand : public ASelectionCommand {
public:
    AGotoContourCommand(int16_t number, ALayer* layer, AGraphicContourFamily* family);

    void Do() override;

    // The first contour of the family whose name begins with the text,
    // ASCII letters compared in upper case.
    static AGraphicContour* FindByNamePrefix(AGraphicContourFamily& family, const String& text);

private:
    ALayer* layer_;
    AGraphicContourFamily* family_;
};
