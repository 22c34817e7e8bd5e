// The table that gives resource objects their handles. A handle packs a slot
// number with the slot's generation; freeing an object bumps the generation,
// so its old handle never names a later object in the same slot. A slot whose
// generation would wrap is retired instead of reused.
#pragma once

#include "RES.h"

#include <cstdint>
#include <vector>

class ResObject;

class ResHandleTable {
public:
    static ResHandleTable& Get();

    // A new handle naming the object.
    RES_Obj Add(ResObject* object);
    // The handle goes stale for good; a stale or null handle is ignored.
    void Remove(RES_Obj handle);
    // The object the handle names, or null when it is null or stale.
    ResObject* Find(RES_Obj handle) const
    {
        uintptr_t word = reinterpret_cast<uintptr_t>(handle);
        uint64_t slot = static_cast<uint32_t>(word) - uint64_t{1};
        if (slot >= slots_.size())
            return nullptr;
        const Slot& found = slots_[slot];
        return found.generation == static_cast<uint32_t>(word >> 32) ? found.object : nullptr;
    }
    // Every object that has a live handle.
    std::vector<ResObject*> LiveObjects() const;

    static uint32_t SlotOf(RES_Obj handle) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle)) - 1; }
    static uint32_t GenerationOf(RES_Obj handle)
    {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle) >> 32);
    }

private:
    static_assert(sizeof(uintptr_t) >= sizeof(uint64_t), "a handle packs 32-bit slot and generation into one word");

    struct Slot {
        ResObject* object = nullptr; // null while the slot is free
        uint32_t generation = 0;
    };

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_; // the last freed slot is taken first
};
