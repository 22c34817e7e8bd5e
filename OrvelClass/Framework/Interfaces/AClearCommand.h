#pragma once
// Removes a layer's selected objects, undoably: the selection holder (the
// top owner of the layer's interaction handler) takes them out into a set
// that the command keeps, and puts them back on undo.

#include "ACommand.h"

class AInteractionHandler;
class ALayerView;

class AClearCommand : public ACommand {
public:
    // The layer must carry an interaction handler part.
    explicit AClearCommand(ALayerView* layer);
    // Deletes the taken set.
    ~AClearCommand() override;
    AClearCommand(const AClearCommand&) = delete;
    AClearCommand& operator=(const AClearCommand&) = delete;

    void Do() override;
    void Undo() override;
    void Redo() override;
    // Only a command that took a set can be undone.
    bool CanUndo() override;
    String GetName() override;

private:
    ALayerView* layer;
    AInteractionHandler* holder = nullptr;
    AObject* taken = nullptr;
    bool tookSet = false;
};
