#include "AExportEndLoopItem.h"

#include "AExportLoopItem.h"
#include "AExportTemplate.h"

void AExportEndLoopItem::Execute(AExportTemplate& run)
{
    auto* loop = dynamic_cast<AExportLoopItem*>(run.GetCurrentLoop());
    if (loop == nullptr)
        return;
    loop->Step(run);
    if (loop->HasMore(run))
        run.JumpTo(loopIndex + 1);
    else
        run.PopLoop();
}
