// Opening a document file of any bytes, as the application opens one: the file
// head, then the document's texts and an owned object record. A file that cannot
// be read fails the open with an error; a document that opened is saved again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "AFile.h"
#include "AFileBasedDocument.h"
#include "AStream.h"
#include "APendingError.h"
#include "Driver.h"
#include "ERR.h"
#include "FuzzRecords.h"
#include "PlatformFailure.h"

namespace {

class FuzzDocument : public AFileBasedDocument {
public:
    ~FuzzDocument() override
    {
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        delete root;
        DeleteAll(unowned);
    }

    // As the base reads, on a stream that keeps what no owner took.
    void ReadFrom(AFile* from, int32_t) override
    {
        RecordingStream<AStream> stream(from, AStream::kModeRead);
        struct Keep {
            RecordingStream<AStream>& stream;
            std::vector<AStreamable*>& into;
            ~Keep()
            {
                for (AStreamable* object : stream.TakeUnowned())
                    into.push_back(object);
            }
        } keep{stream, unowned};
        Read(stream);
    }

    void Read(AStreamBase& stream) override
    {
        int32_t count = stream.ReadCount(AStreamBase::kLongSize);
        for (int32_t i = 0; i < count; ++i) {
            String line;
            stream.ReadString(line);
        }
        ReadOwnedObjectRef(stream, root);
    }
    void Write(AStreamBase& stream) override
    {
        stream.WriteLong(0);
        WriteObjectRef(stream, root);
    }

    FuzzNode* root = nullptr;
    std::vector<AStreamable*> unowned;
};

std::string gFolder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gFolder = (std::filesystem::temp_directory_path() / ("tessorand-fuzz-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(gFolder);
    static Driver driver;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = gFolder + "/model.tsb";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    APendingError::Clear();
    auto* document = A_NEW FuzzDocument;
    AFile* file = A_NEW AFile;
    file->SetName(path.c_str());
    document->Initialize(nullptr, file);
    bool opened = false;
    ERR_FRAME(frame, "FuzzDocument") {
        document->Open(0);
        opened = true;
    }
    ERR_ON_FAILURE(frame) {
        ERR_Recover(&frame);
    }
    document->CloseFile();
    if (opened) {
        ERR_FRAME(frame, "FuzzDocument") {
            document->Save(AFileBasedDocument::kSave);
        }
        ERR_ON_FAILURE(frame) {
            ERR_Recover(&frame);
        }
    }
    APendingError::Clear();
    A_DELETE(document);
    if (PLATFORM_InErrorFrame())
        std::abort();
    return 0;
}
