/*
 * Changes a layer's zoom around a point and can undo it. The constructors reduce a factor or a
 * rectangle to a target zoom and a centre, and Do saves the old zoom for Undo.
 */
#include "AZoomCommand.h"

#include <algorithm>
#include <cmath>

#include "ALayer.h"
#include "AScaleManager.h"
#include "AScroller.h"

namespace {

constexpr int16_t kCmdZoom = 10005;

AScroller* ScrollerOf(ALayer* layer)
{
    return layer ? dynamic_cast<AScroller*>(layer->GetScroller(0)) : nullptr;
}

} // namespace

AZoomCommand::AZoomCommand(ALayer* layer, double factor, const APoint& point)
{
    Setup(layer, factor, point, false);
}

AZoomCommand::AZoomCommand(ALayer* layer, double factor)
{
    Setup(layer, factor, ViewCentre(layer), false);
}

AZoomCommand::AZoomCommand(ALayer* layer, const AScreenRect& rect, bool zoomOut)
{
    AScreenPoint visible{};
    if (AScroller* view = ScrollerOf(layer))
        view->GetChildExtent(&visible);
    // A view of 800 by 600 and a rectangle of 200 by 100 give ratios 4 and 6. Zooming in takes 4,
    // so the whole rectangle fits; zooming out takes max(1/4, 1/6) = 1/4. An empty rectangle
    // counts as 1 wide or high, avoiding a division by zero.
    const double widthRatio = double(visible.x) / std::max(rect.width, 1);
    const double heightRatio = double(visible.y) / std::max(rect.height, 1);
    const double factor = zoomOut ? std::max(1.0 / widthRatio, 1.0 / heightRatio) : std::min(widthRatio, heightRatio);
    const AScreenPoint middle{rect.x + rect.width / 2, rect.y + rect.height / 2};
    Setup(layer, factor, layer ? layer->ScreenToWorld(middle) : APoint(), true);
}

APoint AZoomCommand::ViewCentre(ALayer* layer)
{
    AScroller* view = ScrollerOf(layer);
    return view ? layer->ScreenToWorld(view->GetViewCentre()) : APoint();
}

void AZoomCommand::Setup(ALayer* layer, double factor, const APoint& point, bool relative)
{
    ACommandHandler* document = layer ? layer->GetOwner() : nullptr;
    Setup(kCmdZoom, document, true, true, document);
    rootLayer = layer ? layer->GetRootLayer() : nullptr;
    scroller = ScrollerOf(rootLayer);
    scaleManager = rootLayer ? rootLayer->GetScaleManager() : nullptr;
    // A relative factor multiplies the zoom at construction time, not at the time of Do.
    zoom = relative && scaleManager ? factor * scaleManager->GetZoom() : factor;
    centre = point;
}

void AZoomCommand::Apply(double factor)
{
    // Written as a negation so that NaN is refused too. Without a scroller the rectangle's factor
    // is 0 or infinite and also stops here.
    if (!scaleManager || !(factor > 0.0) || !std::isfinite(factor))
        return;
    scaleManager->SetZoom(factor, scroller, &centre);
}

void AZoomCommand::Do()
{
    if (scaleManager)
        previousZoom = scaleManager->GetZoom();
    Apply(zoom);
}

void AZoomCommand::Undo()
{
    Apply(previousZoom);
}

String AZoomCommand::GetName()
{
    return String("Zoom");
}
