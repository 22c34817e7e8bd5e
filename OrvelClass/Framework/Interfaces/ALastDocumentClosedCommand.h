#pragma once
// Posted when the last document has left the application's list: does what
// Quit does, so closing the last document ends the program.

#include "ACommand.h"

class ALastDocumentClosedCommand : public ACommand {
public:
    ALastDocumentClosedCommand();
    void Do() override;
};
