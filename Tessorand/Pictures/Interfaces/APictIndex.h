#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ARect.h"

class APictObject;

// A spatial index of picture objects by their world bounds: a grid of
// buckets over the objects' extent, with objects that span many buckets kept
// apart. A query answers every object whose bounds meet the box (edges
// included), each once, in no particular order. The grid is laid out again
// when the objects have changed much since it was.
class APictIndex {
public:
    APictIndex() = default;
    APictIndex(const APictIndex&) = delete;
    APictIndex& operator=(const APictIndex&) = delete;

    // Inserts or renews the object's bounds.
    void Insert(APictObject* object, const ARect& bounds);
    void Remove(APictObject* object);
    bool Contains(APictObject* object) const { return fSlots.count(object) != 0; }
    int32_t Count() const { return int32_t(fSlots.size()); }
    void Query(const ARect& box, std::vector<APictObject*>* out);

private:
    struct Entry {
        APictObject* object = nullptr;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        uint32_t stamp = 0;
        bool wide = false;
    };
    struct Span {
        int32_t c1, r1, c2, r2;
    };

    void Rebuild();
    Span SpanOf(double x1, double y1, double x2, double y2) const;
    void Place(int32_t slot);
    void Unplace(int32_t slot);
    bool NeedsRebuild() const;

    std::vector<Entry> fEntries;
    std::vector<int32_t> fFree;
    std::unordered_map<APictObject*, int32_t> fSlots;
    std::vector<std::vector<int32_t>> fCells;
    std::vector<int32_t> fWide;
    double fOriginX = 0, fOriginY = 0, fCellSize = 1;
    int32_t fColumns = 0, fRows = 0;
    int32_t fBuiltCount = 0;
    int32_t fChangesSinceBuild = 0;
    uint32_t fStamp = 0;
};
