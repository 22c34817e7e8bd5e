#include "AMesh.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <new>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ABandwidthSearch.h"
#include "AElement.h"
#include "AMeshIndex.h"
#include "AMeshNode.h"
#include "APendingError.h"
#include "AProgressDialog.h"
#include "BreakState.h"
#include "ERR.h"
#include "FlatHashMap.h"
#include "GMemory.h"
#include "MinMax.h"

namespace {

// Below this many items a scan is as quick as the grid.
constexpr int32_t kScanBelow = 16;

template <class T>
int32_t LastNumber(const YBlock<T*>& block)
{
    return block.Count() > 0 ? block.Last()->GetNumber() : 0;
}

// Whether the sorted block holds the item; an item numbered beyond either end is not looked for,
// which spares a search for each element and node a build adds one at a time.
template <class T>
bool Holds(const YBlock<T*>& block, T* item)
{
    if (block.Count() == 0)
        return false;
    const int32_t number = item->GetNumber();
    if (number > block.Last()->GetNumber() || number < block.Item(0)->GetNumber())
        return false;
    // The block's order is by number, then by address: the first item not below the number,
    // then the run of that number.
    int32_t low = 0, high = block.Count();
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (block.Item(middle)->GetNumber() < number)
            low = middle + 1;
        else
            high = middle;
    }
    for (; low < block.Count() && block.Item(low)->GetNumber() == number; ++low)
        if (block.Item(low) == item)
            return true;
    return false;
}

// Adds an item the block does not hold: at the end when its number is beyond the last.
template <class T>
void InsertNew(YBlock<T*>& block, T* item)
{
    if (block.Count() == 0 || item->GetNumber() > block.Last()->GetNumber())
        block.InsertAt(item, -1);
    else
        block.InsertSorted(&item, YBlockNumberOrder<T*>);
}

template <class T>
T* FindByNumber(const YBlock<T*>& block, int32_t number)
{
    if (block.Count() == 0)
        return nullptr;
    int32_t low = 0;
    int32_t high = block.Count() - 1;
    int32_t lowNumber = block.Item(low)->GetNumber();
    int32_t highNumber = block.Item(high)->GetNumber();
    while (lowNumber != number && highNumber != number && low != high) {
        int32_t middle = low + (high - low) / 2;
        int32_t middleNumber = block.Item(middle)->GetNumber();
        if (middleNumber < number) {
            low = middle + 1;
            lowNumber = middleNumber;
        } else {
            high = middle;
            highNumber = middleNumber;
        }
    }
    if (lowNumber == number)
        return block.Item(low);
    return highNumber == number ? block.Item(high) : nullptr;
}

// The sort key of an item, read once: its number, then its address.
template <class T>
struct NumberKey {
    int32_t number;
    uintptr_t address;
    T* item;
    bool operator<(const NumberKey& o) const { return number != o.number ? number < o.number : address < o.address; }
};

template <class T>
NumberKey<T> KeyOf(T* item)
{
    return NumberKey<T>{item->GetNumber(), reinterpret_cast<uintptr_t>(item), item};
}

// The addresses of the listed items, sorted, without repeats; comparing addresses reads no item.
template <class T>
std::vector<uintptr_t> SortedAddresses(std::span<T* const> items)
{
    std::vector<uintptr_t> addresses;
    addresses.reserve(items.size());
    for (T* item : items)
        if (item)
            addresses.push_back(reinterpret_cast<uintptr_t>(item));
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    return addresses;
}

template <class T>
std::vector<uintptr_t> SortedAddresses(const YBlock<T*>& items)
{
    return SortedAddresses(std::span<T* const>(items.Data(), static_cast<size_t>(items.Count())));
}

size_t IndexOf(const std::vector<uintptr_t>& addresses, const void* item)
{
    return std::lower_bound(addresses.begin(), addresses.end(), reinterpret_cast<uintptr_t>(item)) - addresses.begin();
}

// Which objects of a run were met before, to keep the first listing of each. Objects made one
// after another lie in few 64 KiB pieces of memory: a bit for every 8 bytes of those pieces,
// found from the piece's index, tells them apart in a table that stays in the cache. Objects
// scattered over more pieces than such a table should take go to a hash table instead.
class MetObjects {
public:
    // `count` bounds the number of objects to be met.
    explicit MetObjects(size_t count)
        : count_(count), pieceLimit_(static_cast<uint32_t>(std::min<size_t>(count / kObjectsPerPiece + 16, UINT32_MAX)))
    {}

