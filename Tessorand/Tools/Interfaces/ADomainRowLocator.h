#pragma once
// What a contour family's FindContourNear answers with tolerance 0 (the
// innermost closed contour enclosing a point, or a one-point contour at it),
// for many points taken row by row. The ray test of each contour looks only
// at the edges whose y range, grown by the vertex tolerance, holds the row's
// y: the other edges neither cross the ray nor carry the point, so the
// answers are those of the test over every edge. Rows asked in ascending
// order reuse the edges gathered so far.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ALine.h"
#include "ARect.h"

class AContour;
class AContourFamily;

class ADomainRowLocator {
public:
    // The family must not change while the locator is used.
    explicit ADomainRowLocator(AContourFamily& family);

    void SetRow(double y);
    // The contour at (x, the row's y), or none.
    AContour* ContourAt(double x) const;
    // ContourAt for every x of an ascending list, in one sweep of the row.
    void ContoursAlong(const std::vector<double>& xs, std::vector<AContour*>& found);

private:
    struct Member {
        AContour* contour;
        AContour* parent;
        ARect box; // grown by the tolerance
        bool closed;
        bool onePoint;
        int32_t firstEdge = 0; // the row's edges of the member, in rowEdges_
        int32_t edgeCount = 0;
    };
    // An edge as the ray test sees it at the row's y.
    struct RowEdge {
        ALine line;
        double xlo, xhi;
        bool spans;     // the row's y lies in its y range
        bool aboveLow;  // and above its lower end: a ray from left of the edge crosses it
        bool nearStart; // the row's y is that near an end's y
        bool nearEnd;
    };
    struct Edge {
        int32_t member;
        int32_t index; // of its end vertex
        double low;    // y range grown by the tolerance
        double high;
    };

    void GatherRowEdges();
    // Whether the member encloses (x, the row's y) for xs[first] to xs[last - 1].
    void EnclosesAlong(const Member& member, const std::vector<double>& xs, size_t first, size_t last,
                       std::vector<uint8_t>& inside);
    bool Encloses(const Member& member, const APoint& p) const;

    std::vector<Member> members_;
    std::vector<Edge> edges_;
    std::vector<int32_t> byLow_;
    size_t nextByLow_ = 0;
    std::vector<int32_t> active_;
    std::vector<int32_t> rowMembers_;
    std::vector<RowEdge> rowEdges_;
    std::vector<int32_t> sweepOrder_;
    std::vector<uint8_t> inside_;
    double y_ = 0;
    bool started_ = false;
};
