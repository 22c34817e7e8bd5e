/*
 * Takes a view's two colors, pen, pattern and font at construction and puts them back together
 * with Restore. The target may be another view; a null view, or one without a widget, is skipped.
 */
#include "ADrawState.h"

#include "AInterfaceObject.h"
#include "DRAW.h"

ADrawState::ADrawState(AInterfaceObject* view) : widget(view ? view->GetToolkitWidget() : nullptr)
{
    if (!widget)
        return;
    onColor = AColorHandle(DRAW_GetOnColor(widget));
    offColor = AColorHandle(DRAW_GetOffColor(widget));
    pen = APenHandle(DRAW_GetPen(widget));
    pattern = APatternHandle(DRAW_GetPattern(widget));
    font = AFontHandle(DRAW_GetFont(widget));
}

void ADrawState::Restore(AInterfaceObject* view)
{
    widget = view ? view->GetToolkitWidget() : nullptr;
    if (!widget)
        return;
    DRAW_SetContext(widget, onColor.GetColor(), offColor.GetColor(), pen.GetPen(), pattern.GetPattern(),
                    font.GetFont());
}