    // True the first time the object is met. Objects of 8-byte alignment lie at least 8 bytes
    // apart, so each has a bit of its own, and the bits give back their addresses.
    template <class T>
    bool Meet(const T* object)
    {
        static_assert(alignof(T) >= 8);
        if (scattered_)
            return listed_.Add(object, true).second;
        const uintptr_t address = reinterpret_cast<uintptr_t>(object);
        const uintptr_t piece = address >> kPieceShift;
        // The corners of one element lie in a few pieces: those met lately are kept at hand.
        Recent& recent = recent_[piece % kRecent];
        if (recent.piece != piece) {
            if (!FindPiece(piece, recent))
                return listed_.Add(object, true).second;
        }
        const uintptr_t bit = (address & kPieceMask) / 8;
        uint64_t& word = bits_[static_cast<size_t>(recent.index) * kWordsPerPiece + bit / 64];
        const uint64_t mask = uint64_t{1} << (bit % 64);
        if (word & mask)
            return false;
        word |= mask;
        return true;
    }

private:
    static constexpr int kPieceShift = 16;
    static constexpr uintptr_t kPieceMask = (uintptr_t{1} << kPieceShift) - 1;
    static constexpr size_t kWordsPerPiece = (size_t{1} << kPieceShift) / 8 / 64;
    // Beyond one piece for this many objects the bits would take more than a hash table.
    static constexpr size_t kObjectsPerPiece = 32;

    struct Recent {
        uintptr_t piece = UINTPTR_MAX;
        uint32_t index = 0;
    };
    static constexpr size_t kRecent = 8;

    // Piece numbers of neighbouring memory are neighbouring numbers: mixed, they spread evenly
    // over the table.
    struct PieceHash {
        uint64_t operator()(uintptr_t piece) const
        {
            uint64_t x = piece * 0x9E3779B97F4A7C15ull;
            return x ^ (x >> 29);
        }
    };

    // Keeps the piece at hand, adding it if new; false when the objects turned out scattered,
    // and then the hash table holds every object met so far.
    bool FindPiece(uintptr_t piece, Recent& recent)
    {
        bool added = false;
        uint32_t* index = pieces_.Insert(piece, &added);
        if (index == nullptr)
            throw std::bad_alloc();
        if (added) {
            if (pieceCount_ == pieceLimit_) {
                pieces_.Erase(piece);
                Scatter();
                return false;
            }
            *index = pieceCount_++;
            bits_.resize(bits_.size() + kWordsPerPiece, 0);
        }
        recent.piece = piece;
        recent.index = *index;
        return true;
    }

    void Scatter()
    {
        scattered_ = true;
        listed_.Reserve(static_cast<int32_t>(std::min<size_t>(count_, INT32_MAX / 2)));
        pieces_.ForEach([&](uintptr_t piece, uint32_t index) {
            for (size_t w = 0; w < kWordsPerPiece; ++w)
                for (uint64_t word = bits_[index * kWordsPerPiece + w]; word != 0; word &= word - 1) {
                    const uintptr_t bit = w * 64 + static_cast<uintptr_t>(std::countr_zero(word));
                    listed_.Add(reinterpret_cast<const void*>((piece << kPieceShift) + bit * 8), true);
                }
        });
        pieces_.Clear();
        bits_ = {};
    }

    size_t count_;
    uint32_t pieceLimit_;
    uint32_t pieceCount_ = 0;
    bool scattered_ = false;
    Recent recent_[kRecent];
    FlatHashMap<uintptr_t, uint32_t, PieceHash> pieces_;
    std::vector<uint64_t> bits_;
    FlatHashMap<const void*, bool> listed_;
};

// Numbers an unnumbered item after the last number of the run, as a single addition would;
// answers the item's number.
template <class T>
int32_t TakeFresh(T* item, bool* any, int32_t* last)
{
    int32_t number = item->GetNumber();
    if (number == -1) {
        number = *any ? *last + 1 : 1;
        item->SetNumber(number);
    }
    *last = *any ? Max(*last, number) : number;
    *any = true;
    return number;
}

