// A million small objects through the stream by reference, each written once in full and
// mentioned once more, then read back; against the same bytes written and read bare, with
// no stream, no reference tables and no registry. The ratio of the two is the stream's own
// per-object cost.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "AObject.h"
#include "AObjectRecord.h"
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

void BM_SmallObjectsThroughTheStream(benchmark::State& state)
{
    std::vector<Small> smalls = MakeSmalls();
    std::vector<Small*> read(smalls.size());
    for (auto _ : state) {
        MemoryStream stream;
        for (Small& small : smalls) {
            WriteObjectRef(stream, &small);
        }
        for (Small& small : smalls) {
            WriteObjectRef(stream, &small);
        }
        for (Small*& small : read) {
            ReadOwnedObjectRef(stream, small);
        }
        for (size_t i = 0; i < read.size(); ++i) {
            Small* again = nullptr;
            ReadObjectRef(stream, again);
            benchmark::DoNotOptimize(again);
        }
        for (Small* small : read) {
            delete small;
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SmallObjectsThroughTheStream)->Unit(benchmark::kMillisecond);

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
    for (auto _ : state) {
        std::string bytes;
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
            Small* again = read[size_t(TakeLong(bytes, position) - 1)];
            benchmark::DoNotOptimize(again);
        }
        for (Small* small : read) {
            delete small;
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SmallObjectFieldsBare)->Unit(benchmark::kMillisecond);

} // namespace
