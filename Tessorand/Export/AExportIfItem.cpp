#include "AExportIfItem.h"

#include "AExportTemplate.h"

void AExportIfItem::Execute(AExportTemplate& run)
{
    GeneralValue value = run.Evaluate(expressions_, run.Substitute(conditionText));
    if (!(value.GetReal() != 0))
        run.JumpTo(endIndex);
}
