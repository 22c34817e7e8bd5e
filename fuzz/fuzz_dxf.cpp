// A DXF drawing of any bytes: the first byte picks the target (picture or
// contour layer) and the arc step. The converted text is what the target's
// import reads: it reads without a fault, and what it keeps round-trips.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "ADXFReader.h"
#include "AContourLayer.h"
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
    if (size == 0)
        return 0;
    const bool picture = (data[0] & 1) != 0;
    const double step = 1 + (data[0] >> 1) % 40;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    ADXFReader reader(in, picture, step);
    reader.Read();
    // Every number the reader wrote is finite.
    const std::string& text = reader.GetText();
    FuzzExpect(text.find("nan") == std::string::npos && text.find("inf") == std::string::npos,
               "the converted text holds a number that is not finite", text);
    ARect extent;
    if (reader.GetExtent(&extent))
        FuzzExpect(extent.GetX() <= 0 && extent.GetY() <= 0, "the extent leaves the origin out", text);
    if (picture) {
        FuzzRoundTrip(
            [] {
                auto* layer = A_NEW APictLayer(nullptr, nullptr, String("Maps"), nullptr);
                layer->SetScaleManager(&Scale());
                return layer;
            },
            text);
    } else {
        FuzzRoundTrip(
            [] { return A_NEW AContourLayer(nullptr, nullptr, AScreenPoint{}, String("Information"), nullptr); },
            text, FuzzContourBlocks);
    }
    return 0;
}
