#pragma once

// Registers the five layer kinds of a document ("Domain", "Information", "Mesh",
// "Grid", "Maps") with plain layer behaviour, each only when no layer class has
// registered the kind itself; "Maps" is always the picture layer.
void RegisterDefaultLayerKinds();
