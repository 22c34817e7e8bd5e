/*
 * Finds the objects whose bounds touch a box without testing all of them, through a uniform grid
 * of buckets that hold entry slots. Insert and Remove file a slot under its bounds at once, while
 * the grid's origin and bucket size change in Rebuild, which Query starts once enough changes have
 * piled up. Objects that span too many buckets, or that arrive while there is no grid, sit in
 * fWide and are tested by every query. Place and Unplace must see the same bounds and the same
 * grid, or a slot stays behind in a bucket.
 */
#include "APictIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// Objects spanning more buckets than this are tested on every query instead.
constexpr int64_t kMaxCellsPerObject = 16;
// The bucket count stays near the object count, within this many per side.
constexpr int32_t kMaxCellsPerSide = 4096;

// The negated test sends NaN to 0 along with negatives, before a conversion to int32_t would be
// undefined. With n = 11, -3 gives 0, 4.7 gives 4 and 25 gives 10.
int32_t Clamp(double v, int32_t n)
{
    if (!(v >= 0))
        return 0;
    return v >= n - 1 ? n - 1 : int32_t(v);
}

} // namespace

bool APictIndex::NeedsRebuild() const
{
    const int32_t n = Count();
    // Taking the larger count keeps the threshold from shrinking while objects are removed. With
    // 1000 objects built, the 565th removal is the first change to pass 64 + 500.
    return fChangesSinceBuild > 64 + std::max(n, fBuiltCount) / 2;
}

APictIndex::Span APictIndex::SpanOf(double x1, double y1, double x2, double y2) const
{
    return Span{Clamp((x1 - fOriginX) / fCellSize, fColumns), Clamp((y1 - fOriginY) / fCellSize, fRows),
                Clamp((x2 - fOriginX) / fCellSize, fColumns), Clamp((y2 - fOriginY) / fCellSize, fRows)};
}

void APictIndex::Place(int32_t slot)
{
    Entry& e = fEntries[size_t(slot)];
    if (fColumns == 0) {
        e.wide = true;
        fWide.push_back(slot);
        return;
    }
    // Bounds outside the built grid clamp to its edge buckets. A query box clamps the same way, so
    // the two still share a bucket when they overlap, and an insert beyond the old extent needs no
    // rebuild.
    Span s = SpanOf(e.x1, e.y1, e.x2, e.y2);
    e.wide = int64_t(s.c2 - s.c1 + 1) * (s.r2 - s.r1 + 1) > kMaxCellsPerObject;
    if (e.wide) {
        fWide.push_back(slot);
        return;
    }
    for (int32_t r = s.r1; r <= s.r2; ++r)
        for (int32_t c = s.c1; c <= s.c2; ++c)
            fCells[size_t(r) * size_t(fColumns) + size_t(c)].push_back(slot);
}

void APictIndex::Unplace(int32_t slot)
{
    Entry& e = fEntries[size_t(slot)];
    auto drop = [slot](std::vector<int32_t>& list) {
        auto it = std::find(list.begin(), list.end(), slot);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    };
    if (e.wide || fColumns == 0) {
        drop(fWide);
        return;
    }
    Span s = SpanOf(e.x1, e.y1, e.x2, e.y2);
    for (int32_t r = s.r1; r <= s.r2; ++r)
        for (int32_t c = s.c1; c <= s.c2; ++c)
            drop(fCells[size_t(r) * size_t(fColumns) + size_t(c)]);
}

void APictIndex::Insert(APictObject* object, const ARect& bounds)
{
    auto found = fSlots.find(object);
    int32_t slot;
    if (found != fSlots.end()) {
        slot = found->second;
        // An object already present keeps its slot, and must leave its old buckets before the new
        // bounds overwrite the old ones.
        Unplace(slot);
    } else if (!fFree.empty()) {
        slot = fFree.back();
        fFree.pop_back();
        fSlots[object] = slot;
    } else {
        slot = int32_t(fEntries.size());
        fEntries.emplace_back();
        fSlots[object] = slot;
    }
    Entry& e = fEntries[size_t(slot)];
    e.object = object;
    e.x1 = std::min(bounds.GetX(), bounds.GetMaxX());
    e.x2 = std::max(bounds.GetX(), bounds.GetMaxX());
    e.y1 = std::min(bounds.GetY(), bounds.GetMaxY());
    e.y2 = std::max(bounds.GetY(), bounds.GetMaxY());
    ++fChangesSinceBuild;
    Place(slot);
}

