#include "AExportEndLoopItem.h"

#include <typeinfo>

#include "AExportLoopItem.h"
#include "AExportTemplate.h"

void AExportEndLoopItem::Execute(AExportTemplate& run)
{
    // A plain Loop item is told by its exact type: a long loop steps here once per object.
    AExportItem* running = run.GetCurrentLoop();
    AExportLoopItem* loop = running != nullptr && typeid(*running) == typeid(AExportLoopItem)
                                ? static_cast<AExportLoopItem*>(running)
                                : dynamic_cast<AExportLoopItem*>(running);
    if (loop == nullptr)
        return;
    loop->Step(run);
    if (loop->HasMore(run))
        run.JumpTo(loopIndex + 1);
    else
        run.PopLoop();
}
