#include "AMG_Boundary.h"

#include "AMG_BridgeSearch.h"
#include "AMG_Geometry.h"
#include "AMG_Input.h"
#include "AMG_RunState.h"
#include "AMG_SpatialIndex.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace {
int32_t CopyContours(const std::vector<AMG_InputContour>& list, int32_t spare)
{
    int32_t count = static_cast<int32_t>(list.size());
    if (*AMG_NewArray(&gAMG.contours, sizeof(AMG_Array)) == nullptr ||
        *AMG_NewArray(&gAMG.vertexCounts, sizeof(int32_t)) == nullptr)
        return kAMG_Failed;
    if (AMG_SetArrayCount(&gAMG.contours, count) != 0 || AMG_SetArrayCount(&gAMG.vertexCounts, count) != 0)
        return kAMG_Failed;
    for (int32_t i = 0; i < count; ++i) {
        AMG_ContourArray(i) = AMG_Array();
        AMG_VertexCount(i) = 0;
    }
    gAMG.contourCount = count;
    for (int32_t i = 0; i < count; ++i) {
        int32_t n = static_cast<int32_t>(list[i].size());
        // A contour without vertices takes no part; the run goes on without it.
        AMG_Array& array = AMG_ContourArray(i);
        if (*AMG_NewArray(&array, sizeof(AMG_Vertex)) == nullptr || AMG_SetArrayCount(&array, n + spare) != 0)
            return kAMG_Failed;
        AMG_Vertex* v = AMG_Elements<AMG_Vertex>(array);
        for (int32_t k = 0; k < n; ++k)
            v[k] = {list[i][k].x, list[i][k].y, 0.0};
        AMG_VertexCount(i) = n;
    }
    return kAMG_Ok;
}
} // namespace

int32_t AMG_CopyContourList(const std::vector<AMG_InputContour>& list, int32_t spare)
{
    return CopyContours(list, spare);
}

int32_t AMG_CopyBoundaryContours(int32_t* count)
{
    const AMG_Input* input = AMG_GetInput();
    if (input == nullptr || input->boundaryContours.empty())
        return kAMG_Failed;
    int32_t result = CopyContours(input->boundaryContours, 1);
    *count = gAMG.contourCount;
    return result;
}

