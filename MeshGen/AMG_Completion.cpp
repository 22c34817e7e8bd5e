#include "AMG_Completion.h"

#include "AMG_CornerIndex.h"
#include "AMG_Input.h"
#include "AMG_Subdivision.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <unordered_map>
#include <vector>

namespace {
int32_t* NodeFlags()
{
    return AMG_Elements<int32_t>(gAMG.nodeFlags);
}

void Fix(int32_t point)
{
    NodeFlags()[point] = 0;
}

// Step 1 of the join: the later side's copies become the earlier side's points.
void JoinTwinSides(const AMG_TwinPair& twin)
{
    const int32_t* runs = AMG_RunStarts();
    int32_t o = runs[twin.second + 1];
    for (int32_t c = twin.firstStart; c < gAMG.frontSlotCount; ++c, --o) {
        AMG_ReplaceTriangleNode(o, c);
        if (twin.kind != kAMG_BridgePair)
            Fix(o);
        if (c == twin.firstEnd)
            break;
    }
}

// The four chain ends of a pair: R(F), R(S), R(F + 1) (point 0 after the last chain edge), R(S + 1).
void PairEnds(const AMG_TwinPair& twin, int32_t ends[4], bool* wraps)
{
    const int32_t* runs = AMG_RunStarts();
    *wraps = twin.first == gAMG.chainCount - 2;
    ends[0] = runs[twin.first];
    ends[1] = runs[twin.second];
    ends[2] = *wraps ? 0 : runs[twin.first + 1];
    ends[3] = runs[twin.second + 1];
}
} // namespace

int32_t AMG_MarkInteriorPointNodes()
{
    if (*AMG_NewArrayExact(&gAMG.nodeFlags, gAMG.pointCount * static_cast<int32_t>(sizeof(int32_t))) == nullptr)
        return kAMG_Failed;
    for (int32_t k = 0; k < gAMG.pointCount; ++k)
        NodeFlags()[k] = 1;
    const AMG_InteriorPoint* interior = AMG_Elements<AMG_InteriorPoint>(gAMG.interior);
    for (int32_t w = 0; w < gAMG.interiorCount; ++w)
        if (interior[w].value != 0.0)
            Fix(static_cast<int32_t>(interior[w].value));
    return kAMG_Ok;
}

void AMG_ReplaceTriangleNode(int32_t keep, int32_t drop)
{
    if (gAMG_CornerIndex.IsOn()) {
        gAMG_CornerIndex.Replace(keep, drop);
        return;
    }
    AMG_Triangle* triangles = AMG_Elements<AMG_Triangle>(gAMG.triangles);
    for (int32_t t = 0; t < gAMG.triangleCount; ++t)
        for (int32_t& corner : triangles[t].points)
            if (corner == drop)
                corner = keep;
}

void AMG_MergeCoincidentNodes(int32_t keep, int32_t drop)
{
    const AMG_Point* points = AMG_Points();
    if (points[keep].x == points[drop].x && points[keep].y == points[drop].y)
        AMG_ReplaceTriangleNode(keep, drop);
}

