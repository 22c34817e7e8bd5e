#pragma once
// A uniform grid over the node positions and the element boxes of one mesh,
// so that the hit queries visit only the items near the point instead of
// every item. It gives exactly the linear scans' answers: candidate boxes are
// widened by the point-list tolerances, and candidates are tried in block
// order. Any node move or element change anywhere makes it stale; it is built
// again on the next query.
#include <cstdint>
#include <vector>

#include "APoint.h"
#include "ARect.h"
#include "YBlock.h"

class AElement;
class AMeshNode;

class AMeshIndex {
public:
    // Called by every change of a node position or of an element's nodes.
    static void NoteGeometryChange() { ++stamp_; }
    // Changes with every such change anywhere; never 0.
    static uint64_t GeometryStamp() { return stamp_; }

    // Marks both grids stale (items were added or removed).
    void Invalidate();
    // The candidate with the scan's rule: smallest squared distance strictly below radius^2 / 2,
    // the first in block order on ties.
    AMeshNode* NodeNear(const YBlock<AMeshNode*>& nodes, const APoint& p, double radius);
    // Positions in the element block of the elements whose widened box meets the box, ascending;
    // false when the grid would visit more cells than a scan visits elements.
    bool ElementCandidates(const YBlock<AElement*>& elements, const ARect& box, std::vector<int32_t>& out);

private:
    struct Grid {
        double x0 = 0;
        double y0 = 0;
        double cell = 1;
        int32_t columns = 0;
        int32_t rows = 0;
        std::vector<int32_t> start; // per cell, the first entry in items; one more at the end
        std::vector<int32_t> items;
        std::vector<int32_t> always; // items tried for every query (huge or not finite)
        uint64_t builtAt = 0;
        bool valid = false;

        void Layout(const ARect& bounds, int32_t count);
        int32_t Column(double x) const;
        int32_t Row(double y) const;
        bool CellRange(const ARect& box, int32_t& c0, int32_t& r0, int32_t& c1, int32_t& r1) const;
    };

    void BuildNodes(const YBlock<AMeshNode*>& nodes);
    void BuildElements(const YBlock<AElement*>& elements);
    static bool IsCurrent(const Grid& grid) { return grid.valid && grid.builtAt == stamp_; }

    static inline uint64_t stamp_ = 1;
    Grid nodeGrid_;
    Grid elementGrid_;
    double margin_ = 0;
};
