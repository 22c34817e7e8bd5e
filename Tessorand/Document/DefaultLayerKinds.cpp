#include "DefaultLayerKinds.h"

#include "AContourLayer.h"
#include "AGridLayer.h"
#include "ALayer.h"
#include "APictLayer.h"
#include "ALayerTypeRegistrar.h"
#include "AMeshLayer.h"

namespace {

ALayer* CreatePlainLayer(ACommandHandler* owner, ALayer* parent, const String& kindName, ALayerManager* manager)
{
    return A_NEW ALayer(owner, parent, AScreenPoint{}, kindName, manager);
}

struct KindSpec {
    const char* name;
    int32_t holdsContours;
    int32_t hasParameters;
    int32_t kindCode;
};

const KindSpec kKinds[] = {
    {"Domain", 1, 1, ALayerType::kDomain},
    {"Information", 1, 1, ALayerType::kNone},
    {"Mesh", 0, 1, ALayerType::kMesh},
    {"Grid", 0, 1, ALayerType::kGrid},
};

} // namespace

void RegisterDefaultLayerKinds()
{
    // The mesh layer registers "Mesh" from its own source before this runs; naming it links it.
    (void)&AMeshLayer::CreateForStream;
    // The contour kinds first: their plain entries below are then skipped.
    AContourLayer::RegisterKinds();
    // The kinds that have their own classes come first; the others stay plain layers.
    AGridLayer::RegisterKind();
    for (const KindSpec& entry : kKinds) {
        if (FindLayerType(String(entry.name)) != nullptr) {
            continue;
        }
        ALayerType type;
        type.creator = CreatePlainLayer;
        type.holdsContours = entry.holdsContours;
        type.hasParameters = entry.hasParameters;
        type.kindCode = entry.kindCode;
        ALayerTypeRegistrar registrar(entry.name, type);
    }
    // The picture layer registers itself; naming its creator links it in.
    if (FindLayerType(String("Maps")) == nullptr) {
        ALayerType type;
        type.creator = APictLayer::Create;
        ALayerTypeRegistrar registrar("Maps", type);
    }
}