template <class T>
void SortKeys(std::vector<NumberKey<T>>& keys)
{
    // Items read from a file come in their order already.
    if (!std::is_sorted(keys.begin(), keys.end()))
        std::sort(keys.begin(), keys.end());
}

// Sorts the items by number, then address, given their numbers in the same order. Numbers that
// run without gaps or repeats, as renumbering leaves them, place each item at its number less
// the smallest: the order of the sort, in one pass.
template <class T>
void SortByNumber(T** items, const std::vector<int32_t>& numbers)
{
    const size_t n = numbers.size();
    if (n < 2)
        return;
    const int64_t low = *std::min_element(numbers.begin(), numbers.end());
    std::vector<T*> placed(n, nullptr);
    bool permutation = true;
    for (size_t i = 0; i < n && permutation; ++i) {
        const uint64_t at = static_cast<uint64_t>(numbers[i] - low);
        permutation = at < n && placed[static_cast<size_t>(at)] == nullptr;
        if (permutation)
            placed[static_cast<size_t>(at)] = items[i];
    }
    if (permutation) {
        std::copy(placed.begin(), placed.end(), items);
        return;
    }
    std::vector<NumberKey<T>> keys(n);
    for (size_t i = 0; i < n; ++i)
        keys[i] = NumberKey<T>{numbers[i], reinterpret_cast<uintptr_t>(items[i]), items[i]};
    std::sort(keys.begin(), keys.end());
    for (size_t i = 0; i < n; ++i)
        items[i] = keys[i].item;
}

// MergeAdded into an empty block, as a mesh being read is built: nothing is present but what
// the run itself lists. The new items go straight into the block; a run that came in order,
// as a file gives its elements, needs no sort.
template <class T>
void AddToEmpty(YBlock<T*>& block, std::span<T* const> added, bool distinct)
{
    std::optional<MetObjects> met;
    if (!distinct)
        met.emplace(added.size());
    if (block.Capacity() <= added.size())
        block.SetCapacity(static_cast<uint32_t>(added.size() + 1));
    block.SetCount(static_cast<int32_t>(added.size()));
    T** items = block.Data();
    std::vector<int32_t> numbers;
    numbers.reserve(added.size());
    bool any = false, sorted = true;
    int32_t last = 0;
    size_t kept = 0;
    for (T* item : added) {
        if (!item || (met && !met->Meet(item)))
            continue;
        const int32_t number = TakeFresh(item, &any, &last);
        // Equal numbers order by address; distinct items never have equal keys.
        if (kept > 0 && sorted)
            sorted = numbers.back() != number ? numbers.back() < number
                                              : reinterpret_cast<uintptr_t>(items[kept - 1]) < reinterpret_cast<uintptr_t>(item);
        numbers.push_back(number);
        items[kept++] = item;
    }
    block.SetCount(static_cast<int32_t>(kept));
    if (!sorted)
        SortByNumber(items, numbers);
}

// Numbers the unnumbered items of a run of additions as the additions one at a time would,
// and merges the new ones into the sorted block. An item is present when the block holds
// that object, which is what the block's sorted search finds. `distinct` tells that the run
// lists no item twice.
template <class T>
void MergeAdded(YBlock<T*>& block, std::span<T* const> added, bool distinct = false)
{
    if (block.Count() == 0) {
        AddToEmpty(block, added, distinct);
        return;
    }
    std::vector<uintptr_t> addresses = SortedAddresses(added);
    std::vector<char> present(addresses.size(), 0);
    for (int32_t i = 0; i < block.Count(); ++i) {
        size_t at = IndexOf(addresses, block.Item(i));
        if (at < addresses.size() && addresses[at] == reinterpret_cast<uintptr_t>(block.Item(i)))
            present[at] = 1;
    }
    bool any = block.Count() > 0;
    int32_t last = LastNumber(block);
    std::vector<NumberKey<T>> fresh;
    fresh.reserve(addresses.size());
    for (T* item : added) {
        if (!item)
            continue;
        // The first listing adds it; a later one finds it present, as a later single addition does.
        size_t at = IndexOf(addresses, item);
        if (present[at])
            continue;
        present[at] = 1;
        TakeFresh(item, &any, &last);
        fresh.push_back(KeyOf(item));
    }
    SortKeys(fresh);
    std::vector<T*> merged;
    merged.reserve(static_cast<size_t>(block.Count()) + fresh.size());
    size_t f = 0;
    for (int32_t i = 0; i < block.Count(); ++i) {
        NumberKey<T> key = KeyOf(block.Item(i));
        while (f < fresh.size() && fresh[f] < key)
            merged.push_back(fresh[f++].item);
        merged.push_back(key.item);
    }
    while (f < fresh.size())
        merged.push_back(fresh[f++].item);
    block.SetCount(static_cast<int32_t>(merged.size()));
    std::copy(merged.begin(), merged.end(), block.Data());
}

