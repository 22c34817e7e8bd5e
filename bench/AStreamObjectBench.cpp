// A million small objects through the stream by reference, each written once in full and
// mentioned once more, then read back; against the same bytes written and read bare, with
// no stream, no reference tables and no registry. The ratio of the two is the stream's own
// per-object cost. The stream is the document's (AStream) on bytes in memory; the tests'
// in-memory stream, which takes every field through a call of its own, is timed beside it.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "AByteChannel.h"
#include "AObject.h"
#include "AObjectRecord.h"
#include "AStream.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "MemoryStream.h"

namespace {

constexpr int64_t kObjects = 1000000;

class Small : public AObject, public AStreamable {
public:
    // Both runs make their objects on the plain heap: the tracked allocator has a
    // benchmark of its own, this one times the stream.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* block) noexcept { ::operator delete(block); }

    void Write(AStreamBase& s) override { s.WriteLong(value); }
    void Read(AStreamBase& s) override { value = s.ReadLong(); }
    AClassTag GetTag() const override { return MakeClassTag("bSml"); }
    int32_t value = 0;
};

AStreamable* CreateSmall()
{
    return new Small;
}
AStreamClassRegistrar gSmallRegistrar(CreateSmall, MakeClassTag("bSml"));

std::vector<Small> MakeSmalls()
{
    std::vector<Small> smalls(static_cast<size_t>(kObjects));
    for (size_t i = 0; i < smalls.size(); ++i) {
        smalls[i].value = int32_t(i * 7);
    }
    return smalls;
}

// Bytes in memory as a document file holds them. Both runs keep their bytes' memory from one
// round to the next: the growth of a string is no part of either's cost.
class MemoryChannel : public AByteChannel {
public:
    void Clear()
    {
        bytes_.clear();
        at_ = 0;
    }

    bool WriteBytes(const void* buffer, int32_t count) override
    {
        bytes_.append(static_cast<const char*>(buffer), size_t(count));
        return true;
    }
    bool ReadBytes(void* buffer, int32_t count) override
    {
        if (count < 0 || bytes_.size() - at_ < size_t(count))
            return false;
        std::memcpy(buffer, bytes_.data() + at_, size_t(count));
        at_ += size_t(count);
        return true;
    }
    int64_t GetSize() const override { return int64_t(bytes_.size()); }
    int64_t Tell() const override { return int64_t(at_); }

private:
    std::string bytes_;
    size_t at_ = 0;
};

// Each object written in full once and mentioned once more, as elements mention their nodes.
void WriteAll(AStreamBase& out, std::vector<Small>& smalls)
{
    for (Small& small : smalls) {
        WriteObjectRef(out, &small);
    }
    for (Small& small : smalls) {
        WriteObjectRef(out, &small);
    }
}

void ReadAll(AStreamBase& in, std::vector<Small*>& read)
{
    for (Small*& small : read) {
        ReadOwnedObjectRef(in, small);
    }
    for (size_t i = 0; i < read.size(); ++i) {
        Small* again = nullptr;
        ReadObjectRef(in, again);
        benchmark::DoNotOptimize(again);
    }
    for (Small* small : read) {
        delete small;
    }
}

void BM_SmallObjectsThroughTheStream(benchmark::State& state)
{
    std::vector<Small> smalls = MakeSmalls();
    std::vector<Small*> read(smalls.size());
    MemoryChannel bytes;
    for (auto _ : state) {
        bytes.Clear();
        {
            AStream out(&bytes, AStreamBase::kModeWrite);
            WriteAll(out, smalls);
            out.Flush();
        }
        AStream in(&bytes, AStreamBase::kModeRead);
        ReadAll(in, read);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SmallObjectsThroughTheStream)->Unit(benchmark::kMillisecond);

void BM_SmallObjectsThroughTheTestStream(benchmark::State& state)
{
    std::vector<Small> smalls = MakeSmalls();
    std::vector<Small*> read(smalls.size());
    for (auto _ : state) {
        MemoryStream stream;
        WriteAll(stream, smalls);
        ReadAll(stream, read);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SmallObjectsThroughTheTestStream)->Unit(benchmark::kMillisecond);

// The baseline: the same fields, formatted and parsed in place.
void PutLong(std::string& bytes, int32_t value)
{
    char field[AStreamBase::kLongSize] = {};
    std::to_chars(field, field + sizeof field, value);
    bytes.append(field, sizeof field);
}

int32_t TakeLong(const std::string& bytes, size_t& position)
{
    const char* field = bytes.data() + position;
    int32_t value = 0;
    std::from_chars(field, field + AStreamBase::kLongSize, value);
    position += AStreamBase::kLongSize;
    return value;
}

void BM_SmallObjectFieldsBare(benchmark::State& state)
{
    const std::vector<Small> smalls = MakeSmalls();
    const AClassTag tag = MakeClassTag("bSml");
    std::vector<Small*> read(smalls.size());
    std::string bytes;
    for (auto _ : state) {
        bytes.clear();
        for (size_t i = 0; i < smalls.size(); ++i) {
            PutLong(bytes, int32_t(i + 1));
            bytes.append(reinterpret_cast<const char*>(&tag), sizeof tag);
            PutLong(bytes, smalls[i].value);
            bytes.push_back('*');
        }
        for (size_t i = 0; i < smalls.size(); ++i) {
            PutLong(bytes, int32_t(i + 1));
        }
        size_t position = 0;
        for (size_t i = 0; i < read.size(); ++i) {
            Small*& small = read[size_t(TakeLong(bytes, position) - 1)];
            AClassTag readTag;
            std::memcpy(&readTag, bytes.data() + position, sizeof readTag);
            benchmark::DoNotOptimize(readTag);
            position += sizeof readTag;
            small = new Small;
            small->value = TakeLong(bytes, position);
            position += 1;
        }
        for (size_t i = 0; i < read.size(); ++i) {
            // The stream looks at each object mentioned again (its class); so does this.
            Small* again = read[size_t(TakeLong(bytes, position) - 1)];
            benchmark::DoNotOptimize(again->value);
        }
        for (Small* small : read) {
            delete small;
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SmallObjectFieldsBare)->Unit(benchmark::kMillisecond);

} // namespace
