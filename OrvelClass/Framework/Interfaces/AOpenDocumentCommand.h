#pragma once
// Open (1510): the application opens the file given at construction. The
// file object passes to the application when the command runs; a command
// that never ran deletes it.

#include "ACommand.h"

class AFile;

class AOpenDocumentCommand : public ACommand {
public:
    AOpenDocumentCommand(int16_t id, AFile* file);
    ~AOpenDocumentCommand() override;
    void Do() override;

    // An Open posted for a command-line argument at start-up.
    void SetStartup(bool on) { startup = on; }

private:
    AFile* file;
    bool startup = false;
};