template <class T>
void MergeAdded(YBlock<T*>& block, const YBlock<T*>& added)
{
    MergeAdded(block, std::span<T* const>(added.Data(), static_cast<size_t>(added.Count())));
}

// Deletes the block's items, then clears it. Freed memory is handed out again in the order it
// was freed, so items freed in address order leave the next mesh made or read its items side by
// side, as a fresh heap gives them, where the block's order would scatter them.
template <class T>
void DeleteInAddressOrder(YBlock<T*>& block)
{
    std::vector<T*> items;
    try {
        items.assign(block.Data(), block.Data() + block.Count());
    } catch (const std::bad_alloc&) {
        // Without memory for the order the items go in block order: a mesh is always freed.
        block.DeleteAll();
        return;
    }
    std::less<T*> below;
    if (!std::is_sorted(items.begin(), items.end(), below))
        std::sort(items.begin(), items.end(), below);
    for (T* item : items)
        if (item) {
            GMemory::SetDeleteSite(__FILE__, __LINE__);
            delete item;
        }
    block.Clear();
}

// Removes the listed items that the block holds, in one pass that reads no item.
template <class T>
void RemoveAll(YBlock<T*>& block, const YBlock<T*>& removed)
{
    std::vector<uintptr_t> addresses = SortedAddresses(removed);
    int32_t kept = 0;
    for (int32_t i = 0; i < block.Count(); ++i) {
        T* item = block.Item(i);
        if (!std::binary_search(addresses.begin(), addresses.end(), reinterpret_cast<uintptr_t>(item)))
            block.At(kept++) = item;
    }
    block.SetCount(kept);
}

// The nodes of the elements that exactly `holders` elements hold, once for each place.
YBlock<AMeshNode*> NodesHeldBy(const YBlock<AElement*>& elements, int32_t holders)
{
    YBlock<AMeshNode*> nodes;
    for (int32_t e = 0; e < elements.Count(); ++e) {
        const AElement* element = elements.Item(e);
        for (uint16_t i = 0; i < element->NodeCount(); ++i) {
            AMeshNode* node = element->GetNode(i);
            if (node && node->ElementCount() == holders)
                nodes.InsertAt(node, -1);
        }
    }
    return nodes;
}

// The nodes of the elements that no element outside them holds, each once.
YBlock<AMeshNode*> NodesOnlyHeldBy(const YBlock<AElement*>& elements)
{
    std::unordered_set<const AElement*> listed;
    std::unordered_map<AMeshNode*, int32_t> holders;
    std::vector<AMeshNode*> order;
    for (int32_t e = 0; e < elements.Count(); ++e) {
        const AElement* element = elements.Item(e);
        if (element == nullptr || !listed.insert(element).second)
            continue;
        for (uint16_t i = 0; i < element->NodeCount(); ++i)
            if (AMeshNode* node = element->GetNode(i))
                if (holders[node]++ == 0)
                    order.push_back(node);
    }
    YBlock<AMeshNode*> nodes;
    for (AMeshNode* node : order)
        if (holders[node] >= node->ElementCount())
            nodes.InsertAt(node, -1);
    return nodes;
}

} // namespace

AMesh::AMesh() : index_(std::make_unique<AMeshIndex>()) {}

AMesh::AMesh(const AMesh& other) : AObject(other), index_(std::make_unique<AMeshIndex>()) {}

AMesh& AMesh::operator=(const AMesh& other)
{
    AObject::operator=(other);
    return *this;
}

AMesh::~AMesh()
{
    DeleteInAddressOrder(elements_);
    DeleteInAddressOrder(nodes_);
}

void AMesh::Invalidate()
{
    totalAreaStamp_ = 0;
    ++membershipStamp_;
    index_->Invalidate();
}

