/*
 * Pastes the clipboard text into a layer as objects. The constructor only measures the text; Do
 * fetches it again, imports it and keeps the record and the transfer container that Undo and Redo
 * work with.
 */
#include "ALayerPasteCommand.h"

#include <string>

#include "ALayer.h"
#include "ALayerDocument.h"
#include "CommandNumbers.h"
#include "ERR.h"
#include "EVENT.h"
#include "StringStream.h"

ALayerPasteCommand::ALayerPasteCommand(ALayer* layer) : layer_(layer)
{
    std::string text;
    length_ = EVENT_GetClipboardStr(layer->GetToolkitWidget(), &text) ? int64_t(text.size()) : -1;
    // A text of 12 bytes gives true for both conditions, an empty text gives false for both, and a
    // failed fetch (-1) gives false and then true.
    Setup(kCmdPaste, layer->GetOwner(), length_ > 0, length_ != 0, layer->GetOwner());
}

ALayerPasteCommand::~ALayerPasteCommand()
{
    A_DELETE(record_);
    A_DELETE(container_);
}

void ALayerPasteCommand::Do()
{
    std::string clipboard;
    if (!EVENT_GetClipboardStr(layer_->GetToolkitWidget(), &clipboard) || clipboard.empty()) {
        return;
    }
    String text(clipboard.c_str(), int32_t(clipboard.size()));
    IStringStream in(text);
    AInteractionHandler* owner = layer_->GetTopOwner();
    container_ = owner->CreateTransferContainer(layer_);
    owner->DeselectAllParts(layer_, 0);
    ARect bounds;
    ALayerDocument* document = layer_->GetLayerDocument();
    // This has to be asked before the import adds objects; a layer without a document counts as
    // empty.
    const bool wasEmpty = document == nullptr || document->IsEmpty();
    // A text the kind cannot read leaves the selection as it was.
    ERR_FRAME(frame, "ALayerPasteCommand") {
        record_ = layer_->ImportObjects(in, 0, &bounds, 1, 0, 0);
    }
    ERR_ON_FAILURE(frame) {
        // The container was made before the import, so a failed import has to take it back.
        owner->RemoveTransferred(layer_, container_);
    }
    layer_->CheckImportExtent(bounds, wasEmpty, String("pasted"), String("Paste"), String("objects"));
}

void ALayerPasteCommand::Undo()
{
    layer_->UndoImport(record_);
    layer_->GetTopOwner()->RemoveTransferred(layer_, container_);
}

void ALayerPasteCommand::Redo()
{
    layer_->GetTopOwner()->DeselectAllParts(layer_, 0);
    layer_->RedoImport(record_);
}

bool ALayerPasteCommand::CanUndo()
{
    // UndoImport works from the record, so a paste that left none cannot be undone.
    return ACommand::CanUndo() && record_ != nullptr;
}

String ALayerPasteCommand::GetName()
{
    return String("Paste");
}
