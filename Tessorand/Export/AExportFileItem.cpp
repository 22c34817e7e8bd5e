/*
 * Redirects a run's output to a named file and opens a $LAYER$ loop for what follows. Execute
 * opens the output, then pushes the loop with this item as its context provider. SetupContext
 * supplies the origin, object index 0 and the run's layer, if there is one. The panel methods
 * carry the file name to and from the dialog.
 */
#include "AExportFileItem.h"
#include "AExportDialog.h"

#include "AEvalContext.h"
#include "AExportTemplate.h"
#include "ALayer.h"

String AExportFileItem::GetOutlineText() const
{
    return String("Redirect output to: ") + fileName;
}

String AExportFileItem::GetFileName(const String* base) const
{
    static const String key("@BaseName@");
    // With base "run1", "@BaseName@.dat" becomes "run1.dat". Execute passes null, which returns
    // the name with the key still in it.
    int32_t at = base ? fileName.FindString(key, 0) : -1;
    if (at < 0)
        return fileName;
    String name = fileName.Mid(0, at);
    name += *base;
    name += fileName.Suffix(at + key.Length());
    return name;
}

void AExportFileItem::SetupContext(AExportTemplate& run, AEvalContext& context)
{
    context.SetPoint(APoint(0, 0));
    context.SetObjectIndex(0);
    if (ALayer* layer = run.GetLayer())
        layer->SetEvalContext(&context);
}

void AExportFileItem::Execute(AExportTemplate& run)
{
    run.OpenOutput(GetFileName(nullptr));
    run.PushLoop(String("$LAYER$"), this);
    ALayer* layer = run.GetLayer();
    run.SetLoopValue(layer != nullptr ? layer->GetName() : String());
    // The layer's preparation holds for the loops inside, which set only their object.
    run.GetEvalContext();
}

void AExportFileItem::ShowPanel(AExportDialog& editor)
{
    editor.ShowOnlyPanel("FileItem*Panel");
    editor.SetTextField(String("File"), fileName);
    editor.SelectAllTextField(String("File"));
    editor.FocusWidget(String("File*TField"));
}

void AExportFileItem::ReadPanel(AExportDialog& editor)
{
    String text;
    editor.GetTextField(String("File"), &text);
    SetFileName(text);
    editor.RefreshCurrentItem();
}

void AExportFileItem::UpdateButtons(AExportDialog& editor, int32_t)
{
    editor.EnableInsertButtons(0, 1, 1, 1, 0, 1);
}