AMeshIndex& AMesh::Index()
{
    return *index_;
}

void AMesh::AddElement(AElement* element)
{
    // An element already in the block keeps its number: numbering it again would list it twice.
    if (!Holds(elements_, element)) {
        if (element->GetNumber() == -1)
            element->SetNumber(LastElementNumber() + 1);
        InsertNew(elements_, element);
        Invalidate();
    }
    for (uint16_t i = 0; i < element->NodeCount(); ++i)
        if (AMeshNode* node = element->GetNode(i))
            AddNode(node);
}

void AMesh::RemoveElement(AElement* element)
{
    elements_.RemoveSorted(&element, YBlockNumberOrder<AElement*>);
    Invalidate();
    for (uint16_t i = 0; i < element->NodeCount(); ++i) {
        AMeshNode* node = element->GetNode(i);
        if (node && node->ElementCount() == 1)
            RemoveNode(node);
    }
}

void AMesh::AddNode(AMeshNode* node)
{
    if (!Holds(nodes_, node)) {
        if (node->GetNumber() == -1)
            node->SetNumber(LastNodeNumber() + 1);
        InsertNew(nodes_, node);
        Invalidate();
    }
    modified_ = 1;
}

void AMesh::RemoveNode(AMeshNode* node)
{
    nodes_.RemoveSorted(&node, YBlockNumberOrder<AMeshNode*>);
    Invalidate();
    modified_ = 1;
}

void AMesh::AddElements(const YBlock<AElement*>& elements)
{
    MergeAdded(elements_, elements);
    Invalidate();
    // Each node once, where the elements first list it: the merge keeps that first listing, and
    // a node listed by six elements is not sorted six times.
    MetObjects met(static_cast<size_t>(elements.Count()));
    std::vector<AMeshNode*> nodes;
    nodes.reserve(static_cast<size_t>(elements.Count()));
    for (int32_t e = 0; e < elements.Count(); ++e) {
        const AElement* element = elements.Item(e);
        const uint16_t n = element->NodeCount();
        for (uint16_t i = 0; i < n; ++i)
            if (AMeshNode* node = element->GetNode(i); node && met.Meet(node))
                nodes.push_back(node);
    }
    if (nodes.empty())
        return;
    MergeAdded(nodes_, std::span<AMeshNode* const>(nodes), true);
    Invalidate();
    modified_ = 1;
}

void AMesh::AddElementsAndTheirNodes(const YBlock<AElement*>& elements, const YBlock<AMeshNode*>& nodes)
{
    MergeAdded(elements_, elements);
    Invalidate();
    AddNodes(nodes);
}

void AMesh::RemoveElements(const YBlock<AElement*>& elements)
{
    RemoveAll(elements_, elements);
    Invalidate();
    RemoveNodes(NodesOnlyHeldBy(elements));
}

void AMesh::RemoveDetachedElements(const YBlock<AElement*>& elements)
{
    RemoveAll(elements_, elements);
    Invalidate();
    RemoveNodes(NodesHeldBy(elements, 0));
}

void AMesh::AddNodes(const YBlock<AMeshNode*>& nodes)
{
    if (nodes.Count() == 0)
        return;
    MergeAdded(nodes_, nodes);
    Invalidate();
    modified_ = 1;
}

void AMesh::RemoveNodes(const YBlock<AMeshNode*>& nodes)
{
    if (nodes.Count() == 0)
        return;
    RemoveAll(nodes_, nodes);
    Invalidate();
    modified_ = 1;
}

AMeshNode* AMesh::ScanNodeNear(const APoint& p, double radius) const
{
    double bound = radius * radius / 2;
    AMeshNode* found = nullptr;
    for (int32_t i = 0; i < nodes_.Count(); ++i) {
        double d2 = nodes_.Item(i)->GetPosition().SquaredDistance(p);
        if (d2 < bound) {
            bound = d2;
            found = nodes_.Item(i);
        }
    }
    return found;
}

AElement* AMesh::ScanElementAt(const APoint& p) const
{
    for (int32_t i = 0; i < elements_.Count(); ++i)
        if (elements_.Item(i)->ContainsPoint(p))
            return elements_.Item(i);
    return nullptr;
}

bool AMesh::ScanOverlapsAnyElement(const AElement* element) const
{
    for (int32_t i = 0; i < elements_.Count(); ++i)
        if (elements_.Item(i)->OverlapsElement(element))
            return true;
    return false;
}

