#include "AExportEndFileItem.h"

#include "AExportTemplate.h"

void AExportEndFileItem::Execute(AExportTemplate& run)
{
    run.CloseOutput();
    run.PopLoop();
}
