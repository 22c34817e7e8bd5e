// Picture text of any bytes into a picture layer; the objects read export a
// text that reads back into the same objects.
#include <cstddef>
#include <cstdint>

#include "APictLayer.h"
#include "AScaleManager.h"
#include "FuzzLayers.h"

namespace {

AScaleManager& Scale()
{
    static AScaleManager* scale = [] {
        auto* made = A_NEW AScaleManager;
        made->SetScaleAndUnits(2, 1, 2, 6, 1.0, 72.0);
        made->SetDrawingRect(ARect(-1e6, -1e6, 1e6, 1e6));
        return made;
    }();
    return *scale;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRoundTrip(
        [] {
            auto* layer = A_NEW APictLayer(nullptr, nullptr, String("Maps"), nullptr);
            layer->SetScaleManager(&Scale());
            return layer;
        },
        std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
