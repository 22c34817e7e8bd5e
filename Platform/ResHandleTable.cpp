// Handles of resource objects: slots with generations.
#include "ResHandleTable.h"

#include "PlatformFailure.h"

#include <limits>

namespace {

RES_Obj Pack(uint32_t slot, uint32_t generation)
{
    uint64_t word = (uint64_t{generation} << 32) | (uint64_t{slot} + 1);
    return reinterpret_cast<RES_Obj>(static_cast<uintptr_t>(word));
}

} // namespace

ResHandleTable& ResHandleTable::Get()
{
    // Never freed: objects may still be destroyed while statics go away at exit.
    static auto* table = new ResHandleTable;
    return *table;
}

RES_Obj ResHandleTable::Add(ResObject* object)
{
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        // The last slot number would pack to a null word.
        if (slots_.size() >= std::numeric_limits<uint32_t>::max() - 1)
            PLATFORM_Fail("the toolkit has no handle left for a new object");
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot].object = object;
    return Pack(slot, slots_[slot].generation);
}

void ResHandleTable::Remove(RES_Obj handle)
{
    if (!Find(handle))
        return;
    uint32_t slot = SlotOf(handle);
    Slot& freed = slots_[slot];
    freed.object = nullptr;
    if (++freed.generation != std::numeric_limits<uint32_t>::max())
        free_.push_back(slot);
}

std::vector<ResObject*> ResHandleTable::LiveObjects() const
{
    std::vector<ResObject*> live;
    for (const Slot& slot : slots_)
        if (slot.object)
            live.push_back(slot.object);
    return live;
}
