#include "AExportEndLineItem.h"

#include "AExportTemplate.h"

void AExportEndLineItem::Execute(AExportTemplate& run)
{
    run.Write(String("\n"), 0, 0);
}