namespace {
// Step 2 for one end of pair k against pair j, in the loop's order.
void MergeWithPair(int32_t end, int32_t j)
{
    int32_t others[4];
    bool otherWraps = false;
    PairEnds(AMG_Twins()[j], others, &otherWraps);
    for (int32_t e = 0; e < 4; ++e) {
        if (e == 2 && otherWraps)
            AMG_MergeCoincidentNodes(0, end);
        else
            AMG_MergeCoincidentNodes(end, others[e]);
    }
}

// The pairs with an end at each place, in pair order: a merge needs the same coordinates, so
// the fast mode visits only these pairs, each at most once for an end, as the loop would.
class EndPlaces {
public:
    EndPlaces()
    {
        for (int32_t j = 0; j < gAMG.twinCount; ++j) {
            int32_t ends[4];
            bool wraps = false;
            PairEnds(AMG_Twins()[j], ends, &wraps);
            if (wraps)
                ends[2] = 0;
            for (int32_t end : ends) {
                std::vector<int32_t>& pairs = places_[KeyOf(end)];
                if (pairs.empty() || pairs.back() != j)
                    pairs.push_back(j);
            }
        }
    }
    const std::vector<int32_t>& PairsAt(int32_t point) { return places_[KeyOf(point)]; }

private:
    struct Key {
        uint64_t x, y;
        bool operator==(const Key& o) const { return x == o.x && y == o.y; }
    };
    struct Hash {
        size_t operator()(const Key& k) const { return k.x * 0x9E3779B97F4A7C15ull ^ (k.y + (k.x >> 7)); }
    };
    static Key KeyOf(int32_t point)
    {
        // Exact coordinates; -0.0 and 0.0 compare equal, so they share a key.
        double x = AMG_Points()[point].x + 0.0, y = AMG_Points()[point].y + 0.0;
        Key key;
        std::memcpy(&key.x, &x, sizeof(double));
        std::memcpy(&key.y, &y, sizeof(double));
        return key;
    }
    std::unordered_map<Key, std::vector<int32_t>, Hash> places_;
};

void MergeEnds(EndPlaces* places)
{
    const AMG_TwinPair* twins = AMG_Twins();
    for (int32_t k = 0; k < gAMG.twinCount; ++k) {
        int32_t ends[4];
        bool wraps = false;
        PairEnds(twins[k], ends, &wraps);
        for (int32_t end : ends) {
            if (twins[k].kind != kAMG_BridgePair)
                Fix(end);
            if (places == nullptr) {
                for (int32_t j = 0; j < gAMG.twinCount; ++j)
                    if (j != k)
                        MergeWithPair(end, j);
                continue;
            }
            for (int32_t j : places->PairsAt(end))
                if (j != k)
                    MergeWithPair(end, j);
        }
    }
}
} // namespace

void AMG_JoinBridgeNodes()
{
    const bool fast = AMG_GetMode() == AMG_Mode::kFast;
    if (fast)
        gAMG_CornerIndex.Begin();
    const AMG_TwinPair* twins = AMG_Twins();
    for (int32_t k = 0; k < gAMG.twinCount; ++k)
        JoinTwinSides(twins[k]);
    if (fast) {
        EndPlaces places;
        MergeEnds(&places);
    } else {
        MergeEnds(nullptr);
    }
    gAMG_CornerIndex.End();
}

void AMG_FixInnerLineNodes()
{
    // The nodes of an inner line by place: its ends may have been merged into other points.
    const AMG_TwinPair* twins = AMG_Twins();
    const int32_t* runs = AMG_RunStarts();
    const AMG_Point* points = AMG_Points();
    std::set<std::pair<double, double>> places;
    for (int32_t k = 0; k < gAMG.twinCount; ++k) {
        if (twins[k].kind == kAMG_BridgePair)
            continue;
        for (int32_t p = runs[twins[k].second]; p <= runs[twins[k].second + 1]; ++p)
            places.insert({points[p].x, points[p].y});
    }
    if (places.empty())
        return;
    // A corner outside the places' box is none of them: most are, and skip the search.
    double x0 = places.begin()->first, x1 = places.rbegin()->first, y0 = places.begin()->second, y1 = y0;
    for (const auto& [x, y] : places) {
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    const AMG_Triangle* triangles = AMG_Elements<AMG_Triangle>(gAMG.triangles);
    for (int32_t t = 0; t < gAMG.triangleCount; ++t)
        for (int32_t corner : triangles[t].points) {
            const AMG_Point& q = points[corner];
            if (q.x >= x0 && q.x <= x1 && q.y >= y0 && q.y <= y1 && places.count({q.x, q.y}))
                Fix(corner);
        }
}

int32_t AMG_CheckTriangles()
{
    const AMG_Triangle* triangles = AMG_Elements<AMG_Triangle>(gAMG.triangles);
    for (int32_t t = 0; t < gAMG.triangleCount; ++t) {
        const int32_t* p = triangles[t].points;
        if (p[0] == p[1] || p[0] == p[2] || p[1] == p[2])
            return kAMG_BadGeometry;
        // Corners at one place or on one line: the geometry left the front no room there.
        const AMG_Point &a = AMG_Points()[p[0]], &b = AMG_Points()[p[1]], &c = AMG_Points()[p[2]];
        if ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y) == 0)
            return kAMG_BadGeometry;
    }
    return kAMG_Ok;
}