int32_t AMG_CheckOutline()
{
    const AMG_InputContour& outline = AMG_GetInput()->boundaryContours[0];
    size_t n = outline.size();
    if (n < 4 || std::fabs(outline[n - 1].x - outline[0].x) > 1e-6 || std::fabs(outline[n - 1].y - outline[0].y) > 1e-6)
        return kAMG_BadGeometry;
    std::set<std::pair<double, double>> distinct;
    double minX = outline[0].x, maxX = outline[0].x, minY = outline[0].y, maxY = outline[0].y;
    for (const AMG_InputPoint& p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return kAMG_BadGeometry;
        distinct.insert({p.x, p.y});
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (distinct.size() < 3 || !(maxX > minX) || !(maxY > minY))
        return kAMG_BadGeometry;
    return kAMG_Ok;
}

int32_t AMG_PrepareBoundaryArrays()
{
    int32_t count = 0;
    if (int32_t result = AMG_CopyBoundaryContours(&count); result != kAMG_Ok)
        return result;
    int32_t check = AMG_CheckOutline();
    if (check != kAMG_Ok)
        return check;
    if (*AMG_NewArray(&gAMG.twins, sizeof(AMG_TwinPair)) == nullptr ||
        *AMG_NewArray(&gAMG.connected, sizeof(int32_t)) == nullptr || AMG_SetArrayCount(&gAMG.connected, count) != 0)
        return kAMG_Failed;
    gAMG.twins.count = 0;
    return kAMG_Ok;
}

namespace {
// The smallest size the input asks for anywhere: the outline's, a density contour's or a well's.
double SmallestRequestedSize()
{
    const AMG_Input* input = AMG_GetInput();
    double smallest = std::numeric_limits<double>::infinity();
    for (double d : input->densities)
        if (std::isfinite(d) && d > 0)
            smallest = std::min(smallest, d);
    for (double d : input->interiorSizes)
        if (std::isfinite(d) && d > 0)
            smallest = std::min(smallest, d);
    return smallest;
}

// Whether the vertices after p up to k lie within tolerance of the chord from p to k + 1, where
// the mesh boundary will run once they are dropped.
bool RunHugsChord(const AMG_Vertex* v, int32_t p, int32_t k, double requested)
{
    const double dx = v[k + 1].x - v[p].x, dy = v[k + 1].y - v[p].y, length = std::hypot(dx, dy);
    if (!(length > 0))
        return false;
    const double tolerance = kAMG_DropTolerance * std::min(requested, length);
    for (int32_t i = p + 1; i <= k; ++i)
        if (std::abs((v[i].x - v[p].x) * dy - (v[i].y - v[p].y) * dx) > tolerance * length)
            return false;
    return true;
}

// Whether a well lies on a drawn contour, within rounding: the contour's nodes stand for it
// there, and a node of its own would make elements without area.
class ContourTouch {
public:
    explicit ContourTouch(const AMG_Input& input) : input_(input)
    {
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300, largest = 0;
        for (const AMG_InputContour& c : input.boundaryContours)
            for (const AMG_InputPoint& p : c) {
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
                largest = std::max({largest, std::abs(p.x), std::abs(p.y)});
            }
        tolerance_ = x1 >= x0 ? 1e-9 * std::hypot(x1 - x0, y1 - y0) + 16 * DBL_EPSILON * largest : 0;
    }
    bool Touches(const AMG_InputPoint& w) const
    {
        for (const AMG_InputContour& c : input_.boundaryContours)
            for (size_t k = 0; k + 1 < c.size(); ++k)
                if (OnEdge(w, c[k], c[k + 1]))
                    return true;
        return false;
    }

    // Both ends of every drawn edge a well lies on: dropped as collinear, they would move the
    // mesh boundary off the well, which could then end inside an element without a node.
    void AddTouchedEdgeEnds(std::set<std::pair<double, double>>* ends) const
    {
        for (const AMG_InputPoint& w : input_.interiorPoints)
            for (const AMG_InputContour& c : input_.boundaryContours)
                for (size_t k = 0; k + 1 < c.size(); ++k)
                    if (OnEdge(w, c[k], c[k + 1])) {
                        ends->insert({c[k].x, c[k].y});
                        ends->insert({c[k + 1].x, c[k + 1].y});
                    }
    }

private:
    bool OnEdge(const AMG_InputPoint& w, const AMG_InputPoint& a, const AMG_InputPoint& b) const
    {
        if (w.x < std::min(a.x, b.x) - tolerance_ || w.x > std::max(a.x, b.x) + tolerance_ ||
            w.y < std::min(a.y, b.y) - tolerance_ || w.y > std::max(a.y, b.y) + tolerance_)
            return false;
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        double t = length2 > 0 ? ((w.x - a.x) * dx + (w.y - a.y) * dy) / length2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(w.x - a.x - t * dx, w.y - a.y - t * dy) <= tolerance_;
    }

    const AMG_Input& input_;
    double tolerance_ = 0;
};

// The ends of the inner lines: an outline or island vertex one of them ends on stays, or the
// line would end on the middle of a mesh edge; so do the ends of edges wells lie on.
std::set<std::pair<double, double>> InnerLineEnds()
{
    std::set<std::pair<double, double>> ends;
    for (int32_t c = 0; c < gAMG.contourCount; ++c) {
        if (!AMG_TakesPart(c) || AMG_IsClosedContour(c))
            continue;
        const AMG_Vertex* v = AMG_ContourVertices(c);
        ends.insert({v[0].x, v[0].y});
        ends.insert({v[AMG_VertexCount(c) - 1].x, v[AMG_VertexCount(c) - 1].y});
    }
    ContourTouch(*AMG_GetInput()).AddTouchedEdgeEnds(&ends);
    return ends;
}

void DropCollinear(int32_t c, const std::set<std::pair<double, double>>& ends)
{
    AMG_Vertex* v = AMG_ContourVertices(c);
    int32_t n = AMG_VertexCount(c);
    const double requested = SmallestRequestedSize();
    v[0].z = 0.0;
    // The successor of the closing vertex: vertex 1, or the first after it at another place
    // when vertex 0 is repeated (a repeat would make the closing vertex look collinear).
    int32_t second = 1;
    while (second < n - 1 && v[second].x == v[0].x && v[second].y == v[0].y)
        ++second;
    v[n] = v[second];
    for (int32_t j = 0; j <= n - 2; ++j) {
        int32_t k = j + 1;
        v[k].z = 0.0;
        // A vertex repeated at once makes an edge of no length, whose turn is no angle at all:
        // the first of the two goes.
        if (k < n - 1 && v[k].x == v[k + 1].x && v[k].y == v[k + 1].y) {
            v[k].z = 1.0;
            continue;
        }
        int32_t p = j;
        while (p > 0 && v[p].z != 0.0)
            --p;
        // So does a repeat of the first vertex, which the test above never sees: the ring would
        // hold a chain edge of no length at its start.
        if (k < n - 1 && v[k].x == v[p].x && v[k].y == v[p].y) {
            v[k].z = 1.0;
            continue;
        }
        if (ends.count({v[k].x, v[k].y}) != 0)
            continue;
        double a1 = AMG_SegmentAngle(v[p].x, v[p].y, v[k].x, v[k].y);
        double a2 = AMG_SegmentAngle(v[k].x, v[k].y, v[k + 1].x, v[k + 1].y);
        double d = a1 - a2;
        // Measured against the last kept vertex, the angle test alone drops a whole run of
        // gently turning vertices: a vertex goes only while the run stays on the chord. A long
        // run keeps a vertex now and then, which bounds the chord test's work.
        if (-0.05 < d && d < 0.05 && k - p <= kAMG_LongestDroppedRun && RunHugsChord(v, p, k, requested))
            v[k].z = 1.0;
    }
    bool lastDropped = v[n - 1].z != 0.0;
    int32_t kept = 0;
    for (int32_t k = 0; k < n; ++k)
        if (v[k].z == 0.0)
            v[kept++] = v[k];
    if (lastDropped)
        v[0] = v[kept - 1];
    AMG_VertexCount(c) = kept;
}
} // namespace

int32_t AMG_DropCollinearVertices()
{
    const std::set<std::pair<double, double>> ends = InnerLineEnds();
    for (int32_t c = 0; c < gAMG.contourCount; ++c)
        if (AMG_TakesPart(c) && AMG_IsClosedContour(c))
            DropCollinear(c, ends);
    return kAMG_Ok;
}

int32_t AMG_CopyOutlinePoints()
{
    int32_t n = AMG_VertexCount(0);
    if (AMG_SetArrayCount(&gAMG.outline, n) != 0)
        return kAMG_Failed;
    AMG_Vertex* copy = AMG_Elements<AMG_Vertex>(gAMG.outline);
    const AMG_Vertex* v = AMG_ContourVertices(0);
    for (int32_t i = 0; i < n; ++i)
        copy[i] = {v[i].x, v[i].y, 0.0};
    gAMG.outlineCount = n;
    return kAMG_Ok;
}

int32_t AMG_ContourTurn(int32_t c)
{
    const AMG_Vertex* v = AMG_ContourVertices(c);
    int32_t n = AMG_VertexCount(c);
    int32_t m = 0;
    double smallest = 1e10;
    for (int32_t i = 0; i < n; ++i) {
        if (v[i].x < smallest) {
            smallest = v[i].x;
            m = i;
        }
    }
    const AMG_Vertex& o = v[m];
    auto at = [&](const AMG_Vertex& q) { return q.x == o.x && q.y == o.y; };
    // The neighbours are the nearest vertices at another place: a repeated leftmost vertex
    // would make the turn vanish and read as clockwise whatever the contour's turn.
    int32_t pi = m == 0 ? n - 2 : m - 1;
    for (int32_t k = 0; k < n && pi >= 0 && at(v[pi]); ++k)
        pi = pi == 0 ? n - 2 : pi - 1;
    int32_t si = m + 1 > n - 2 ? 0 : m + 1;
    for (int32_t k = 0; k < n && at(v[si]); ++k)
        si = si + 1 > n - 2 ? 0 : si + 1;
    if (pi < 0)
        pi = 0;
    const AMG_Vertex& p = v[pi];
    const AMG_Vertex& s = v[si];
    const double turn = (p.x - o.x) * (s.y - o.y) - (s.x - o.x) * (p.y - o.y);
    if (turn == 0 && n >= 4) {
        // The leftmost vertex lies on a line with its neighbours: the signed area decides.
        double twice = 0;
        for (int32_t i = 0; i + 1 < n; ++i)
            twice += (v[i].x - o.x) * (v[i + 1].y - o.y) - (v[i + 1].x - o.x) * (v[i].y - o.y);
        return twice <= 0 ? 1 : 0;
    }
    return turn >= 0 ? 1 : 0;
}

void AMG_ReverseContour(int32_t c)
{
    AMG_Vertex* v = AMG_ContourVertices(c);
    int32_t n = AMG_VertexCount(c);
    for (int32_t i = 0; i <= n / 2 - 1; ++i) {
        std::swap(v[i].x, v[n - 1 - i].x);
        std::swap(v[i].y, v[n - 1 - i].y);
    }
}

void AMG_OrientContours()
{
    for (int32_t c = 0; c < gAMG.contourCount; ++c) {
        if (!AMG_TakesPart(c))
            continue;
        int32_t turn = AMG_ContourTurn(c);
        if ((c == 0 && turn == 0) || (c != 0 && turn == 1))
            AMG_ReverseContour(c);
    }
}

bool AMG_BridgeAngleOk(int32_t b, double vx, double vy)
{
    const AMG_Vertex* chain = AMG_Chain();
    int32_t count = gAMG.chainCount;
    const AMG_Vertex& here = chain[b];
    const AMG_Vertex& prev = chain[b == 0 ? count - 2 : b - 1];
    const AMG_Vertex& next = chain[b == count - 1 ? 1 : b + 1];
    double s = AMG_Degrees(AMG_SegmentAngle(prev.x, prev.y, here.x, here.y));
    double e = AMG_Degrees(AMG_SegmentAngle(next.x, next.y, here.x, here.y));
    double t = AMG_Degrees(AMG_SegmentAngle(vx, vy, here.x, here.y));
    return AMG_SweepContains(s, e, t);
}

bool AMG_ChainVertexOverused(int32_t b)
{
    const AMG_Vertex* chain = AMG_Chain();
    const AMG_TwinPair* twins = AMG_Twins();
    auto same = [&](int32_t i) { return chain[i].x == chain[b].x && chain[i].y == chain[b].y; };
    int32_t uses = 0;
    for (int32_t i = 0; i < gAMG.twinCount; ++i)
        if (same(twins[i].first) || same(twins[i].second))
            ++uses;
    return uses >= 3;
}

bool AMG_BridgeCrossesChainEdge(int32_t b, double vx, double vy, int32_t i)
{
    if (i == b || i + 1 == b)
        return false;
    const AMG_Vertex* chain = AMG_Chain();
    if (!AMG_SegmentsIntersect(chain[b].x, chain[b].y, vx, vy, chain[i].x, chain[i].y, chain[i + 1].x, chain[i + 1].y))
        return false;
    const AMG_TwinPair* twins = AMG_Twins();
    for (int32_t p = 0; p < gAMG.twinCount; ++p) {
        int32_t f = twins[p].first;
        int32_t s = twins[p].second;
        if ((i == f + 1 && b == s) || (i == s && b == f + 1) || (i == f && b == s) || (i + 1 == s && b == f + 1))
            return false;
    }
    return true;
}

bool AMG_BridgeCrossesContourEdge(int32_t b, double vx, double vy, int32_t c, int32_t v, int32_t j, int32_t k)
{
    if (j == c && (k == v || k + 1 == v))
        return false;
    const AMG_Vertex* chain = AMG_Chain();
    const AMG_Vertex* e = AMG_ContourVertices(j);
    return AMG_SegmentsIntersect(chain[b].x, chain[b].y, vx, vy, e[k].x, e[k].y, e[k + 1].x, e[k + 1].y);
}

bool AMG_BridgeIsClear(int32_t b, int32_t c, int32_t v)
{
    const AMG_Vertex& target = AMG_ContourVertices(c)[v];
    for (int32_t i = 0; i <= gAMG.chainCount - 2; ++i)
        if (AMG_BridgeCrossesChainEdge(b, target.x, target.y, i))
            return false;
    const int32_t* connected = AMG_Elements<int32_t>(gAMG.connected);
    for (int32_t j = 0; j < gAMG.contourCount; ++j) {
        if (connected[j] != 0)
            continue;
        for (int32_t k = 0; k <= AMG_VertexCount(j) - 2; ++k)
            if (AMG_BridgeCrossesContourEdge(b, target.x, target.y, c, v, j, k))
                return false;
    }
    return true;
}

bool AMG_EndTouchesChain(int32_t b, int32_t c, int32_t v)
{
    const int32_t n = AMG_VertexCount(c);
    if (n < 2 || (v != 0 && v != n - 1) || AMG_IsClosedContour(c))
        return false;
    const AMG_Vertex& end = AMG_ContourVertices(c)[v];
    const AMG_Vertex& at = AMG_Chain()[b];
    return end.x == at.x && end.y == at.y;
}

bool AMG_TouchingBridgeOk(int32_t b, int32_t c, int32_t v)
{
    // The direction of a bridge of no length is the line's first edge from the touching end.
    const AMG_Vertex* C = AMG_ContourVertices(c);
    const AMG_Vertex& inner = C[v == 0 ? 1 : AMG_VertexCount(c) - 2];
    return !AMG_ChainVertexOverused(b) && AMG_BridgeAngleOk(b, inner.x, inner.y);
}

AMG_Bridge AMG_FindBridge()
{
    if (AMG_GetMode() == AMG_Mode::kFast)
        return AMG_FastFindBridge();
    AMG_Bridge best;
    double bestD2 = 1e29;
    const AMG_Vertex* chain = AMG_Chain();
    const int32_t* connected = AMG_Elements<int32_t>(gAMG.connected);
    for (int32_t c = 1; c < gAMG.contourCount; ++c) {
        if (connected[c] != 0)
            continue;
        bool open = !AMG_IsClosedContour(c);
        int32_t n = AMG_VertexCount(c);
        const AMG_Vertex* C = AMG_ContourVertices(c);
        for (int32_t b = 0; b <= gAMG.chainCount - 2; ++b) {
            for (int32_t v = 0; v <= (open ? n - 1 : n - 2); ++v) {
                double d2 = AMG_Square(chain[b].x - C[v].x) + AMG_Square(chain[b].y - C[v].y);
                if (d2 < bestD2 && open && AMG_EndTouchesChain(b, c, v)) {
                    if (AMG_TouchingBridgeOk(b, c, v)) {
                        bestD2 = d2;
                        best = {c, b, v, open};
                    }
                    continue;
                }
                if (d2 < bestD2 && AMG_BridgeIsClear(b, c, v) && !AMG_ChainVertexOverused(b) &&
                    AMG_BridgeAngleOk(b, C[v].x, C[v].y)) {
                    bestD2 = d2;
                    best = {c, b, v, open};
                }
            }
        }
    }
    return best;
}

namespace {
int32_t AddTwin(int32_t first, int32_t second, int32_t kind)
{
    if (AMG_SetArrayCount(&gAMG.twins, gAMG.twinCount + 1) != 0)
        return kAMG_Failed;
    AMG_Twins()[gAMG.twinCount++] = {first, second, 0, 0, kind};
    return kAMG_Ok;
}

void ShiftTwins(int32_t b, int32_t by)
{
    AMG_TwinPair* twins = AMG_Twins();
    for (int32_t i = 0; i < gAMG.twinCount; ++i) {
        if (twins[i].first >= b)
            twins[i].first += by;
        if (twins[i].second >= b)
            twins[i].second += by;
    }
}

// Opens room for `inserted` vertices after chain[b] and answers the first of them.
AMG_Vertex* OpenChain(int32_t b, int32_t inserted)
{
    int32_t count = gAMG.chainCount;
    if (AMG_SetArrayCount(&gAMG.chain, count + inserted) != 0)
        return nullptr;
    AMG_Vertex* chain = AMG_Chain();
    std::memmove(chain + b + 1 + inserted, chain + b + 1, sizeof(AMG_Vertex) * static_cast<size_t>(count - b - 1));
    gAMG.chainCount = count + inserted;
    return chain + b + 1;
}

int32_t SpliceClosed(const AMG_Bridge& bridge)
{
    int32_t c = bridge.contour, b = bridge.position, v = bridge.vertex, n = AMG_VertexCount(c);
    AMG_Vertex* at = OpenChain(b, n + 1);
    if (at == nullptr)
        return kAMG_Failed;
    const AMG_Vertex* C = AMG_ContourVertices(c);
    for (int32_t k = v; k <= n - 2; ++k)
        *at++ = C[k];
    for (int32_t k = 0; k <= v; ++k)
        *at++ = C[k];
    *at = AMG_Chain()[b];
    ShiftTwins(b, n + 1);
    return AddTwin(b + n, b, kAMG_BridgePair);
}

bool TurnsAwayFromBridge(int32_t c, int32_t v, int32_t b)
{
    const AMG_Vertex* C = AMG_ContourVertices(c);
    const AMG_Vertex& here = AMG_Chain()[b];
    double s = AMG_Degrees(AMG_SegmentAngle(C[v].x, C[v].y, C[v + 1].x, C[v + 1].y));
    double e = AMG_Degrees(AMG_SegmentAngle(C[v].x, C[v].y, C[v - 1].x, C[v - 1].y));
    double t = AMG_Degrees(AMG_SegmentAngle(C[v].x, C[v].y, here.x, here.y));
    return s <= e ? (s < t && t < e) : (t > s || t < e);
}

// An inner line whose end lies on the chain vertex its bridge starts from: the line hangs from
// that vertex as a slit of its own, without the bridge's edges of no length there and back,
// which would leave the front two copies of one point joined by nothing.
int32_t SpliceTouchingOpen(AMG_Bridge bridge)
{
    int32_t c = bridge.contour, b = bridge.position, n = AMG_VertexCount(c);
    if (bridge.vertex != 0)
        AMG_ReverseContour(c);
    ShiftTwins(b, 2 * n - 2);
    AMG_Vertex* at = OpenChain(b, 2 * n - 2);
    if (at == nullptr)
        return kAMG_Failed;
    const AMG_Vertex* C = AMG_ContourVertices(c);
    for (int32_t k = 1; k <= n - 1; ++k)
        *at++ = C[k];
    for (int32_t k = n - 2; k >= 0; --k)
        *at++ = C[k];
    for (int32_t j = 0; j <= n - 2; ++j)
        if (AddTwin(b + 2 * n - j - 3, b + j, j == n - 2 ? kAMG_TipEdgePair : kAMG_InnerEdgePair) != kAMG_Ok)
            return kAMG_Failed;
    return kAMG_Ok;
}

int32_t SpliceOpen(AMG_Bridge bridge)
{
    int32_t c = bridge.contour, b = bridge.position, n = AMG_VertexCount(c);
    {
        const AMG_Vertex& end = AMG_ContourVertices(c)[bridge.vertex];
        const AMG_Vertex& from = AMG_Chain()[b];
        if (n >= 2 && (bridge.vertex == 0 || bridge.vertex == n - 1) && end.x == from.x && end.y == from.y)
            return SpliceTouchingOpen(bridge);
    }
    ShiftTwins(b, 2 * n);
    int32_t v = bridge.vertex;
    if (0 < v && v < n - 1 && TurnsAwayFromBridge(c, v, b)) {
        AMG_ReverseContour(c);
        v = n - 1 - v;
    }
    AMG_Vertex* at = OpenChain(b, 2 * n);
    if (at == nullptr)
        return kAMG_Failed;
    const AMG_Vertex* C = AMG_ContourVertices(c);
    for (int32_t k = v; k <= n - 1; ++k)
        *at++ = C[k];
    for (int32_t k = n - 2; k >= 0; --k)
        *at++ = C[k];
    for (int32_t k = 1; k <= v; ++k)
        *at++ = C[k];
    *at = AMG_Chain()[b];
    if (AddTwin(b + 2 * n - 1, b, kAMG_BridgePair) != kAMG_Ok)
        return kAMG_Failed;
    for (int32_t j = v; j <= n - 2; ++j)
        if (AddTwin(b + 2 * n - v - j - 2, b + 1 + j - v, j == n - 2 ? kAMG_TipEdgePair : kAMG_InnerEdgePair) !=
            kAMG_Ok)
            return kAMG_Failed;
    for (int32_t j = v; j >= 1; --j)
        if (AddTwin(b + 2 * n - v + j - 2, b + 2 * n - v - j - 1, j == 1 ? kAMG_TipEdgePair : kAMG_InnerEdgePair) !=
            kAMG_Ok)
            return kAMG_Failed;
    return kAMG_Ok;
}

int32_t StartChain()
{
    int32_t sum = 0;
    for (int32_t c = 0; c < gAMG.contourCount; ++c)
        sum += AMG_VertexCount(c);
    if (AMG_SetArrayCount(&gAMG.chain, 2 * sum) != 0 || AMG_SetArrayCount(&gAMG.runStarts, 2 * sum) != 0)
        return kAMG_Failed;
    int32_t n = AMG_VertexCount(0);
    const AMG_Vertex* outline = AMG_ContourVertices(0);
    AMG_Vertex* chain = AMG_Chain();
    for (int32_t i = 0; i < n; ++i)
        chain[i] = outline[i];
    gAMG.chainCount = n;
    gAMG.chain.count = n;
    return kAMG_Ok;
}
} // namespace

namespace {
// Whether some inner line crosses the outline or an island, or runs outside the domain: no
// front could mesh around it. Touching at a vertex is allowed.
bool InnerLineCrossesBoundary()
{
    std::vector<AMG_SegmentGrid::Segment> closed;
    bool anyLine = false;
    for (int32_t c = 0; c < gAMG.contourCount; ++c) {
        if (!AMG_TakesPart(c))
            continue;
        if (!AMG_IsClosedContour(c)) {
            anyLine = true;
            continue;
        }
        const AMG_Vertex* v = AMG_ContourVertices(c);
        for (int32_t k = 0; k + 1 < AMG_VertexCount(c); ++k)
            closed.push_back({v[k].x, v[k].y, v[k + 1].x, v[k + 1].y, c, k});
    }
    if (!anyLine || closed.empty())
        return false;
    AMG_SegmentGrid grid;
    grid.Build(closed);
    auto side = [](double ax, double ay, double bx, double by, double cx, double cy) {
        const double t = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
        return t > 0 ? 1 : t < 0 ? -1 : 0;
    };
    for (int32_t c = 0; c < gAMG.contourCount; ++c) {
        if (!AMG_TakesPart(c) || AMG_IsClosedContour(c))
            continue;
        const AMG_Vertex* v = AMG_ContourVertices(c);
        for (int32_t k = 0; k + 1 < AMG_VertexCount(c); ++k) {
            const AMG_Vertex &a = v[k], &b = v[k + 1];
            int32_t i0 = 0, j0 = 0, i1 = 0, j1 = 0;
            grid.CellOf(std::min(a.x, b.x), std::min(a.y, b.y), &i0, &j0);
            grid.CellOf(std::max(a.x, b.x), std::max(a.y, b.y), &i1, &j1);
            bool crosses = false;
            grid.VisitRing(i0, j0, i1, j1, 0, [&](int32_t e) {
                const AMG_SegmentGrid::Segment& g = grid.Segments()[e];
                crosses = crosses || (side(a.x, a.y, b.x, b.y, g.x1, g.y1) * side(a.x, a.y, b.x, b.y, g.x2, g.y2) < 0 &&
                                      side(g.x1, g.y1, g.x2, g.y2, a.x, a.y) * side(g.x1, g.y1, g.x2, g.y2, b.x, b.y) < 0);
            });
            if (crosses)
                return true;
            // No crossing: the segment lies on one side of every closed contour, and its middle
            // tells which (inside the domain when a ray from it crosses their edges an odd number
            // of times).
            const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
            int32_t mi = 0, mj = 0, end = 0, dummy = 0;
            grid.CellOf(mx, my, &mi, &mj);
            grid.CellOf(1e300, my, &end, &dummy);
            int32_t crossings = 0;
            std::set<int32_t> seen;
            grid.VisitRing(mi, mj, end, mj, 0, [&](int32_t e) {
                const AMG_SegmentGrid::Segment& g = grid.Segments()[e];
                if ((g.y1 > my) != (g.y2 > my) && seen.insert(e).second &&
                    g.x1 + (my - g.y1) * (g.x2 - g.x1) / (g.y2 - g.y1) > mx)
                    ++crossings;
            });
            if (crossings % 2 == 0)
                return true;
        }
    }
    return false;
}
} // namespace

int32_t AMG_BuildBoundary()
{
    if (InnerLineCrossesBoundary())
        return kAMG_BadGeometry;
    int32_t* connected = AMG_Elements<int32_t>(gAMG.connected);
    int32_t joins = 0;
    for (int32_t c = 0; c < gAMG.contourCount; ++c) {
        // A contour with fewer than two vertices takes no part and needs no bridge.
        connected[c] = AMG_TakesPart(c) ? 0 : 1;
        if (c > 0 && connected[c] == 0)
            ++joins;
    }
    // The chain starts as the outline: its edges are chain edges, and as an unconnected
    // contour they would touch every bridge at its start.
    connected[0] = 1;
    if (StartChain() != kAMG_Ok)
        return kAMG_Failed;
    for (int32_t i = 0; i < joins; ++i) {
        AMG_Bridge bridge = AMG_FindBridge();
        if (bridge.contour < 0)
            return kAMG_BadGeometry;
        connected[bridge.contour] = 1;
        int32_t result = bridge.open ? SpliceOpen(bridge) : SpliceClosed(bridge);
        if (result != kAMG_Ok)
            return result;
    }
    return kAMG_Ok;
}

int32_t AMG_CopyInteriorPoints()
{
    const AMG_Input* input = AMG_GetInput();
    if (!input->hasInteriorList || input->interiorSizes.size() != input->interiorPoints.size())
        return kAMG_Failed;
    int32_t count = static_cast<int32_t>(input->interiorPoints.size());
    if (*AMG_NewArrayExact(&gAMG.interior, count * static_cast<int32_t>(sizeof(AMG_InteriorPoint))) == nullptr)
        return kAMG_Failed;
    AMG_InteriorPoint* points = AMG_Elements<AMG_InteriorPoint>(gAMG.interior);
    // Wells at one place are one well with the smallest own size: two nodes there would make an
    // element without area.
    std::map<std::pair<double, double>, int32_t> places;
    const ContourTouch touch(*input);
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (touch.Touches(input->interiorPoints[i]))
            continue;
        double size = input->interiorSizes[i];
        // A size that is not a positive finite number is no own size.
        size = std::isfinite(size) && size > 0 ? size : 0.0;
        const AMG_InputPoint& p = input->interiorPoints[i];
        auto [at, added] = places.insert({{p.x, p.y}, kept});
        if (!added) {
            double& own = points[at->second].value;
            if (size > 0 && (own == 0 || size < own))
                own = size;
            continue;
        }
        points[kept++] = {p.x, p.y, size};
    }
    gAMG.interiorCount = kept;
    return kAMG_Ok;
}
