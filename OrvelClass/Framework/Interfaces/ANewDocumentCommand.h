#pragma once
// New (1520): the application makes an untitled document.

#include "ACommand.h"
#include "CommandNumbers.h"

class ANewDocumentCommand : public ACommand {
public:
    explicit ANewDocumentCommand(int16_t id = kCmdNew);
    void Do() override;
};
