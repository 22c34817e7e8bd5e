#include "GMemory.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include "ERR.h"
#include "FlatHashMap.h"
#include "PTR.h"
#include "RunReserve.h"

// GCC names the address sanitizer with a macro, clang with a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define GMEMORY_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GMEMORY_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(GMEMORY_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define GMEMORY_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define GMEMORY_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define GMEMORY_POISON(p, n) ((void)(p), (void)(n))
#define GMEMORY_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

// Small blocks live in slots of 64 KiB slabs, each slot a header followed by
// the block, so a block costs no allocation and no table entry of its own.
// The record text is built only when asked for.
constexpr std::size_t kSlabBytes = 64 * 1024;
// Slabs are cut from runs of one huge page each, which the kernel is asked to back as such: a
// large document's objects then cost one page fault per 2 MiB instead of one per 4 KiB.
constexpr std::size_t kRunBytes = RunReserve::kRunBytes;
constexpr std::size_t kSlabsPerRun = kRunBytes / kSlabBytes;
constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargestSmall = 1024 - kHeaderBytes;
constexpr std::size_t kClasses = kLargestSmall / kGrain + 1;
constexpr uint32_t kFreeSlot = 0xFFFFFFFF;

struct Header {
    union {
        const char* file;
        Header* nextFree;
    };
    int32_t line;
    uint32_t size; // kFreeSlot while the slot is on its free list
};
static_assert(sizeof(Header) == kHeaderBytes);

// Freed slots are reused first-freed first, so blocks freed in the order they
// were made are made again in address order and stay close in memory.
struct SizeClass {
    Header* freeList = nullptr;
    Header* lastFree = nullptr;
    char* bump = nullptr; // next slot never handed out
    char* end = nullptr;
};

// Larger blocks come from the plain heap with their record in a table.
struct LargeRecord {
    const char* file = nullptr;
    int32_t line = 0;
    std::size_t size = 0;
};

// Slab bases are multiples of the slab size: their numbers count up, and
// neighbouring slabs take neighbouring slots.
struct SlabHash {
    uint64_t operator()(uintptr_t base) const { return base / kSlabBytes; }
};

struct Tracker {
    SizeClass classes[kClasses];
    char* nextSlab = nullptr;
    char* runEnd = nullptr;
    RunReserve runs;
    FlatHashMap<uintptr_t, uint32_t, SlabHash> slabs; // slab base -> slot bytes
    FlatHashMap<const void*, LargeRecord> large;
};

// Lives on the plain heap and is never destroyed, so objects deleted during
// static destruction still find it.
// Null only when even that could not be allocated.
Tracker* TheTracker()
{
    static Tracker* tracker = new (std::nothrow) Tracker;
    return tracker;
}

// Headers stay poisoned for the sanitizer, so a block overrunning into the
// next slot is caught; the tracker opens them for its own reads and writes.
Header ReadHeader(const Header* h)
{
    GMEMORY_UNPOISON(h, kHeaderBytes);
    Header copy = *h;
    GMEMORY_POISON(h, kHeaderBytes);
    return copy;
}

void WriteHeader(Header* h, const Header& value)
{
    GMEMORY_UNPOISON(h, kHeaderBytes);
    *h = value;
    GMEMORY_POISON(h, kHeaderBytes);
}

// Class c holds blocks of up to c grains; an empty block takes one grain.
std::size_t ClassOf(std::size_t size)
{
    return size == 0 ? 1 : (size + kGrain - 1) / kGrain;
}

std::size_t SlotBytes(std::size_t sizeClass)
{
    return kHeaderBytes + sizeClass * kGrain;
}

char* TakeSlab(Tracker& tracker)
{
    if (tracker.nextSlab == tracker.runEnd) {
        char* run = tracker.runs.Take();
        if (!run)
            return nullptr;
#if defined(GMEMORY_ADDRESS_SANITIZER)
        // Live blocks hold the only pointers to some heap blocks: the leak checker must look here.
        __lsan_register_root_region(run, kRunBytes);
#endif
        tracker.nextSlab = run;
        tracker.runEnd = run + kSlabsPerRun * kSlabBytes;
    }
    char* slab = tracker.nextSlab;
    tracker.nextSlab += kSlabBytes;
    return slab;
}

bool AddSlab(Tracker& tracker, SizeClass& c, std::size_t slotBytes)
{
    char* slab = TakeSlab(tracker);
    if (!slab)
        return false;
    uint32_t* entry = tracker.slabs.Insert(reinterpret_cast<uintptr_t>(slab));
    if (!entry) {
        tracker.nextSlab = slab; // the slab just taken goes back to its run
        return false;
    }
    *entry = static_cast<uint32_t>(slotBytes);
    GMEMORY_POISON(slab, kSlabBytes);
    c.bump = slab;
    c.end = slab + kSlabBytes / slotBytes * slotBytes;
    return true;
}

Header* TakeSlot(Tracker& tracker, std::size_t size)
{
    std::size_t sizeClass = ClassOf(size);
    SizeClass& c = tracker.classes[sizeClass];
    if (Header* slot = c.freeList) {
        c.freeList = ReadHeader(slot).nextFree;
        if (!c.freeList)
            c.lastFree = nullptr;
        return slot;
    }
    std::size_t slotBytes = SlotBytes(sizeClass);
    if (c.bump == c.end && !AddSlab(tracker, c, slotBytes))
        return nullptr;
    auto* slot = reinterpret_cast<Header*>(c.bump);
    c.bump += slotBytes;
    return slot;
}

