#pragma once
// Closes a window at its turn in the main loop, as the Close item asks.

#include <cstdint>

#include "ACommand.h"
#include "RES.h"

class AWindow;

class AWindowCloseCommand : public ACommand {
public:
    AWindowCloseCommand(int16_t number, AWindow* window);
    // Asks the window to close, unless it has gone meanwhile.
    void Do() override;

private:
    AWindow* window;
    RES_Obj toolkitWindow;
};
