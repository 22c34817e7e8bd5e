#include "AStreamClassRegistrar.h"

#include "FlatHashMap.h"

AFunctionList& StreamClassRegistry()
{
    // Made on first use: registrars of other source files may run before this one's
    // static initialisers.
    static AFunctionList registry;
    return registry;
}

namespace {

// The creators by tag, the first registration of each tag.
struct CreatorIndex {
    FlatHashMap<AClassTag, AStreamCreator> creators;
    int32_t entriesIndexed = 0;
};

const CreatorIndex& IndexOf(const AFunctionList& registry)
{
    static CreatorIndex index;
    // Registrations only append: those added since the last lookup are indexed now.
    for (; index.entriesIndexed + 1 < registry.Count(); index.entriesIndexed += 2) {
        index.creators.Add(AClassTag(registry.At(index.entriesIndexed + 1)),
                           reinterpret_cast<AStreamCreator>(registry.At(index.entriesIndexed)));
    }
    return index;
}

} // namespace

AStreamCreator FindStreamCreator(AClassTag tag)
{
    const AStreamCreator* creator = IndexOf(StreamClassRegistry()).creators.Find(tag);
    return creator == nullptr ? nullptr : *creator;
}

AStreamable* CreateObjectByTag(AClassTag tag)
{
    const AStreamCreator creator = FindStreamCreator(tag);
    return creator == nullptr ? nullptr : creator();
}

AStreamClassRegistrar::AStreamClassRegistrar(AStreamCreator creator, AClassTag tag)
{
    AFunctionList& registry = StreamClassRegistry();
    registry.Append(reinterpret_cast<intptr_t>(creator));
    registry.Append(intptr_t(tag));
}
