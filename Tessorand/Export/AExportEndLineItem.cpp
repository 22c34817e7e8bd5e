/*
 * Running the end of a line block writes one newline.
 */
#include "AExportEndLineItem.h"

#include "AExportTemplate.h"

void AExportEndLineItem::Execute(AExportTemplate& run)
{
    run.Write("\n", 1, 0, 0);
}