bool AMesh::ScanSegmentCrossesElements(const APoint& start, const APoint& end) const
{
    for (int32_t i = 0; i < elements_.Count(); ++i)
        if (elements_.Item(i)->IntersectsSegment(start, end))
            return true;
    return false;
}

AMeshNode* AMesh::FindNodeNear(const APoint& p, double radius)
{
    if (nodes_.Count() < kScanBelow)
        return ScanNodeNear(p, radius);
    return Index().NodeNear(nodes_, p, radius);
}

AElement* AMesh::FindElementAt(const APoint& p)
{
    std::vector<int32_t> candidates;
    if (elements_.Count() < kScanBelow || !Index().ElementCandidates(elements_, ARect(p, p), candidates))
        return ScanElementAt(p);
    for (int32_t i : candidates)
        if (elements_.Item(i)->ContainsPoint(p))
            return elements_.Item(i);
    return nullptr;
}

bool AMesh::OverlapsAnyElement(const AElement* element)
{
    std::vector<int32_t> candidates;
    if (elements_.Count() < kScanBelow || !Index().ElementCandidates(elements_, element->BoundingRect(), candidates))
        return ScanOverlapsAnyElement(element);
    for (int32_t i : candidates)
        if (elements_.Item(i)->OverlapsElement(element))
            return true;
    return false;
}

bool AMesh::SegmentCrossesElements(const APoint& start, const APoint& end)
{
    std::vector<int32_t> candidates;
    if (elements_.Count() < kScanBelow || !Index().ElementCandidates(elements_, ARect(start, end), candidates))
        return ScanSegmentCrossesElements(start, end);
    for (int32_t i : candidates)
        if (elements_.Item(i)->IntersectsSegment(start, end))
            return true;
    return false;
}

bool AMesh::IsInsideAwayFromNodes(const APoint& p)
{
    return !FindNodeNear(p, 1e-8) && FindElementAt(p);
}

void AMesh::MergeNodes(AMeshNode* removed, AMeshNode* kept)
{
    kept->TakeElementsFrom(removed);
    RemoveNode(removed);
}

void AMesh::ReplaceNode(AMeshNode* oldNode, AMeshNode* newNode, const YBlock<AElement*>& elements, bool swapNumbers)
{
    for (int32_t i = 0; i < elements.Count(); ++i)
        elements.Item(i)->ReplaceNode(oldNode, newNode);
    AddNode(newNode);
    newNode->SetPosition(oldNode->GetPosition());
    if (!swapNumbers)
        return;
    RemoveNode(oldNode);
    RemoveNode(newNode);
    int32_t number = oldNode->GetNumber();
    oldNode->SetNumber(newNode->GetNumber());
    newNode->SetNumber(number);
    AddNode(oldNode);
    AddNode(newNode);
}

bool AMesh::CheckNoOverlap(const YBlock<AElement*>& unchanged, const YBlock<AElement*>& movedWhole,
                           const YBlock<AElement*>& deformed) const
{
    auto overlapsAny = [](const AElement* e, const YBlock<AElement*>& others, bool skipSelf) {
        for (int32_t j = 0; j < others.Count(); ++j)
            if (!(skipSelf && others.Item(j) == e) && e->OverlapsElement(others.Item(j)))
                return true;
        return false;
    };
    for (int32_t i = 0; i < movedWhole.Count(); ++i)
        if (overlapsAny(movedWhole.Item(i), unchanged, false) || overlapsAny(movedWhole.Item(i), deformed, false))
            return false;
    for (int32_t i = 0; i < deformed.Count(); ++i)
        if (overlapsAny(deformed.Item(i), unchanged, false) || overlapsAny(deformed.Item(i), deformed, true))
            return false;
    return true;
}

bool AMesh::HasNoOverlaps()
{
    std::vector<int32_t> candidates;
    for (int32_t i = 0; i < elements_.Count(); ++i) {
        const AElement* e = elements_.Item(i);
        if (!Index().ElementCandidates(elements_, e->BoundingRect(), candidates)) {
            candidates.resize(elements_.Count());
            for (int32_t j = 0; j < elements_.Count(); ++j)
                candidates[j] = j;
        }
        for (int32_t j : candidates)
            if (j != i && e->OverlapsElement(elements_.Item(j)))
                return false;
    }
    return true;
}