void APictIndex::Remove(APictObject* object)
{
    auto found = fSlots.find(object);
    if (found == fSlots.end())
        return;
    const int32_t slot = found->second;
    Unplace(slot);
    // A null object marks the slot as free for Rebuild; the entry itself stays, so the other slots
    // keep their numbers.
    fEntries[size_t(slot)].object = nullptr;
    fFree.push_back(slot);
    fSlots.erase(found);
    ++fChangesSinceBuild;
}

void APictIndex::Rebuild()
{
    fCells.clear();
    fWide.clear();
    fColumns = fRows = 0;
    fBuiltCount = Count();
    fChangesSinceBuild = 0;
    if (fSlots.empty())
        return;
    double x1 = INFINITY, y1 = INFINITY, x2 = -INFINITY, y2 = -INFINITY, sizes = 0;
    for (const Entry& e : fEntries) {
        if (!e.object)
            continue;
        x1 = std::min(x1, e.x1);
        y1 = std::min(y1, e.y1);
        x2 = std::max(x2, e.x2);
        y2 = std::max(y2, e.y2);
        sizes += std::max(e.x2 - e.x1, e.y2 - e.y1);
    }
    const double n = double(fSlots.size());
    const double width = x2 - x1, height = y2 - y1;
    // About one object per bucket, buckets no smaller than a typical object.
    double cell = std::max(std::sqrt(width * height / n), sizes / n);
    // For 100 small objects spread over 1000 by 1000 the square root gives buckets of 100, and so
    // 11 columns and 11 rows. The per-side floor matters for long thin layouts, where the area
    // alone would ask for tiny buckets.
    cell = std::max({cell, width / kMaxCellsPerSide, height / kMaxCellsPerSide});
    // Without a usable size, as when the objects all lie on one point, fColumns stays 0 and Place
    // puts them in fWide.
    if (!(cell > 0) || !std::isfinite(cell)) {
        for (size_t i = 0; i < fEntries.size(); ++i)
            if (fEntries[i].object)
                Place(int32_t(i));
        return;
    }
    fOriginX = x1;
    fOriginY = y1;
    fCellSize = cell;
    fColumns = int32_t(width / cell) + 1;
    fRows = int32_t(height / cell) + 1;
    fCells.resize(size_t(fColumns) * size_t(fRows));
    for (size_t i = 0; i < fEntries.size(); ++i)
        if (fEntries[i].object)
            Place(int32_t(i));
}

void APictIndex::Query(const ARect& box, std::vector<APictObject*>* out)
{
    if (NeedsRebuild())
        Rebuild();
    const double x1 = std::min(box.GetX(), box.GetMaxX()), x2 = std::max(box.GetX(), box.GetMaxX());
    const double y1 = std::min(box.GetY(), box.GetMaxY()), y2 = std::max(box.GetY(), box.GetMaxY());
    // A new stamp unmarks the entries of earlier queries at once. When it wraps to 0 the old marks
    // are cleared, since one of them could equal a later stamp.
    if (++fStamp == 0) {
        for (Entry& e : fEntries)
            e.stamp = 0;
        fStamp = 1;
    }
    auto test = [&](int32_t slot) {
        Entry& e = fEntries[size_t(slot)];
        if (e.stamp == fStamp)
            return;
        e.stamp = fStamp;
        // Edges that merely touch count as overlap. Hits are appended to out, wide objects first
        // and then by bucket, so their order says nothing about drawing order.
        if (e.x1 <= x2 && x1 <= e.x2 && e.y1 <= y2 && y1 <= e.y2)
            out->push_back(e.object);
    };
    for (int32_t slot : fWide)
        test(slot);
    if (fColumns == 0)
        return;
    Span s = SpanOf(x1, y1, x2, y2);
    for (int32_t r = s.r1; r <= s.r2; ++r)
        for (int32_t c = s.c1; c <= s.c2; ++c)
            for (int32_t slot : fCells[size_t(r) * size_t(fColumns) + size_t(c)])
                test(slot);
}
