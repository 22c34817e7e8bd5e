// Text areas draw their label.
#pragma once

#include "ResClass.h"

class TextAreaClass : public ResClass {
public:
    void DefaultNotify(ResObject* area, int32_t code) const override;
};
