/*
 * Refits the scroll area of the document's view and invalidates it, or does nothing without a
 * view.
 */
#include "FitDocumentView.h"

#include "ALayerManager.h"
#include "AMeshDocument.h"
#include "AScroller.h"

void FitDocumentView(AMeshDocument& document)
{
    if (AScroller* view = document.GetLayerManager()->GetView()) {
        view->FitScrollArea(nullptr);
        view->Invalidate(0);
    }
}
