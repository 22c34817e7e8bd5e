#pragma once
// New (1520): the application makes an untitled document.

#include "ACommand.h"

class ANewDocumentCommand : public ACommand {
public:
    explicit ANewDocumentCommand(int16_t id = 1520);
    void Do() override;
};
