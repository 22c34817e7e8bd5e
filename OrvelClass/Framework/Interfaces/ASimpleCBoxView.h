#pragma once
// The widget of kind "SimpleCBox": a combo box of plain labels.

#include <cstdint>

#include "ACBoxView.h"
#include "String.h"
#include "YBlock.h"

class ASimpleCBoxView : public ACBoxView {
public:
    ASimpleCBoxView(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);

    // The label stored in the element at the index.
    String GetLabelFor(intptr_t clientData, int32_t index) override;
    // Adds the labels in order, each with client word 0.
    virtual void AddLabels(const YBlock<String>& labels);
};
