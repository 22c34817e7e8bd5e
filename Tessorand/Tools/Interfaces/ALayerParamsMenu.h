#pragma once

#include "String.h"

// What the layers dialog asks of its parameter list beyond the list itself: the
// value menu built again after names changed. The parameter list implements it.
class ALayerParamsMenu {
public:
    virtual ~ALayerParamsMenu() = default;
    virtual void RebuildValueMenu(const String& currentText) = 0;
};
