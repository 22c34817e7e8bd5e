// Mesh text of any bytes into a mesh layer: all or nothing; a mesh read
// exports a text that reads back into the same mesh.
#include <cstddef>
#include <cstdint>

#include "AMeshLayer.h"
#include "FuzzLayers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRoundTrip([] { return A_NEW AMeshLayer(nullptr, nullptr, AScreenPoint{}, String("Mesh"), nullptr); },
                  std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