void AMesh::NotifyMoved(const YBlock<AElement*>& unchanged, const YBlock<AElement*>& movedWhole,
                        const YBlock<AElement*>& deformed)
{
    (void)unchanged;
    std::unordered_set<AMeshNode*> seen;
    for (const YBlock<AElement*>* list : {&movedWhole, &deformed})
        for (int32_t i = 0; i < list->Count(); ++i)
            for (uint16_t k = 0; k < list->Item(i)->NodeCount(); ++k) {
                AMeshNode* node = list->Item(i)->GetNode(k);
                if (node && seen.insert(node).second)
                    node->Moved();
            }
    for (int32_t i = 0; i < movedWhole.Count(); ++i)
        movedWhole.Item(i)->Moved(false);
    for (int32_t i = 0; i < deformed.Count(); ++i)
        deformed.Item(i)->Moved(true);
}

void AMesh::NotifyAllMoved()
{
    for (int32_t i = 0; i < nodes_.Count(); ++i)
        nodes_.Item(i)->Moved();
    for (int32_t i = 0; i < elements_.Count(); ++i)
        elements_.Item(i)->Moved(true);
}

int32_t AMesh::LastElementNumber() const
{
    return LastNumber(elements_);
}

int32_t AMesh::LastNodeNumber() const
{
    return LastNumber(nodes_);
}

int32_t AMesh::NodeCount() const
{
    return nodes_.Count();
}

AMeshNode* AMesh::NodeAt(int32_t index) const
{
    return nodes_.Item(index);
}

AMeshNode* AMesh::FindNodeByNumber(int32_t number) const
{
    return FindByNumber(nodes_, number);
}

int32_t AMesh::ElementCount() const
{
    return elements_.Count();
}

AElement* AMesh::ElementAt(int32_t index) const
{
    return elements_.Item(index);
}

AElement* AMesh::FindElementByNumber(int32_t number) const
{
    return FindByNumber(elements_, number);
}

void AMesh::SmoothNodes()
{
    int32_t n = nodes_.Count();
    for (int32_t i = 0; i < n; ++i)
        nodes_.Item(i)->Smooth();
}

void AMesh::ImproveElements()
{
    int32_t n = elements_.Count();
    for (int32_t i = 0; i < n; ++i)
        if (elements_.Item(i)->NodeCount() == 3)
            elements_.Item(i)->SwapEdge();
}

void AMesh::Renumber(int32_t firstElement, int32_t firstNode)
{
    if (firstElement != -1)
        for (int32_t i = 0; i < elements_.Count(); ++i)
            elements_.Item(i)->SetNumber(firstElement + i);
    if (firstNode != -1)
        for (int32_t i = 0; i < nodes_.Count(); ++i)
            nodes_.Item(i)->SetNumber(firstNode + i);
}

int32_t AMesh::Bandwidth() const
{
    // Differences of numbers far apart do not fit 32 bits; they answer the largest value.
    int64_t result = 0;
    YBlock<AMeshNode*> neighbours;
    for (int32_t i = nodes_.Count() - 1; i >= 0; --i) {
        int64_t k = nodes_.Item(i)->GetNumber();
        int64_t low = k;
        int64_t high = k;
        nodes_.Item(i)->GetNeighbours(neighbours);
        for (int32_t j = 0; j < neighbours.Count(); ++j) {
            low = std::min<int64_t>(low, neighbours.Item(j)->GetNumber());
            high = std::max<int64_t>(high, neighbours.Item(j)->GetNumber());
        }
        result = std::max(result, std::max(high - k, k - low));
    }
    return static_cast<int32_t>(std::min<int64_t>(result, INT32_MAX));
}

void AMesh::NumberBreadthFirst(int32_t start, int32_t& bandwidth, YBlock<long>& result)
{
    ABandwidthSearch search(nodes_, elements_);
    std::vector<int32_t> rank;
    result.SetCount(nodes_.Count());
    if (!search.Number(start, bandwidth, rank))
        APendingError::Raise(APendingError::kError, kNotConnectedError, kNotConnectedMessage);
    for (int32_t i = 0; i < nodes_.Count(); ++i)
        result.At(i) = rank[i];
}

