#pragma once
// Save (1530), Save As (1540) and Save a Copy (1560): the document's Save
// with the command's id, run as a posted command.

#include "ACommand.h"

class ADocument;

class ASaveDocumentCommand : public ACommand {
public:
    ASaveDocumentCommand(int16_t id, ADocument* document);
    void Do() override;

private:
    ADocument* document;
};
