// Contour text of any bytes into an information layer; what it keeps exports
// a text that reads back into the same contours, in whatever order.
#include <cstddef>
#include <cstdint>

#include "AContourLayer.h"
#include "FuzzLayers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRoundTrip([] { return A_NEW AContourLayer(nullptr, nullptr, AScreenPoint{}, String("Information"), nullptr); },
                  std::string(reinterpret_cast<const char*>(data), size), FuzzContourBlocks);
    return 0;
}
