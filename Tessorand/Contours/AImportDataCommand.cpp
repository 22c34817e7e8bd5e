/*
 * Runs one undoable import into a contour layer. Do asks for a file, sets the current selection
 * aside, asks which layer and which of its parts to import, and keeps what ImportData returns in
 * record_. That record decides the rest: while it is null the command cannot be undone, and once
 * it exists Undo and Redo hand it back to the layer. The file, the record and the saved selection
 * belong to the command until it is destroyed.
 */
#include "AImportDataCommand.h"

#include <fstream>

#include "AContourBuilder.h"
#include "AContourLayer.h"
#include "AFile.h"
#include "AGraphicContourFamily.h"
#include "ALayerDocument.h"
#include "ALayerManager.h"
#include "AListWindowDialog.h"
#include "ERR.h"

AImportDataCommand::AImportDataCommand(int16_t number, AContourLayer* layer) : layer_(layer)
{
    Setup(number, layer->GetOwner(), false, true, layer->GetOwner());
}

AImportDataCommand::~AImportDataCommand()
{
    A_DELETE(file_);
    A_DELETE(record_);
    A_DELETE(previousSelection_);
}

YBlock<String> AImportDataCommand::TargetEntries(ALayerManager& layers)
{
    YBlock<String> entries;
    for (int32_t i = 0; i < layers.GetLayerCount(); ++i) {
        ALayer* layer = layers.GetLayer(i);
        if (layers.IsMeshType(layer->GetKindName())) {
            entries.InsertAt(layer->GetName() + " Elements", -1);
            entries.InsertAt(layer->GetName() + " Nodes", -1);
        } else if (layers.IsGridType(layer->GetKindName())) {
            entries.InsertAt(layer->GetName() + " Blocks", -1);
        }
    }
    return entries;
}

void AImportDataCommand::SplitEntry(const String& entry, String* layerName, String* kind)
{
    // The last blank is the separator, so layer names may hold blanks: "River Bed Nodes" splits at
    // index 9 into "River Bed" and "Nodes".
    const int32_t blank = entry.LastIndexOf(' ');
    *layerName = blank < 0 ? String() : entry.Mid(0, blank);
    *kind = entry.Suffix(blank + 1);
}

bool AImportDataCommand::ChooseTarget(String* layerName, String* kind)
{
    ALayerManager* layers = layer_->GetLayerManager();
    if (layers == nullptr)
        return false;
    // The list window deletes itself when its run ends.
    auto* list = A_NEW AListWindowDialog(TargetEntries(*layers));
    String entry;
    int32_t index = -1;
    // A zero result or a negative index counts as a cancelled choice, and both outputs stay as
    // they were.
    if (list->Run(&entry, &index) == 0 || index < 0)
        return false;
    SplitEntry(entry, layerName, kind);
    return true;
}

void AImportDataCommand::Do()
{
    ALayerDocument* document = layer_->GetLayerDocument();
    if (document == nullptr)
        return;
    file_ = document->NewFile(GetId());
    if (!file_->ChooseNameForOpen(String("Choose file to import:"))) {
        A_DELETE(file_);
        // The destructor deletes file_ too, so it must not keep the old address.
        file_ = nullptr;
        return;
    }
    AGraphicContourFamily* family = layer_->GetFamily();
    // The selection has to be captured before the deselection below; Undo and a cancelled target
    // choice both restore from this container.
    previousSelection_ = family->CreateTransferContainer(layer_);
    family->DeselectAllParts(layer_, 0);
    String layerName;
    String kind;
    if (ChooseTarget(&layerName, &kind))
        Import(layerName, kind);
    // Nothing imported, and nothing failed: the selection is as it was.
    if (record_ == nullptr)
        family->RemoveTransferred(layer_, previousSelection_);
}

void AImportDataCommand::Import(const String& layerName, const String& kind)
{
    std::ifstream in(file_->GetName().CStr(), std::ios::binary);
    ERR_FRAME(frame, "AImportDataCommand") {
        // If ImportData fails, record_ keeps its null and CanUndo stays false.
        record_ = layer_->ImportData(in, 0, layerName, kind, file_->GetSize());
    }
    ERR_ON_FAILURE(frame) {
        file_->Close();
    }
    file_->Close();
}

void AImportDataCommand::Undo()
{
    // The imported contours leave before the old selection comes back; Redo mirrors this by
    // deselecting first.
    layer_->UndoImport(record_);
    layer_->GetFamily()->RemoveTransferred(layer_, previousSelection_);
    layer_->RefreshView();
}

void AImportDataCommand::Redo()
{
    layer_->GetFamily()->DeselectAllParts(layer_, 0);
    layer_->RedoImport(record_);
}

bool AImportDataCommand::CanUndo()
{
    return record_ != nullptr;
}

String AImportDataCommand::GetName()
{
    return String("Import Data");
}