void AMesh::OptimizeNumbering(YBlock<long>& result)
{
    int32_t n = nodes_.Count();
    if (n == 0) {
        result.SetCount(0);
        return;
    }
    AProgressDialog* dialog = nullptr;
    ERR_FRAME(frame, "AMesh") {
        int32_t first = nodes_.Item(0)->GetNumber();
        // A search over a large mesh takes a while: Ctrl-C stops it and keeps the numbers.
        dialog = A_NEW AProgressDialog("Optimization in progress...", true, false);
        result.SetCount(n);
        for (int32_t i = 0; i < n; ++i)
            result.At(i) = 0;
        ABandwidthSearch search(nodes_, elements_);
        // Every spread is below the node count, so a limit beyond 32 bits compares as the largest.
        int32_t best = static_cast<int32_t>(std::min<int64_t>(2 * static_cast<int64_t>(search.Bandwidth()), INT32_MAX));
        if (!search.IsConnected())
            APendingError::Raise(APendingError::kError, kNotConnectedError, kNotConnectedMessage);
        const std::vector<int32_t> starts = search.Starts();
        dialog->BeginPhase(0, static_cast<double>(starts.size()) - 1, 100);
        int32_t bestStart = search.BestStart(starts, best, [&](int32_t tried) {
            dialog->SetValue(tried - 1);
            return !IsBreakRequested();
        });
        if (bestStart == ABandwidthSearch::kStopped)
            APendingError::RaiseCancel();
        std::vector<int32_t> rank;
        int32_t spread = 0;
        if (bestStart >= 0 && search.Number(bestStart, spread, rank))
            for (int32_t i = 0; i < n; ++i)
                result.At(i) = rank[i] + first;
        else
            for (int32_t i = 0; i < n; ++i)
                result.At(i) = search.NumberAt(i);
        dialog->Close(false);
        dialog = nullptr;
        modified_ = 0;
    }
    ERR_ON_FAILURE(frame) {
        if (dialog)
            dialog->Close(false);
    }
}

void AMesh::SetModified(bool modified)
{
    modified_ = modified ? 1 : 0;
}

bool AMesh::IsOptimized() const
{
    return modified_ == 0;
}

void AMesh::SortNodes()
{
    // Numbers that run without gaps or repeats, as renumbering leaves them, place each node at
    // its number less the smallest: the order of the sort, in one pass.
    const int32_t n = nodes_.Count();
    if (n > 1) {
        int64_t low = nodes_.Item(0)->GetNumber();
        for (int32_t i = 1; i < n; ++i)
            low = std::min<int64_t>(low, nodes_.Item(i)->GetNumber());
        std::vector<AMeshNode*> placed(static_cast<size_t>(n), nullptr);
        bool permutation = true;
        for (int32_t i = 0; i < n && permutation; ++i) {
            const int64_t at = nodes_.Item(i)->GetNumber() - low;
            permutation = at < n && placed[static_cast<size_t>(at)] == nullptr;
            if (permutation)
                placed[static_cast<size_t>(at)] = nodes_.Item(i);
        }
        if (permutation) {
            for (int32_t i = 0; i < n; ++i)
                nodes_.At(i) = placed[static_cast<size_t>(i)];
            return;
        }
    }
    nodes_.Sort(YBlockNumberOrder<AMeshNode*>);
}

int32_t AMesh::NodeNeighbourCount(int32_t index) const
{
    YBlock<AMeshNode*> neighbours;
    nodes_.Item(index)->GetNeighbours(neighbours);
    return neighbours.Count();
}

int32_t AMesh::NodeElementCount(int32_t index) const
{
    return nodes_.Item(index)->ElementCount();
}

bool AMesh::IsNodeOnBoundary(int32_t index) const
{
    return nodes_.Item(index)->IsOnBoundary();
}

bool AMesh::IsElementOnBoundary(int32_t index) const
{
    return elements_.Item(index)->IsOnBoundary();
}

double AMesh::TotalArea() const
{
    if (totalAreaStamp_ == AMeshIndex::GeometryStamp())
        return totalArea_;
    double sum = 0;
    for (int32_t i = 0; i < elements_.Count(); ++i)
        sum += elements_.Item(i)->Area();
    totalArea_ = sum;
    totalAreaStamp_ = AMeshIndex::GeometryStamp();
    return sum;
}
