#pragma once
// Quit (999): closes every window and document; a refusal cancels the quit
// and the program goes on.

#include "ACommand.h"
#include "CommandNumbers.h"

class AQuitCommand : public ACommand {
public:
    explicit AQuitCommand(int16_t id = kCmdQuit);
    void Do() override;
};
