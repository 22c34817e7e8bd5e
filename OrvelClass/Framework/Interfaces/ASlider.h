#pragma once
// The widget of kind "Slider": a toolkit slider's thumb position.

#include <cstdint>

#include "AOIWidget.h"

class ASlider : public AOIWidget {
public:
    ASlider(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);

    virtual int32_t GetValue();
    virtual void SetValue(int32_t value);
};
