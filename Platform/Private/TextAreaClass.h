// Text areas: the toolkit draws the label, without a notification.
#pragma once

#include "ResClass.h"

class TextAreaClass : public ResClass {
public:
    void Redraw(ResObject* area) const override;
};
