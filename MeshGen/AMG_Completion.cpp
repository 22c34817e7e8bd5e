#include "AMG_Completion.h"

#include "AMG_Subdivision.h"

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

void AMG_JoinBridgeNodes()
{
    const AMG_TwinPair* twins = AMG_Twins();
    for (int32_t k = 0; k < gAMG.twinCount; ++k)
        JoinTwinSides(twins[k]);
    for (int32_t k = 0; k < gAMG.twinCount; ++k) {
        int32_t ends[4];
        bool wraps = false;
        PairEnds(twins[k], ends, &wraps);
        for (int32_t end : ends) {
            if (twins[k].kind != kAMG_BridgePair)
                Fix(end);
            for (int32_t j = 0; j < gAMG.twinCount; ++j) {
                if (j == k)
                    continue;
                int32_t others[4];
                bool otherWraps = false;
                PairEnds(twins[j], others, &otherWraps);
                for (int32_t e = 0; e < 4; ++e) {
                    if (e == 2 && otherWraps)
                        AMG_MergeCoincidentNodes(0, end);
                    else
                        AMG_MergeCoincidentNodes(end, others[e]);
                }
            }
        }
    }
}

int32_t AMG_CheckTriangles()
{
    const AMG_Triangle* triangles = AMG_Elements<AMG_Triangle>(gAMG.triangles);
    for (int32_t t = 0; t < gAMG.triangleCount; ++t) {
        const int32_t* p = triangles[t].points;
        if (p[0] == p[1] || p[0] == p[2] || p[1] == p[2])
            return kAMG_BadGeometry;
    }
    return kAMG_Ok;
}
