#include "AObjectRecord.h"

#include "AStreamClassRegistrar.h"
#include "ERR.h"
#include "GMemory.h"

namespace {

constexpr char kEndMark = '*';

void SkipEndMark(AStreamBase& stream)
{
    // Its value is not checked; a file that ends here is truncated.
    stream.ReadChar();
}

// Keeps the stream's record bookkeeping right whether the contents read or failed.
class RecordDepth {
public:
    explicit RecordDepth(AStreamBase& stream) : stream_(stream) { stream_.EnterRecord(); }
    ~RecordDepth()
    {
        if (reading_) {
            stream_.EndContents();
        }
        stream_.LeaveRecord();
    }
    RecordDepth(const RecordDepth&) = delete;
    RecordDepth& operator=(const RecordDepth&) = delete;

    void ReadContents(AStreamable& object)
    {
        stream_.BeginContents(&object);
        reading_ = true;
        object.Read(stream_);
    }

private:
    AStreamBase& stream_;
    bool reading_ = false;
};

} // namespace

void WriteTag(AStreamBase& stream, AClassTag tag)
{
    stream.WriteBytes(&tag, sizeof tag);
}

AClassTag ReadTag(AStreamBase& stream)
{
    AClassTag tag;
    if (!stream.ReadBytes(&tag, sizeof tag)) {
        ERR_FailSilent();
    }
    return tag;
}

void WriteObjectRecord(AStreamBase& stream, AStreamable& object)
{
    WriteTag(stream, object.GetTag());
    object.Write(stream);
    stream.WriteBytes(&kEndMark, 1);
}

void WriteObjectRef(AStreamBase& stream, AStreamable* object)
{
    if (stream.WriteRef(object)) {
        WriteObjectRecord(stream, *object);
    }
}

void ReadObjectRecord(AStreamBase& stream, AStreamable& object)
{
    RecordDepth record(stream);
    ReadTag(stream);
    record.ReadContents(object);
    SkipEndMark(stream);
}

void ReadObjectRefInto(AStreamBase& stream, void* variable, AObjectCast cast, AObjectBind bind, bool owning)
{
    AStreamable* object = nullptr;
    int32_t number = 0;
    if (!stream.ReadRef(object, number)) {
        // Null, or an object read earlier in this file.
        void* typed = nullptr;
        if (object != nullptr) {
            typed = cast(object);
            if (typed == nullptr || (owning && !stream.ClaimRef(number))) {
                ERR_FailSilent();
            }
        }
        bind(variable, typed);
        return;
    }
    RecordDepth record(stream);
    AStreamable* created = CreateObjectByTag(ReadTag(stream));
    if (created == nullptr) {
        ERR_FailSilent();
    }
    void* typed = cast(created);
    if (typed == nullptr) {
        // Nothing refers to it yet: it goes before anyone can see it.
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        delete created;
        ERR_FailSilent();
    }
    // Registered before its contents, so that references to it from inside them resolve.
    stream.RegisterRef(number, created);
    if (owning) {
        stream.ClaimRef(number);
    }
    bind(variable, typed);
    record.ReadContents(*created);
    SkipEndMark(stream);
}
