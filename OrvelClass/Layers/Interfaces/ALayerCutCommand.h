#pragma once

#include "ACommand.h"

class AInteractionHandler;
class ALayer;

// Puts the layer's selected objects on the clipboard as text and takes them out;
// undoable. The clipboard stays as it is on Undo and Redo.
class ALayerCutCommand : public ACommand {
public:
    explicit ALayerCutCommand(ALayer* layer);
    // Deletes the cut container.
    ~ALayerCutCommand() override;

    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;

private:
    ALayer* layer_;
    AObject* container_ = nullptr;
    AInteractionHandler* topOwner_;
};
