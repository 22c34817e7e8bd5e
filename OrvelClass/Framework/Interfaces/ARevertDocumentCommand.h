#pragma once
// Revert (1570): after the warning is confirmed, the document's PrepareRevert
// and Reload.

#include "ACommand.h"

class ADocument;

class ARevertDocumentCommand : public ACommand {
public:
    ARevertDocumentCommand(int16_t id, ADocument* document);
    void Do() override;

private:
    ADocument* document;
};
