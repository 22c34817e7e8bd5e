// Windows: a close query asks the window to close; a close request terminates it.
#pragma once

#include "ResClass.h"

class WindowClass : public ResClass {
public:
    void DefaultNotify(ResObject* window, int32_t code) const override;
};
