#pragma once
// Records a change of a layer's selection so that it can be undone: the
// selection before (taken when the command is made) and the selection after
// (taken at the first undo). A plain one is not undoable and only announces
// the selection change; subclasses that change more make themselves
// undoable after the set-up.

#include <cstdint>

#include "ACommand.h"

class AInteractionHandler;
class ALayerView;

class ASelectionCommand : public ACommand {
public:
    ASelectionCommand(ALayerView* layer, AInteractionHandler* holder);
    // Deletes both selection sets.
    ~ASelectionCommand() override;
    ASelectionCommand(const ASelectionCommand&) = delete;
    ASelectionCommand& operator=(const ASelectionCommand&) = delete;

    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;

    virtual ALayerView* GetLayer();
    virtual AInteractionHandler* GetSelectionHolder();

private:
    void AnnounceSelection();

    ALayerView* layer;
    AInteractionHandler* holder;
    AObject* before = nullptr;
    AObject* after = nullptr;
    int32_t foundFlag = 0;
};
