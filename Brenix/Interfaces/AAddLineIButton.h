#pragma once
// The palette button of the add-line tool, of widget kind "AddLineIButton": a
// radio icon button whose press first shows the line direction of its value
// in the pen, 15 for a value other than 0 and 14 for 0.

#include <cstdint>

#include "ARadioIButton.h"

class AOIPanel;

class AAddLineIButton : public ARadioIButton {
public:
    AAddLineIButton(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);

    void Press(int32_t code) override;

    // The factory of the widget kind.
    static AOIWidget* Make(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t extra);
};
