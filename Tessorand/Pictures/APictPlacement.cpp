/*
 * Puts one new object on a layer and lets that step be undone and redone. While undone the object
 * belongs to the placement, whose destructor deletes it; otherwise it belongs to the layer.
 */
#include "APictPlacement.h"

#include "APictLayer.h"
#include "AObject.h"
#include "GMemory.h"

APictPlacement::~APictPlacement()
{
    A_DELETE(fSaved);
    if (fUndone) {
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        delete fObject;
    }
}

void APictPlacement::Place(APictObject* object)
{
    fObject = object;
    fLayer->AddPicture(object);
    fSaved = fLayer->GetContainer()->CreateTransferContainer(fLayer);
    SelectAlone();
    fUndone = false;
}

void APictPlacement::SelectAlone()
{
    fLayer->GetContainer()->DeselectAllParts(fLayer, 0);
    fObject->Select(fLayer);
    fObject->Invalidate(fLayer);
}

void APictPlacement::Undo()
{
    // Without an object, or when already undone, there is nothing to take back.
    if (!fObject || fUndone)
        return;
    fObject->Deselect(fLayer);
    fLayer->GetContainer()->RemoveTransferred(fLayer, fSaved);
    fObject->Invalidate(fLayer);
    fLayer->RemovePicture(fObject);
    fUndone = true;
}

void APictPlacement::Redo()
{
    if (!fObject || !fUndone)
        return;
    fLayer->AddPicture(fObject);
    SelectAlone();
    fUndone = false;
}
