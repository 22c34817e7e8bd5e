#include "AMeshLayer.h"

AMeshLayer::AMeshLayer(ACommandHandler* owner, AInterfaceObject* parent, const AScreenPoint& origin,
                       const String& kindName, ALayerManager* manager)
    : ALayer(owner, parent, origin, kindName, manager), mesh_(this)
{}

AMeshLayer::AMeshLayer() = default;

bool AMeshLayer::AnyNodeFlagSet() const
{
    return NodeMarkersShown() || NodeNumbersShown() || NodeNamesShown() || NodeIconsShown();
}
