/*
 * Evaluates a condition after placeholder substitution and jumps to endIndex when it is zero,
 * passing over the items between.
 */
#include "AExportIfItem.h"
#include "AExportDialog.h"

#include "AExportTemplate.h"

void AExportIfItem::Execute(AExportTemplate& run)
{
    GeneralValue value = run.Evaluate(expressions_, run.Substitute(conditionText));
    // NaN compares unequal to zero, so it counts as true and does not jump.
    if (!(value.GetReal() != 0))
        run.JumpTo(endIndex);
}

void AExportIfItem::ShowPanel(AExportDialog& editor)
{
    editor.ShowOnlyPanel("IfItem*Panel");
    editor.SetTextField(String("Condition"), conditionText);
    editor.SelectAllTextField(String("Condition"));
    editor.FocusWidget(String("Condition*TField"));
}

void AExportIfItem::ReadPanel(AExportDialog& editor)
{
    String text;
    editor.GetTextField(String("Condition"), &text);
    SetConditionText(text);
    editor.RefreshCurrentItem();
}
