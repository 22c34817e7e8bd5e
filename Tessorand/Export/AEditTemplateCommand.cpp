/*
 * Lets the modeller edit a layer's export template in the export dialog. The template goes from
 * the layer's info into the dialog, and its text is written back only when the modal run ends with
 * a non-zero answer.
 */
#include "AEditTemplateCommand.h"

#include "AExportDialog.h"
#include "ALayer.h"
#include "ALayerInfo.h"
#include "Alerts.h"

AEditTemplateCommand::AEditTemplateCommand(int16_t number, ACommandHandler* document, ALayerDocument* files,
                                           ALayer* layer)
    : files_(files), layer_(layer)
{
    Setup(number, document, false, false, dynamic_cast<AObject*>(document));
}

void AEditTemplateCommand::ShowParseErrors(const String& errors)
{
    InfoAlert(String("An error ocured when parsing the export template:\n") + errors);
}

void AEditTemplateCommand::Do()
{
    ALayerInfo* info = layer_->GetLayerInfo();
    auto* editor = A_NEW AExportDialog(files_, layer_->GetLayerManager());
    try {
        editor->Open();
        // A template that does not parse is reported, but the dialog still runs, so it can be
        // corrected there.
        String errors;
        if (!editor->LoadTemplate(info->GetExportTemplate(), errors))
            ShowParseErrors(errors);
        if (editor->RunModal() != 0)
            info->SetExportTemplate(editor->GetTemplateText());
    } catch (...) {
        // The dialog is closed on both ways out, and the exception then travels on to the caller.
        editor->Close(false);
        throw;
    }
    editor->Close(false);
}
