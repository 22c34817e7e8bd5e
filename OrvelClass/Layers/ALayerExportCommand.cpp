#include "ALayerExportCommand.h"

#include <fstream>

#include "AFile.h"
#include "ALayer.h"
#include "ALayerDocument.h"
#include "Alerts.h"
#include "CommandNumbers.h"

ALayerExportCommand::ALayerExportCommand(ALayer* layer) : layer_(layer)
{
    Setup(kCmdExportText, layer->GetOwner(), false, false, layer->GetOwner());
}

ALayerExportCommand::~ALayerExportCommand()
{
    A_DELETE(file_);
}

String ALayerExportCommand::ProposedName(const String& layerName)
{
    // A name from a file may hold folder separators; the proposal stays in the
    // chosen folder.
    String name;
    for (int32_t i = 0; i < layerName.Length(); ++i) {
        const char c = layerName.Data()[i];
        name += c == '/' || c == '\\' ? '_' : c;
    }
    name += ".exp";
    return name;
}

void ALayerExportCommand::Do()
{
    int32_t options = 0;
    ALayerDocument* document = layer_->GetLayerDocument();
    if (!layer_->AskExportOptions(&options) || document == nullptr) {
        return;
    }
    file_ = document->NewFile(kCmdExportText);
    if (!file_->ChooseNameForSave(String("Enter export file name:"), ProposedName(layer_->GetName()))) {
        A_DELETE(file_);
        file_ = nullptr;
        return;
    }
    // Created with the file kind's codes, then written from its start: a file the
    // modeller agreed to replace holds only the new export.
    file_->OpenForWriting();
    file_->Close();
    std::ofstream out(file_->GetName().CStr(), std::ios::out | std::ios::trunc);
    if (out) {
        layer_->ExportObjects(out, options, 0, 0);
        out.close();
    }
    if (!out) {
        InfoAlert(String("The export file could not be written."));
    }
}
