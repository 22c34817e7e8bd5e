#pragma once
// An object that draws and applies one kind of drag itself: a handler whose
// parts move themselves answers one as its drag token and forwards the drag
// protocol to it.

#include "AObject.h"
#include "APoint.h"
#include "AScreenPoint.h"
#include "AScreenRect.h"

class AInteractionHandler;
class ALayerView;

class ADragFeedback : public AObject {
public:
    ADragFeedback() = default;
    ~ADragFeedback() override = default;

    // Draws the feedback moved by the pixel displacement.
    virtual void DrawFeedback(ALayerView* view, AInteractionHandler* handler, const AScreenPoint& displacement) = 0;
    // The pixel rectangle of the feedback before any displacement.
    virtual void GetFeedbackRect(AScreenRect* out, ALayerView* view, AInteractionHandler* handler) = 0;
    // Performs the move (undo 0) or takes it back (undo 1).
    virtual void Apply(ALayerView* view, AInteractionHandler* handler, const AScreenPoint& displacement,
                       const APoint& world, int32_t undo) = 0;
};
