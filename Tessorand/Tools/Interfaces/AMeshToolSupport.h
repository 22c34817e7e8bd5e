#pragma once
// The drawn mesh of the layer a mesh tool is attached to.

class AGraphicMesh;
class ALayer;
class ALayerView;

namespace AMeshToolSupport {

ALayer* LayerOf(ALayerView* view);
// Null unless the layer is a mesh layer.
AGraphicMesh* MeshOf(ALayerView* view);

} // namespace AMeshToolSupport