void* AllocateSmall(Tracker& tracker, std::size_t size, const char* file, int32_t line)
{
    Header* slot = TakeSlot(tracker, size);
    if (!slot)
        return nullptr;
    Header header;
    header.file = file;
    header.line = line;
    header.size = static_cast<uint32_t>(size);
    WriteHeader(slot, header);
    void* block = reinterpret_cast<char*>(slot) + kHeaderBytes;
    GMEMORY_UNPOISON(block, size);
    return block;
}

void* AllocateLarge(Tracker& tracker, std::size_t size, const char* file, int32_t line)
{
    void* block = std::malloc(size);
    if (!block)
        return nullptr;
    LargeRecord* record = tracker.large.Insert(block);
    if (!record) {
        std::free(block);
        return nullptr;
    }
    *record = {file, line, size};
    return block;
}

// The header of the live small block at `block`, or null when `block` is not
// the start of a block handed out from a slab and not yet released.
Header* LiveHeaderOf(Tracker& tracker, const void* block)
{
    auto address = reinterpret_cast<uintptr_t>(block);
    uintptr_t base = address & ~(uintptr_t{kSlabBytes} - 1);
    const uint32_t* slotBytes = tracker.slabs.Find(base);
    if (!slotBytes)
        return nullptr;
    uintptr_t offset = address - base;
    if (offset < kHeaderBytes || (offset - kHeaderBytes) % *slotBytes != 0 ||
        offset + *slotBytes - kHeaderBytes > kSlabBytes)
        return nullptr;
    // Slots of the class's newest slab past its bump were never handed out.
    const SizeClass& c = tracker.classes[(*slotBytes - kHeaderBytes) / kGrain];
    auto* header = reinterpret_cast<Header*>(address - kHeaderBytes);
    if (c.end && ((reinterpret_cast<uintptr_t>(c.end) - 1) & ~(uintptr_t{kSlabBytes} - 1)) == base &&
        reinterpret_cast<char*>(header) >= c.bump)
        return nullptr;
    return ReadHeader(header).size == kFreeSlot ? nullptr : header;
}

bool FreeSmall(Tracker& tracker, void* block)
{
    Header* header = LiveHeaderOf(tracker, block);
    if (!header)
        return false;
    std::size_t sizeClass = ClassOf(ReadHeader(header).size);
    SizeClass& c = tracker.classes[sizeClass];
    Header freed;
    freed.nextFree = nullptr;
    freed.line = 0;
    freed.size = kFreeSlot;
    WriteHeader(header, freed);
    if (c.lastFree) {
        Header last = ReadHeader(c.lastFree);
        last.nextFree = header;
        WriteHeader(c.lastFree, last);
    } else {
        c.freeList = header;
    }
    c.lastFree = header;
    GMEMORY_POISON(block, SlotBytes(sizeClass) - kHeaderBytes);
    return true;
}

bool FreeLarge(Tracker& tracker, void* block)
{
    if (!tracker.large.Erase(block))
        return false;
    std::free(block);
    return true;
}

std::string RecordText(const char* file, int32_t line, std::size_t size)
{
    return "File " + std::string(file ? file : "") + "; Line " + std::to_string(line) +
           "# Size = " + std::to_string(size);
}

struct DeleteSite {
    std::string file;
    int32_t line = 0;
};

DeleteSite& Site()
{
    static DeleteSite* site = new DeleteSite;
    return *site;
}

void ResetDeleteSite()
{
    Site().file = "UnknownFile";
    Site().line = 0;
}

} // namespace

void* GMemory::Allocate(std::size_t size, const char* file, int32_t line) noexcept
{
    Tracker* tracker = TheTracker();
    if (!tracker)
        return nullptr;
    if (size <= kLargestSmall)
        return AllocateSmall(*tracker, size, file, line);
    return AllocateLarge(*tracker, size, file, line);
}

void GMemory::Free(void* block) noexcept
{
    ERR_FRAME(frame, "GMemory") {
        Tracker* tracker = TheTracker();
        if (tracker && block && !FreeSmall(*tracker, block))
            FreeLarge(*tracker, block);
        ResetDeleteSite();
    }
    ERR_ON_FAILURE(frame) {
        ResetDeleteSite();
        ERR_Recover(&frame);
    }
}

void GMemory::SetDeleteSite(const char* file, int32_t line)
{
    Site().file = file ? file : "";
    Site().line = line;
}

void GMemory::Finish() {}

void GMemory::QueryStats(int32_t* first, int32_t* second, int32_t* third, int32_t* fourth)
{
    int32_t stats[4] = {0, 0, 0, 0};
    PTR_QueryStats(&stats[0], &stats[1], &stats[2], &stats[3]);
    *first = stats[0];
    *second = stats[1];
    *third = stats[2];
    *fourth = stats[3];
}

bool GMemory::IsTracked(const void* block)
{
    Tracker* tracker = TheTracker();
    return tracker && (LiveHeaderOf(*tracker, block) || tracker->large.Find(block));
}

std::string GMemory::RecordOf(const void* block)
{
    Tracker* tracker = TheTracker();
    if (!tracker)
        return {};
    if (Header* header = LiveHeaderOf(*tracker, block)) {
        Header h = ReadHeader(header);
        return RecordText(h.file, h.line, h.size);
    }
    if (const LargeRecord* record = tracker->large.Find(block))
        return RecordText(record->file, record->line, record->size);
    return {};
}

std::string GMemory::DeleteSiteFile()
{
    return Site().file;
}

int32_t GMemory::DeleteSiteLine()
{
    return Site().line;
}
