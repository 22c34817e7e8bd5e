#pragma once

#include "ACommand.h"

class AFile;
class ALayer;

// Reads a text file chosen by the modeller into the layer through the kind's text
// import; undoable when the kind answered an import record.
class ALayerImportCommand : public ACommand {
public:
    explicit ALayerImportCommand(ALayer* layer);
    // Deletes the file object, the import record and the transfer container.
    ~ALayerImportCommand() override;

    void Do() override;
    void Undo() override;
    void Redo() override;
    bool CanUndo() override;
    String GetName() override;

private:
    AFile* file_ = nullptr;
    ALayer* layer_;
    AObject* record_ = nullptr;
    AObject* container_ = nullptr;
};
