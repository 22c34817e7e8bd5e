/*
 * Imports objects from a text file the user chooses, with options asked through the layer. Do
 * keeps the record from ImportObjects and a transfer container from the top owner; Undo hands back
 * both, while Redo works from the record.
 */
#include "ALayerImportCommand.h"

#include <fstream>

#include "AFile.h"
#include "ALayer.h"
#include "ALayerDocument.h"
#include "CommandNumbers.h"
#include "ERR.h"
#include "EVENT.h"

ALayerImportCommand::ALayerImportCommand(ALayer* layer) : layer_(layer)
{
    Setup(kCmdImportText, layer->GetOwner(), true, true, layer->GetOwner());
}

ALayerImportCommand::~ALayerImportCommand()
{
    A_DELETE(file_);
    A_DELETE(record_);
    A_DELETE(container_);
}

void ALayerImportCommand::Do()
{
    int32_t options = 0;
    ALayerDocument* document = layer_->GetLayerDocument();
    if (!layer_->AskImportOptions(&options) || document == nullptr) {
        return;
    }
    file_ = document->NewFile(kCmdImportText);
    if (!file_->ChooseNameForOpen(String("Choose file to import:"))) {
        A_DELETE(file_);
        // Cleared so that the destructor does not delete the file a second time.
        file_ = nullptr;
        return;
    }
    std::ifstream in(file_->GetName().CStr());
    if (!in) {
        ERR_FailSilent();
    }
    AInteractionHandler* owner = layer_->GetTopOwner();
    container_ = owner->CreateTransferContainer(layer_);
    owner->DeselectAllParts(layer_, 0);
    ARect bounds;
    // Taken before the import, because the new objects would change the answer that
    // CheckImportExtent needs.
    const bool wasEmpty = document->IsEmpty();
    // A text the kind cannot read leaves the selection as it was.
    ERR_FRAME(frame, "ALayerImportCommand") {
        record_ = layer_->ImportObjects(in, options, &bounds, 0, file_->GetSize(), 0);
    }
    ERR_ON_FAILURE(frame) {
        owner->RemoveTransferred(layer_, container_);
    }
    in.close();
    layer_->CheckImportExtent(bounds, wasEmpty, String("imported"), String("Import"), String("objects"));
}

void ALayerImportCommand::Undo()
{
    layer_->UndoImport(record_);
    layer_->GetTopOwner()->RemoveTransferred(layer_, container_);
}

void ALayerImportCommand::Redo()
{
    layer_->GetTopOwner()->DeselectAllParts(layer_, 0);
    layer_->RedoImport(record_);
}

bool ALayerImportCommand::CanUndo()
{
    // Only ImportObjects supplies the record, so a Do that ended at a cancelled dialog offers
    // nothing to undo.
    return record_ != nullptr;
}

String ALayerImportCommand::GetName()
{
    return String("Import");
}
