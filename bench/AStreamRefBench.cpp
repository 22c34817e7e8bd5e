// Writing and reading object references: every reference written is looked up among
// the objects written before, every one read among those read before. A mesh of a
// million elements must stay linear in time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AObject.h"
#include "AObjectRecord.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "MemoryStream.h"
#include "GMemory.h"
#include "YBlock.h"

namespace {

class Item : public AObject, public AStreamable {
public:
    void Write(AStreamBase& s) override { s.WriteLong(value); }
    void Read(AStreamBase& s) override { value = s.ReadLong(); }
    AClassTag GetTag() const override { return MakeClassTag("bItm"); }
    int32_t value = 0;
};

AStreamable* CreateItem()
{
    return A_NEW Item;
}
AStreamClassRegistrar gItemRegistrar(CreateItem, MakeClassTag("bItm"));

// Each item written in full once and mentioned once more by reference, as elements
// mention their nodes.
void BM_WriteAndReadReferences(benchmark::State& state)
{
    const int64_t n = state.range(0);
    std::vector<Item> items(static_cast<size_t>(n));
    for (auto _ : state) {
        MemoryStream stream;
        for (Item& item : items) {
            WriteObjectRef(stream, &item);
        }
        for (Item& item : items) {
            WriteObjectRef(stream, &item);
        }
        std::vector<Item*> read(static_cast<size_t>(n));
        for (Item*& item : read) {
            ReadOwnedObjectRef(stream, item);
        }
        for (int64_t i = 0; i < n; ++i) {
            Item* again = nullptr;
            ReadObjectRef(stream, again);
            benchmark::DoNotOptimize(again);
        }
        for (Item* item : read) {
            A_DELETE(item);
        }
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_WriteAndReadReferences)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

// For comparison: the written set as an array searched from the start for every
// reference, which grows with the square of the number of objects.
void BM_LinearSearchOfWrittenObjects(benchmark::State& state)
{
    const int64_t n = state.range(0);
    std::vector<Item> items(static_cast<size_t>(n));
    for (auto _ : state) {
        YBlock<const void*> written;
        for (int pass = 0; pass < 2; ++pass) {
            for (const Item& item : items) {
                if (written.Find(&item) < 0) {
                    written.InsertAt(&item, -1);
                }
            }
        }
        benchmark::DoNotOptimize(written.Count());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_LinearSearchOfWrittenObjects)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

} // namespace
