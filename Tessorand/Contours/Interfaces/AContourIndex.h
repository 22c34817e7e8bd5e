// A hash grid of contours by bounding rectangle that follows additions and
// removals, for the family's incremental nesting and its point queries. The
// grid has levels of cells eight times larger each: a contour is kept on the
// first level where it spans few cells, so that long and short contours and
// far-apart clusters all find few candidates. Contours too large for every
// level, or with coordinates that are not finite, are kept in one list that
// every query returns.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "APoint.h"
#include "ARect.h"

class AContour;

class AContourIndex {
public:
    // Empties the index and picks a cell size for these contours.
    void Reset(const std::vector<AContour*>& contours);
    void Insert(AContour* contour);
    void Remove(AContour* contour);
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    // Every contour whose cells meet the box, once each, in no particular order.
    void Query(double x0, double y0, double x1, double y1, std::vector<AContour*>& out) const;
    // Every contour whose cells meet the path through the points grown by rx and ry,
    // once each, in no particular order: a subset of the query of the path's grown
    // rectangle that keeps every contour coming within reach of the path.
    void QueryPath(const std::vector<APoint>& path, double rx, double ry, std::vector<AContour*>& out) const;
    // Whether the test holds for a contour of QueryPath's answer, each asked once, the
    // wide list and the largest cells first, until the first one it holds for.
    bool AnyAlongPath(const std::vector<APoint>& path, double rx, double ry,
                      const std::function<bool(AContour*)>& test) const;

private:
    struct Entry {
        int32_t c0, r0, c1, r1;
        int32_t level; // -1: in the list of wide contours
    };
    struct Level {
        std::unordered_map<uint64_t, std::vector<AContour*>> cells;
        // A bit for each hash of a cell, set when a cell with that hash is filled: a query
        // passes the empty cells of a long path without looking them up.
        std::vector<uint64_t> filled;
        int32_t count = 0;
        // The range of the cells ever filled since the last reset.
        int32_t c0 = 0, r0 = 0, c1 = -1, r1 = -1;
    };
    int32_t CellOf(double v, int32_t level) const;
    // Appends the contours of the cells from c0 to c1 and r0 to r1 of the level that the
    // query has not yet returned.
    void Gather(const Level& level, int32_t c0, int32_t r0, int32_t c1, int32_t r1, uint64_t query,
                std::vector<AContour*>& out) const;
    // The same for a visitor that stops the query by answering true; true when it did.
    template <class Visit>
    bool GatherCells(const Level& level, int32_t c0, int32_t r0, int32_t c1, int32_t r1, uint64_t query,
                     Visit& visit) const;
    template <class Visit>
    static bool TakeCell(const std::vector<AContour*>& cell, uint64_t query, Visit& visit);
    template <class Visit>
    bool WalkPath(const std::vector<APoint>& path, double rx, double ry, Visit&& visit) const;
    static uint64_t Key(int32_t column, int32_t row);
    static std::array<double, 16> MakeSizes();
    static bool MayHold(const Level& level, uint64_t key);

    double cell_ = 1;
    // The cells' sides, level by level.
    std::array<double, 16> sizes_ = MakeSizes();
    std::vector<Level> levels_;
    std::unordered_map<AContour*, Entry> entries_;
    std::vector<AContour*> wide_;
};
