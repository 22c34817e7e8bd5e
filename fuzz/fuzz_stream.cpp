// The object stream on any bytes: a version record, then one owned object record.
// A damaged file fails the read silently; whatever was read is written back out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ERR.h"
#include "FuzzRecords.h"
#include "PlatformFailure.h"
#include "MemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RecordingStream<MemoryStream> in(std::string(reinterpret_cast<const char*>(data), size));
    FuzzNode* root = nullptr;
    bool read = false;
    ERR_FRAME(frame, "FuzzStream") {
        in.GetVersionRecord().Read(in);
        ReadOwnedObjectRef(in, root);
        read = true;
    }
    ERR_ON_FAILURE(frame) {
        ERR_Recover(&frame);
    }
    std::vector<AStreamable*> unowned = in.TakeUnowned();
    if (read && root) {
        MemoryStream out;
        ERR_FRAME(frame, "FuzzStream") {
            out.GetVersionRecord().Write(out);
            WriteObjectRef(out, root);
        }
        ERR_ON_FAILURE(frame) {
            ERR_Recover(&frame);
        }
    }
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete root;
    DeleteAll(unowned);
    if (PLATFORM_InErrorFrame())
        std::abort();
    return 0;
}
