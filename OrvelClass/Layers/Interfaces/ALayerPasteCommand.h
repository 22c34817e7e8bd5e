#pragma once

#include <cstdint>

#include "ACommand.h"

class ALayer;

// Reads the clipboard text into the layer through the kind's text import; undoable
// when the text was not empty and the kind answered an import record.
class ALayerPasteCommand : public ACommand {
public:
    // Reads the clipboard text's length: 0 without text, -1 when reading fails.
    explicit ALayerPasteCommand(ALayer* layer);
    // Deletes the import record and the transfer container.
    ~ALayerPasteCommand() override;

    void Do() override;
    void Undo() override;
    void Redo() override;
    bool CanUndo() override;
    String GetName() override;

    int64_t GetClipboardLength() const { return length_; }

private:
    ALayer* layer_;
    AObject* record_ = nullptr;
    int64_t length_ = 0;
    AObject* container_ = nullptr;
};
