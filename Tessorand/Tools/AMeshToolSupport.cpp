/*
 * Narrows a view to its layer or mesh, giving null when it is another type.
 */
#include "AMeshToolSupport.h"

#include "AMeshLayer.h"

namespace AMeshToolSupport {

ALayer* LayerOf(ALayerView* view)
{
    return dynamic_cast<ALayer*>(view);
}

AGraphicMesh* MeshOf(ALayerView* view)
{
    auto* layer = dynamic_cast<AMeshLayer*>(view);
    return layer ? &layer->GetMesh() : nullptr;
}

} // namespace AMeshToolSupport
