// Text fields: a press focuses the field and is reported (104); a focused
// field takes typed characters into its text.
#pragma once

#include "ResClass.h"

class FieldClass : public ResClass {
public:
    void DefaultNotify(ResObject* field, int32_t code) const override;
    bool MouseDown(ResObject* field, const ToolkitEvent& event) const override;
    bool TakesFocus() const override { return true; }
};
