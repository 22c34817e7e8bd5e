#pragma once
// The undoable zoom of a document's view ("Zoom"): an absolute zoom about a
// world point or about the view's centre, or the relative zoom that fits a
// screen rectangle into the visible area or the visible area into it.

#include "ACommand.h"
#include "APoint.h"
#include "AScreenRect.h"

class ALayer;
class AScaleManager;
class AScroller;

class AZoomCommand : public ACommand {
public:
    AZoomCommand(ALayer* layer, double zoom, const APoint& centre);
    // About the world point at the centre of the visible area.
    AZoomCommand(ALayer* layer, double zoom);
    AZoomCommand(ALayer* layer, const AScreenRect& rect, bool zoomOut);

    using ACommand::Setup;
    virtual void Setup(ALayer* layer, double zoom, const APoint& centre, bool relative);
    // A zoom that is not positive and finite changes nothing.
    virtual void Apply(double zoom);

    void Do() override;
    void Undo() override;
    String GetName() override;

    double GetZoom() const { return zoom; }
    const APoint& GetCentre() const { return centre; }

private:
    static APoint ViewCentre(ALayer* layer);

    ALayer* rootLayer = nullptr;
    AScroller* scroller = nullptr;
    AScaleManager* scaleManager = nullptr;
    double zoom = 1.0;
    APoint centre;
    double previousZoom = 1.0;
};
