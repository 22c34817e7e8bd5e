/*
 * Registers five layer kinds through objects at namespace scope, so that the registrations run
 * during static initialisation and need no call. Each gives a name and an ALayerType, whose
 * creator function later builds the layer. The second names in kDefaultLayers are these registered
 * names and have to match them.
 */
#include "LayerKinds.h"

#include "ALayerTypeRegistrar.h"
#include "ASearchRequest.h"

const char* const kGridTemplate = "grid text";

// The row of null pointers ends the table; the header declares it without a size, so readers have
// no count to go by.
const ALayerManager::LayerSpec kDefaultLayers[] = {
    {"Domain Outline", "Domain"}, {"Mesh", "Mesh"}, {"Grid", "Grid"},
    {"Density", "Information"},   {"Maps", "Maps"}, {nullptr, nullptr},
};

namespace {

// Information layers show their values in colour.
class ColourLayer : public ALayer {
public:
    ColourLayer(ACommandHandler* owner, ALayer* parent, const String& kind, ALayerManager* manager)
        : ALayer(owner, parent, AScreenPoint{}, kind, manager)
    {
        SetHasColorScale(1);
        SetColorRange(0.0, 50.0, 1);
        SetColorParameter(1, String("Head"));
    }
};

ALayer* CreateColoured(ACommandHandler* owner, ALayer* parent, const String& kind, ALayerManager* manager)
{
    return A_NEW ColourLayer(owner, parent, kind, manager);
}

ALayer* CreatePlain(ACommandHandler* owner, ALayer* parent, const String& kind, ALayerManager* manager)
{
    ALayer* layer = A_NEW ALayer(owner, parent, AScreenPoint{}, kind, manager);
    // One creator serves four kinds and tells them apart by name. Just the grid gets a template
    // and a search set to blocks.
    if (kind == "Grid") {
        layer->GetLayerInfo()->SetExportTemplate(String(kGridTemplate));
        layer->GetLayerInfo()->GetSearchRequest()->SetDomain(ASearchRequest::kBlocks);
    }
    return layer;
}

// Fills in CreatePlain as the creator; a kind with its own layer class replaces it afterwards, as
// Coloured does.
ALayerType Kind(int32_t holdsContours, int32_t hasParameters, int32_t code)
{
    ALayerType type;
    type.creator = CreatePlain;
    type.holdsContours = holdsContours;
    type.hasParameters = hasParameters;
    type.kindCode = code;
    return type;
}

ALayerTypeRegistrar gDomain("Domain", Kind(1, 1, ALayerType::kDomain));
ALayerType Coloured()
{
    // The same flags as the domain, but without a kind code.
    ALayerType type = Kind(1, 1, ALayerType::kNone);
    type.creator = CreateColoured;
    return type;
}

ALayerTypeRegistrar gInformation("Information", Coloured());
ALayerTypeRegistrar gMesh("Mesh", Kind(0, 1, ALayerType::kMesh));
ALayerTypeRegistrar gGrid("Grid", Kind(0, 1, ALayerType::kGrid));
ALayerTypeRegistrar gMaps("Maps", Kind(0, 0, ALayerType::kNone));

} // namespace
