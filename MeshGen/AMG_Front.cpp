#include "AMG_Front.h"

#include "AMG_FrontIndex.h"
#include "AMG_Geometry.h"
#include "AMG_Input.h"
#include "AMG_SizeRaster.h"
#include "AMG_Subdivision.h"
#include "AMG_WellGrid.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <queue>
#include <utility>
#include <vector>

namespace {
// The fast mode's candidates of step 2, smallest angle and then lowest slot first: every slot
// whose angle, activity or place changed during the loop is offered again, and an entry counts
// only while its slot is live, active and at that angle, so the top is the literal scan's choice.
using SlotKey = std::pair<int32_t, int32_t>;
std::priority_queue<SlotKey, std::vector<SlotKey>, std::greater<SlotKey>> gCandidates;
bool gQueueing = false;

void Offer(int32_t k)
{
    if (gQueueing && k < gAMG.frontSlotCount)
        gCandidates.push({AMG_FrontAngles()[k], k});
}

void OfferLiveSlots()
{
    for (int32_t k = 0; k < gAMG.frontSlotCount; ++k)
        if (AMG_FrontSlots()[k] != -1 && AMG_FrontActive()[k] != 0)
            Offer(k);
}

bool Qualifies(const SlotKey& entry)
{
    const int32_t k = entry.second;
    return k < gAMG.frontSlotCount && AMG_FrontSlots()[k] != -1 && AMG_FrontActive()[k] != 0 &&
           AMG_FrontAngles()[k] == entry.first && entry.first < 360;
}

// Slot k takes a new point, or -1 when it leaves the front; the fast mode's index follows.
void SetSlot(int32_t k, int32_t point)
{
    const bool wasLive = AMG_FrontSlots()[k] != -1;
    AMG_FrontSlots()[k] = point;
    if (!gAMG_FrontIndex.IsOn())
        return;
    if (point == -1)
        gAMG_FrontIndex.Removed(k);
    else if (wasLive)
        gAMG_FrontIndex.PointChanged(k);
    else
        gAMG_FrontIndex.Inserted(k);
}

const AMG_Point& PointOf(int32_t slot)
{
    return AMG_Points()[AMG_FrontSlots()[slot]];
}

int32_t ScratchSlot()
{
    return gAMG.frontSlotCount;
}

void PutInScratch(double x, double y)
{
    AMG_Points()[gAMG.pointCount] = {x, y, 0};
    AMG_FrontSlots()[ScratchSlot()] = gAMG.pointCount;
}

// Whether the triangle on the points a, b, c turns as the front's triangles do, with area: a
// new point on the wrong side of a front edge would fold its triangle over meshed ground.
bool TurnsRight(const AMG_Point& a, const AMG_Point& b, const AMG_Point& c)
{
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y) > 0;
}

// The least doubled area a triangle with corners of these magnitudes and this longest edge
// (squared) must have to keep its turn in the input's coordinates: each input coordinate is
// rounded to within DBL_EPSILON of its magnitude, which moves the doubled area by at most about
// four times that rounding across the longest edge.
double AreaSlack(double largestCoordinate, double longest2)
{
    const double magnitude = std::max(std::abs(gAMG.originX), std::abs(gAMG.originY)) + largestCoordinate;
    return 1e-9 * longest2 + 4 * DBL_EPSILON * magnitude * std::sqrt(longest2);
}

// Whether the triangle turns as the front's triangles do with an area that survives that
// rounding: a sliver along a straight run of the front would be an element without area.
bool HasArea(const AMG_Point& a, const AMG_Point& b, const AMG_Point& c)
{
    const double twice = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    const double longest2 = std::max({AMG_Square(b.x - a.x) + AMG_Square(b.y - a.y),
                                      AMG_Square(c.x - a.x) + AMG_Square(c.y - a.y),
                                      AMG_Square(c.x - b.x) + AMG_Square(c.y - b.y)});
    const double largest =
        std::max({std::abs(a.x), std::abs(a.y), std::abs(b.x), std::abs(b.y), std::abs(c.x), std::abs(c.y)});
    return twice > AreaSlack(largest, longest2);
}

AMG_InteriorPoint* Interior()
{
    return AMG_Elements<AMG_InteriorPoint>(gAMG.interior);
}

void Deactivate(int32_t i)
{
    AMG_FrontActive()[i] = 0;
}

void RecomputeAngle(int32_t i)
{
    AMG_FrontAngles()[i] = AMG_FrontAngle(i);
    AMG_FrontActive()[i] = 1;
    Offer(i);
}

int32_t AddTrianglePoints(int32_t a, int32_t b, int32_t c)
{
    if (AMG_SetArrayCount(&gAMG.triangles, gAMG.triangleCount + 1) != 0)
        return kAMG_Failed;
    AMG_Elements<AMG_Triangle>(gAMG.triangles)[gAMG.triangleCount++] = {{a, b, c}};
    const AMG_Point *points = AMG_Points(), &pa = points[a], &pb = points[b], &pc = points[c];
    gAMG.frontArea += std::abs((pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y)) / 2;
    return kAMG_Ok;
}

// Joins the scratch point to the point list and answers its number.
int32_t TakeScratchPoint()
{
    return gAMG.pointCount++;
}

bool InRun(int32_t point, int32_t edge)
{
    const int32_t* runs = AMG_RunStarts();
    return runs[edge] <= point && point <= runs[edge + 1];
}

bool SameCoordinates(int32_t p, int32_t q)
{
    const AMG_Point* points = AMG_Points();
    return points[p].x == points[q].x && points[p].y == points[q].y;
}

bool IsInteriorWithoutNode(int32_t w)
{
    return Interior()[w].value == 0.0;
}

bool VisibleFromAll(const int32_t* from, int32_t fromCount);
int32_t AddTriangleAroundWells(int32_t a, int32_t b, int32_t c);

bool NearCandidate(const AMG_InteriorPoint& well, double qx, double qy, double size)
{
    return std::sqrt(AMG_Square(well.x - qx) + AMG_Square(well.y - qy)) < 0.75 * size;
}

// Step 7 from the grid: the last qualifying well is the first that passes from the top down.
int32_t SnapToNearWell(double qx, double qy, double size, const int32_t* from, int32_t fromCount)
{
    // A little wider than the distance test, which decides.
    const double r = 0.75 * size * (1 + 1e-9) + 1e-300;
    const std::vector<int32_t>& near = gAMG_WellGrid.InBox(qx - r, qy - r, qx + r, qy + r);
    for (auto w = near.rbegin(); w != near.rend(); ++w) {
        const AMG_InteriorPoint& well = Interior()[*w];
        if (!NearCandidate(well, qx, qy, size))
            continue;
        PutInScratch(well.x, well.y);
        if (VisibleFromAll(from, fromCount))
            return *w;
    }
    return -1;
}

// Step 7 of the advance: the last well near Q whose chords from the given slots are all visible.
int32_t SnapToWell(double qx, double qy, double size, const int32_t* from, int32_t fromCount)
{
    if (gAMG_WellGrid.IsOn())
        return SnapToNearWell(qx, qy, size, from, fromCount);
    int32_t chosen = -1;
    for (int32_t w = 0; w < gAMG.interiorCount; ++w) {
        if (!IsInteriorWithoutNode(w))
            continue;
        const AMG_InteriorPoint& well = Interior()[w];
        PutInScratch(well.x, well.y);
        if (!NearCandidate(well, qx, qy, size))
            continue;
        bool visible = true;
        for (int32_t k = 0; k < fromCount && visible; ++k)
            visible = AMG_IsChordVisible(from[k], ScratchSlot());
        if (visible)
            chosen = w;
    }
    return chosen;
}

bool InTriangle(const AMG_InteriorPoint& w, const AMG_Point& a, const AMG_Point& b, double qx, double qy)
{
    return AMG_PointInTriangle(w.x, w.y, a.x, a.y, b.x, b.y, qx, qy);
}

bool VisibleFromAll(const int32_t* from, int32_t fromCount)
{
    for (int32_t k = 0; k < fromCount; ++k)
        if (!AMG_IsChordVisible(from[k], ScratchSlot()))
            return false;
    return true;
}

// Step 8 from the grid: the wells in the triangles' box in ascending order, asking again from the
// next number whenever Q moves to a covered one.
template <typename Covers>
int32_t NextCoveredWells(int32_t chosen, const AMG_Point& pp, const AMG_Point& pi, int32_t n, double* qx, double* qy,
                         Covers covers)
{
    for (int32_t from = 0;;) {
        double x0 = std::min({pp.x, pi.x, *qx}), x1 = std::max({pp.x, pi.x, *qx});
        double y0 = std::min({pp.y, pi.y, *qy}), y1 = std::max({pp.y, pi.y, *qy});
        if (n >= 0) {
            const AMG_Point& pn = PointOf(n);
            x0 = std::min(x0, pn.x), x1 = std::max(x1, pn.x), y0 = std::min(y0, pn.y), y1 = std::max(y1, pn.y);
        }
        int32_t covered = -1;
        for (int32_t w : gAMG_WellGrid.InBox(x0, y0, x1, y1, from))
            if (covers(Interior()[w])) {
                covered = w;
                break;
            }
        if (covered < 0)
            return chosen;
        chosen = covered;
        *qx = Interior()[covered].x;
        *qy = Interior()[covered].y;
        from = covered + 1;
    }
}

// The well a new point at Q takes: a near one first, then the last one the new triangles cover.
int32_t ChooseWell(int32_t i, int32_t p, int32_t n, double size, double* qx, double* qy, const int32_t* from,
                   int32_t fromCount)
{
    PutInScratch(*qx, *qy);
    int32_t chosen = SnapToWell(*qx, *qy, size, from, fromCount);
    if (chosen >= 0) {
        *qx = Interior()[chosen].x;
        *qy = Interior()[chosen].y;
    }
    AMG_Point pp = PointOf(p), pi = PointOf(i);
    auto covers = [&](const AMG_InteriorPoint& well) {
        return InTriangle(well, pp, pi, *qx, *qy) || (n >= 0 && InTriangle(well, pi, PointOf(n), *qx, *qy));
    };
    if (gAMG_WellGrid.IsOn()) {
        chosen = NextCoveredWells(chosen, pp, pi, n, qx, qy, covers);
    } else {
        for (int32_t w = 0; w < gAMG.interiorCount; ++w) {
            if (!IsInteriorWithoutNode(w))
                continue;
            const AMG_InteriorPoint& well = Interior()[w];
            if (covers(well)) {
                chosen = w;
                *qx = well.x;
                *qy = well.y;
            }
        }
    }
    PutInScratch(*qx, *qy);
    return chosen;
}

// Whether the well lies in the closed triangle a, b, c (counter-clockwise), within a hair of its
// edges, without being one of its corners: a well there would end inside an element or on an
// inner edge instead of at a node.
bool CoversWell(const AMG_InteriorPoint& w, const AMG_Point& a, const AMG_Point& b, const AMG_Point& c)
{
    for (const AMG_Point* corner : {&a, &b, &c})
        if (corner->x == w.x && corner->y == w.y)
            return false;
    auto outside = [&](const AMG_Point& u, const AMG_Point& v) {
        const double length = std::hypot(v.x - u.x, v.y - u.y);
        return (v.x - u.x) * (w.y - u.y) - (w.x - u.x) * (v.y - u.y) < -1e-10 * length * length;
    };
    return !outside(a, b) && !outside(b, c) && !outside(c, a);
}

// The lowest-numbered well without node that the triangles cover, the same in both modes.
int32_t FirstWellCoveredBy(std::initializer_list<std::array<AMG_Point, 3>> triangles)
{
    auto covered = [&](const AMG_InteriorPoint& well) {
        for (const std::array<AMG_Point, 3>& t : triangles)
            if (CoversWell(well, t[0], t[1], t[2]))
                return true;
        return false;
    };
    if (gAMG_WellGrid.IsOn()) {
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const std::array<AMG_Point, 3>& t : triangles)
            for (const AMG_Point& c : t)
                x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        const double margin = 1e-9 * std::max(x1 - x0, y1 - y0);
        for (int32_t w : gAMG_WellGrid.InBox(x0 - margin, y0 - margin, x1 + margin, y1 + margin))
            if (covered(Interior()[w]))
                return w;
        return -1;
    }
    for (int32_t w = 0; w < gAMG.interiorCount; ++w)
        if (IsInteriorWithoutNode(w) && covered(Interior()[w]))
            return w;
    return -1;
}

// The lowest-numbered well without node that the new triangles (q, i, p) and, when n is given,
// (q, n, i) cover.
int32_t FirstCoveredWell(int32_t i, int32_t p, int32_t n, double qx, double qy)
{
    const AMG_Point q = {qx, qy, 0}, pi = PointOf(i), pp = PointOf(p);
    if (n < 0)
        return FirstWellCoveredBy({{q, pi, pp}});
    return FirstWellCoveredBy({{q, pi, pp}, {q, PointOf(n), pi}});
}

// One sweep over the wells leaves those before the one Q moved to inside the new triangles,
// and they would end inside an element: Q takes them in turn, and when some well is still
// covered after a few moves the step is not taken (false).
bool TakeCoveredWells(int32_t i, int32_t p, int32_t n, int32_t* chosen, double* qx, double* qy)
{
    for (int32_t move = 0; move <= 8; ++move) {
        const int32_t w = FirstCoveredWell(i, p, n, *qx, *qy);
        if (w < 0) {
            PutInScratch(*qx, *qy);
            return true;
        }
        if (move == 8)
            break;
        *chosen = w;
        *qx = Interior()[w].x;
        *qy = Interior()[w].y;
    }
    PutInScratch(*qx, *qy);
    return false;
}

// The counter-clockwise triangle on points a, b, c with every well without node inside it as a
// node: each well splits the triangle that holds it into three.
int32_t AddTriangleAroundWells(int32_t a, int32_t b, int32_t c)
{
    std::vector<AMG_Triangle> fan = {{{a, b, c}}};
    auto corner = [&](const AMG_Triangle& t, int32_t k) { return AMG_Points()[t.points[k]]; };
    for (size_t t = 0; t < fan.size();) {
        const int32_t w = FirstWellCoveredBy({{corner(fan[t], 0), corner(fan[t], 1), corner(fan[t], 2)}});
        if (w < 0) {
            ++t;
            continue;
        }
        if (AMG_SetArrayCount(&gAMG.points, gAMG.pointCount + 1) != 0)
            return kAMG_Failed;
        PutInScratch(Interior()[w].x, Interior()[w].y);
        const int32_t created = TakeScratchPoint();
        Interior()[w].value = created;
        const AMG_Triangle whole = fan[t];
        fan[t] = {{whole.points[0], whole.points[1], created}};
        fan.push_back({{whole.points[1], whole.points[2], created}});
        fan.push_back({{whole.points[2], whole.points[0], created}});
    }
    for (const AMG_Triangle& t : fan)
        if (AddTrianglePoints(t.points[0], t.points[1], t.points[2]) != kAMG_Ok)
            return kAMG_Failed;
    return kAMG_Ok;
}

// Whether a live front point other than its corners lies in the counter-clockwise triangle a,
// b, c or on its edges: the triangle would cover front that is still to be meshed (visible
// chords do not rule that out where a slit's copies let the front touch itself, nor along a
// straight run, where a chord on the run crosses none of its edges).
bool CoversFront(const AMG_Point& a, const AMG_Point& b, const AMG_Point& c)
{
    // Within the rounding of an edge counts as on it: the sliver left between them could not
    // be meshed.
    auto within = [](const AMG_Point& u, const AMG_Point& v, const AMG_Point& q) {
        const double length2 = AMG_Square(v.x - u.x) + AMG_Square(v.y - u.y);
        const double largest = std::max({std::abs(u.x), std::abs(u.y), std::abs(v.x), std::abs(v.y)});
        return (v.x - u.x) * (q.y - u.y) - (q.x - u.x) * (v.y - u.y) >= -AreaSlack(largest, length2);
    };
    auto inside = [&](int32_t slot) {
        const AMG_Point& q = PointOf(slot);
        if ((q.x == a.x && q.y == a.y) || (q.x == b.x && q.y == b.y) || (q.x == c.x && q.y == c.y))
            return false;
        return within(a, b, q) && within(b, c, q) && within(c, a, q);
    };
    if (gAMG_FrontIndex.IsOn())
        return gAMG_FrontIndex.AnyEdgeNear(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                                           std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}), inside);
    for (int32_t k = 0; k < gAMG.frontSlotCount; ++k)
        if (AMG_FrontSlots()[k] != -1 && inside(k))
            return true;
    return false;
}

// Whether the way from slot a's point toward (x, y) leaves it into the unmeshed side, between
// its front edges (the front turns clockwise around what is left to mesh). Copies of a slit's
// point share a place, so a chord from one copy can be clear of every front edge it does not
// touch and still run into the side another copy has meshed.
bool InSector(int32_t a, double x, double y)
{
    const AMG_Point& o = PointOf(a);
    const AMG_Point& pa = PointOf(AMG_NextFrontIndex(a, -1));
    const AMG_Point& na = PointOf(AMG_NextFrontIndex(a, 1));
    const double px = pa.x - o.x, py = pa.y - o.y, nx = na.x - o.x, ny = na.y - o.y, dx = x - o.x, dy = y - o.y;
    if ((px == 0 && py == 0) || (nx == 0 && ny == 0) || (dx == 0 && dy == 0))
        return true;
    auto cross = [](double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; };
    const double turn = cross(nx, ny, px, py);
    if (turn < 0)
        return cross(nx, ny, dx, dy) < 0 && cross(dx, dy, px, py) < 0;
    if (turn > 0)
        return !(cross(px, py, dx, dy) <= 0 && cross(dx, dy, nx, ny) <= 0);
    // A straight front: the side the unmeshed ground lies on, or the way round a spike.
    return nx * px + ny * py < 0 ? cross(nx, ny, dx, dy) < 0 : true;
}

// Whether an interior point without node lies in the triangle.
bool AnyWellIn(const AMG_Point& a, const AMG_Point& b, const AMG_Point& c)
{
    auto inside = [&](int32_t w) {
        const AMG_InteriorPoint& well = Interior()[w];
        return AMG_PointInTriangle(well.x, well.y, a.x, a.y, b.x, b.y, c.x, c.y);
    };
    if (gAMG_WellGrid.IsOn()) {
        for (int32_t w : gAMG_WellGrid.InBox(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                                             std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})))
            if (inside(w))
                return true;
        return false;
    }
    for (int32_t w = 0; w < gAMG.interiorCount; ++w)
        if (IsInteriorWithoutNode(w) && inside(w))
            return true;
    return false;
}

double Radians(int32_t degrees)
{
    return degrees * kAMG_Pi / 180;
}

int32_t Direction(int32_t angle, int32_t divisor, int32_t i, int32_t p)
{
    int32_t theta = angle / divisor + AMG_FrontEdgeDegrees(i, p);
    return theta > 359 ? theta - 360 : theta;
}

bool OutsideRaster(double x, double y)
{
    return x < 0 || y < 0 || static_cast<int32_t>(y / gAMG.cellSize) > gAMG.rows ||
           static_cast<int32_t>(x / gAMG.cellSize) > gAMG.columns;
}

// Steps 1 to 6 of the advance: the candidate Q and the size s; done when a wide split ended the step.
int32_t PlaceCandidate(int32_t i, int32_t* p, int32_t* n, double* qx, double* qy, double* size, bool* done)
{
    const AMG_Point P = PointOf(i);
    int32_t angle = AMG_FrontAngles()[i];
    double radians = Radians(Direction(angle, 2, i, *p));
    double cs = std::cos(radians), sn = std::sin(radians);
    double s = AMG_SizeAt(P.x, P.y);
    if (s == 0)
        return kAMG_Failed;
    *qx = P.x + s * cs;
    *qy = P.y + s * sn;
    if (AMG_SetArrayCount(&gAMG.points, gAMG.pointCount + 1) != 0)
        return kAMG_Failed;
    if (OutsideRaster(*qx, *qy)) {
        Deactivate(i);
        *done = true;
        return kAMG_Ok;
    }
    double s2 = AMG_SizeAt(*qx, *qy);
    if (s > s2) {
        s = AMG_SizeAt(P.x + (s - s2) * cs, P.y + (s - s2) * sn);
        *qx = P.x + s * cs;
        *qy = P.y + s * sn;
    }
    double m = (AMG_FrontDistance(i, *p) + AMG_FrontDistance(i, *n)) / 2;
    if (s > 1.5 * m) {
        s = 1.5 * m;
    } else {
        if (s < 0.8 * m)
            s = 0.8 * m;
        if (angle > 150) {
            int32_t split = 0;
            int32_t result = AMG_SplitWideAngle(i, s, &split);
            if (result != kAMG_Ok || split != 0) {
                *done = true;
                return result;
            }
            *p = AMG_NextFrontIndex(i, -1);
            *n = AMG_NextFrontIndex(i, 1);
        }
    }
    *size = s;
    return kAMG_Ok;
}
} // namespace

int32_t AMG_AddTriangle(int32_t slotA, int32_t slotB, int32_t slotC)
{
    const int32_t* slots = AMG_FrontSlots();
    return AddTrianglePoints(slots[slotA], slots[slotB], slots[slotC]);
}

void AMG_UpdateFrontAngles(int32_t slotA, int32_t slotB)
{
    RecomputeAngle(slotA);
    RecomputeAngle(slotB);
}

double AMG_FrontDistance(int32_t slotA, int32_t slotB)
{
    const AMG_Point& a = PointOf(slotA);
    const AMG_Point& b = PointOf(slotB);
    return std::sqrt(AMG_Square(a.x - b.x) + AMG_Square(a.y - b.y));
}

int32_t AMG_CompactFront(int32_t i)
{
    int32_t* slots = AMG_FrontSlots();
    int32_t j = i - 1;
    while (j >= 0 && slots[j] != -1)
        --j;
    if (j < 0)
        return 0;
    int32_t* active = AMG_FrontActive();
    int32_t* angles = AMG_FrontAngles();
    for (int32_t k = j; k + 1 < i; ++k) {
        slots[k] = slots[k + 1];
        active[k] = active[k + 1];
        angles[k] = angles[k + 1];
        Offer(k);
    }
    slots[i - 1] = -1;
    if (gAMG_FrontIndex.IsOn())
        gAMG_FrontIndex.MovedDown(j, i);
    return 1;
}

bool AMG_SegmentsTouchBridge(int32_t a, int32_t b, int32_t c, int32_t d)
{
    const AMG_TwinPair* twins = AMG_Twins();
    const int32_t* runs = AMG_RunStarts();
    for (int32_t k = 0; k < gAMG.twinCount; ++k) {
        int32_t f = twins[k].first, s = twins[k].second;
        bool cdInF = InRun(c, f) || InRun(d, f), abInS = InRun(a, s) || InRun(b, s);
        bool abInF = InRun(a, f) || InRun(b, f), cdInS = InRun(c, s) || InRun(d, s);
        if ((cdInF && abInS) || (abInF && cdInS))
            return true;
        if (twins[k].kind != kAMG_BridgePair)
            continue;
        auto isEnd = [&](int32_t q) { return q == runs[s + 1] || q == runs[f]; };
        for (int32_t q : {a, b})
            if (isEnd(q) && (SameCoordinates(c, q) || SameCoordinates(d, q)))
                return true;
        for (int32_t q : {c, d})
            if (isEnd(q) && (SameCoordinates(q, a) || SameCoordinates(q, b)))
                return true;
    }
    return false;
}

namespace {
// Whether segments ab and cd share a point, by the sides their ends lie on: as the slope test,
// touching counts and collinear segments never cross, but an edge a hair off vertical (a
// finely divided boundary run) cannot make the slopes' rounding report a crossing far away.
bool SegmentsMeet(const AMG_Point& a, const AMG_Point& b, const AMG_Point& c, const AMG_Point& d)
{
    if (std::max(c.x, d.x) < std::min(a.x, b.x) || std::min(c.x, d.x) > std::max(a.x, b.x) ||
        std::max(c.y, d.y) < std::min(a.y, b.y) || std::min(c.y, d.y) > std::max(a.y, b.y))
        return false;
    auto side = [](const AMG_Point& u, const AMG_Point& v, const AMG_Point& w) {
        const double t = (v.x - u.x) * (w.y - u.y) - (w.x - u.x) * (v.y - u.y);
        return t > 0 ? 1 : t < 0 ? -1 : 0;
    };
    const int32_t c1 = side(a, b, c), d1 = side(a, b, d);
    if (c1 == 0 && d1 == 0)
        return false;
    return c1 * d1 <= 0 && side(c, d, a) * side(c, d, b) <= 0;
}

// Whether front edge cd blocks the chord ab.
bool Blocks(int32_t a, int32_t b, int32_t c, int32_t d)
{
    if (c == a || c == b || d == a || d == b)
        return false;
    const AMG_Point& pa = AMG_Points()[a];
    const AMG_Point& pb = AMG_Points()[b];
    const AMG_Point& pc = AMG_Points()[c];
    const AMG_Point& pd = AMG_Points()[d];
    return SegmentsMeet(pa, pb, pc, pd) && !AMG_SegmentsTouchBridge(a, b, c, d);
}
} // namespace

bool AMG_IsChordVisible(int32_t slotA, int32_t slotB)
{
    const int32_t* slots = AMG_FrontSlots();
    int32_t a = slots[slotA], b = slots[slotB];
    const AMG_Point& pa = AMG_Points()[a];
    const AMG_Point& pb = AMG_Points()[b];
    if (gAMG_FrontIndex.IsOn())
        return !gAMG_FrontIndex.AnyEdgeNear(
            pa.x, pa.y, pb.x, pb.y, [&](int32_t k) { return Blocks(a, b, slots[k], slots[gAMG_FrontIndex.Next(k)]); });
    int32_t start = AMG_NextFrontIndex(gAMG.frontSlotCount - 1, 1);
    int32_t k = start;
    do {
        int32_t next = AMG_NextFrontIndex(k, 1);
        if (Blocks(a, b, slots[k], slots[next]))
            return false;
        k = next;
    } while (k != start);
    return true;
}

namespace {
// The first two chain edges whose runs hold the point. The run starts never decrease, so the
// edges holding it are consecutive: the fast mode finds the first by bisection.
int32_t EdgesHolding(int32_t point, int32_t edges[2])
{
    const bool fast = AMG_GetMode() == AMG_Mode::kFast;
    int32_t found = 0, k = 0;
    if (fast) {
        const int32_t* runs = AMG_RunStarts();
        k = static_cast<int32_t>(std::lower_bound(runs + 1, runs + gAMG.chainCount, point) - (runs + 1));
    }
    for (; k + 1 < gAMG.chainCount && found < 2; ++k) {
        if (InRun(point, k))
            edges[found++] = k;
        else if (fast)
            break;
    }
    return found;
}
} // namespace

bool AMG_OnSameBoundaryRun(int32_t p, int32_t q)
{
    int32_t edgesP[2], edgesQ[2];
    const int32_t np = EdgesHolding(p, edgesP), nq = EdgesHolding(q, edgesQ);
    for (int32_t u = 0; u < np; ++u)
        for (int32_t v = 0; v < nq; ++v) {
            int32_t gap = std::abs(edgesP[u] - edgesQ[v]);
            if (gap < 2 || gap == gAMG.chainCount - 2)
                return true;
        }
    return false;
}

int32_t AMG_SplitChord(int32_t previous, int32_t i, int32_t next)
{
    if (AMG_SetArrayCount(&gAMG.points, gAMG.pointCount + 1) != 0)
        return kAMG_Failed;
    const AMG_Point& p = PointOf(previous);
    const AMG_Point& n = PointOf(next);
    const double mx = (p.x + n.x) / 2, my = (p.y + n.y) / 2;
    // A split that puts i's point back where it is (i already lies in the middle of a narrow
    // neck's chord) would leave the front as it was for ever: i advances across the neck instead.
    if (PointOf(i).x == mx && PointOf(i).y == my)
        return AMG_AdvanceFrontNode(i);
    PutInScratch(mx, my);
    const AMG_Point& m = AMG_Points()[gAMG.pointCount];
    if (!HasArea(m, PointOf(i), PointOf(previous)) || !HasArea(m, PointOf(next), PointOf(i)) ||
        CoversFront(m, PointOf(i), PointOf(previous)) || CoversFront(m, PointOf(next), PointOf(i)) ||
        !InSector(previous, mx, my) || !InSector(next, mx, my)) {
        Deactivate(i);
        return kAMG_Ok;
    }
    int32_t created = TakeScratchPoint();
    const int32_t* slots = AMG_FrontSlots();
    if (AddTrianglePoints(created, slots[i], slots[previous]) != kAMG_Ok ||
        AddTrianglePoints(created, slots[next], slots[i]) != kAMG_Ok)
        return kAMG_Failed;
    SetSlot(i, created);
    AMG_UpdateFrontAngles(previous, next);
    RecomputeAngle(i);
    return kAMG_Ok;
}

int32_t AMG_CloseFrontAngle(int32_t i)
{
    int32_t p = AMG_NextFrontIndex(i, -1);
    int32_t n = AMG_NextFrontIndex(i, 1);
    int32_t nn = AMG_NextFrontIndex(n, 1);
    int32_t pp = AMG_NextFrontIndex(p, -1);
    const int32_t* slots = AMG_FrontSlots();
    bool split = false;
    if (slots[p] < gAMG.frontSlotCount && slots[n] < gAMG.frontSlotCount &&
        !AMG_OnSameBoundaryRun(slots[p], slots[n])) {
        if (!gAMG.secondPass)
            return AMG_AdvanceFrontNode(i);
        split = true;
    }
    if (!AMG_IsChordVisible(p, n) || !AMG_IsOutsideTriangle(p, i, n, nn) || !AMG_IsOutsideTriangle(p, i, n, pp)) {
        Deactivate(i);
        return kAMG_Ok;
    }
    if (AnyWellIn(PointOf(p), PointOf(i), PointOf(n))) {
        const int32_t before = slots[i];
        const int32_t result = AMG_AdvanceFrontNode(i);
        if (result != kAMG_Ok || !gAMG.secondPass || AMG_FrontSlots()[i] != before || AMG_FrontActive()[i] != 0)
            return result;
        // The last pockets of the front: when no advance finds room, the triangle closes with
        // the wells inside it as its nodes.
        if (!HasArea(PointOf(n), PointOf(i), PointOf(p)) || CoversFront(PointOf(n), PointOf(i), PointOf(p)) ||
            !InSector(p, PointOf(n).x, PointOf(n).y) || !InSector(n, PointOf(p).x, PointOf(p).y))
            return kAMG_Ok;
        if (AddTriangleAroundWells(slots[n], slots[i], slots[p]) != kAMG_Ok)
            return kAMG_Failed;
        SetSlot(i, -1);
        --gAMG.liveFrontCount;
        AMG_UpdateFrontAngles(p, n);
        return AMG_Progress(gAMG.triangleCount) ? kAMG_Stopped : kAMG_Ok;
    }
    if (split)
        return AMG_SplitChord(p, i, n);
    // A node on a straight run of the front closes to a sliver: it advances instead.
    if (TurnsRight(PointOf(n), PointOf(i), PointOf(p)) && !HasArea(PointOf(n), PointOf(i), PointOf(p)))
        return AMG_AdvanceFrontNode(i);
    if (!HasArea(PointOf(n), PointOf(i), PointOf(p)) || CoversFront(PointOf(n), PointOf(i), PointOf(p)) ||
        !InSector(p, PointOf(n).x, PointOf(n).y) || !InSector(n, PointOf(p).x, PointOf(p).y)) {
        Deactivate(i);
        return kAMG_Ok;
    }
    if (AMG_AddTriangle(n, i, p) != kAMG_Ok)
        return kAMG_Failed;
    SetSlot(i, -1);
    --gAMG.liveFrontCount;
    AMG_UpdateFrontAngles(p, n);
    return AMG_Progress(gAMG.triangleCount) ? kAMG_Stopped : kAMG_Ok;
}

namespace {
// Steps 9 and 10 of the advance: slot i moves to Q when the new triangles are sound.
int32_t AdvanceTo(int32_t i, int32_t p, int32_t n, int32_t chosen, double qx, double qy)
{
    const int32_t from[] = {n, p, i};
    const AMG_Point& q = AMG_Points()[gAMG.pointCount];
    if (!TakeCoveredWells(i, p, n, &chosen, &qx, &qy) || !VisibleFromAll(from, 3) ||
        CoversFront(q, PointOf(i), PointOf(p)) || CoversFront(q, PointOf(n), PointOf(i)) || !InSector(p, q.x, q.y) ||
        !InSector(n, q.x, q.y) || !InSector(i, q.x, q.y) || !HasArea(q, PointOf(i), PointOf(p)) ||
        !HasArea(q, PointOf(n), PointOf(i))) {
        Deactivate(i);
        return kAMG_Ok;
    }
    int32_t created = TakeScratchPoint();
    const int32_t* slots = AMG_FrontSlots();
    if (AddTrianglePoints(created, slots[i], slots[p]) != kAMG_Ok ||
        AddTrianglePoints(created, slots[n], slots[i]) != kAMG_Ok)
        return kAMG_Failed;
    if (chosen >= 0)
        Interior()[chosen].value = created;
    SetSlot(i, created);
    AMG_UpdateFrontAngles(p, n);
    RecomputeAngle(i);
    return kAMG_Ok;
}
} // namespace

int32_t AMG_AdvanceFrontNode(int32_t i)
{
    int32_t p = AMG_NextFrontIndex(i, -1);
    int32_t n = AMG_NextFrontIndex(i, 1);
    double qx = 0, qy = 0, size = 0;
    bool done = false;
    int32_t result = PlaceCandidate(i, &p, &n, &qx, &qy, &size, &done);
    if (result != kAMG_Ok || done)
        return result;
    AMG_FrontAngles()[ScratchSlot()] = AMG_FrontAngles()[i];
    const int32_t from[] = {n, p, i};
    int32_t chosen = ChooseWell(i, p, n, size, &qx, &qy, from, 3);
    return AdvanceTo(i, p, n, chosen, qx, qy);
}

int32_t AMG_SplitWideAngle(int32_t i, double size, int32_t* done)
{
    *done = 0;
    if (AMG_CompactFront(i) == 0)
        return kAMG_Ok;
    int32_t p = AMG_NextFrontIndex(i, -1);
    const AMG_Point P = PointOf(i);
    double radians = Radians(Direction(AMG_FrontAngles()[i], 3, i, p));
    double qx = P.x + size * std::cos(radians);
    double qy = P.y + size * std::sin(radians);
    if (AMG_SetArrayCount(&gAMG.points, gAMG.pointCount + 1) != 0)
        return kAMG_Failed;
    const int32_t from[] = {p, i};
    int32_t chosen = ChooseWell(i, p, -1, size, &qx, &qy, from, 2);
    const AMG_Point& q = AMG_Points()[gAMG.pointCount];
    if (!TakeCoveredWells(i, p, -1, &chosen, &qx, &qy) || !VisibleFromAll(from, 2) ||
        CoversFront(q, PointOf(i), PointOf(p)) || !InSector(p, q.x, q.y) || !InSector(i, q.x, q.y) ||
        !HasArea(q, PointOf(i), PointOf(p)))
        return kAMG_Ok;
    int32_t created = TakeScratchPoint();
    if (AddTrianglePoints(created, AMG_FrontSlots()[i], AMG_FrontSlots()[p]) != kAMG_Ok)
        return kAMG_Failed;
    if (chosen >= 0)
        Interior()[chosen].value = created;
    SetSlot(i - 1, created);
    AMG_UpdateFrontAngles(p, i - 1);
    RecomputeAngle(i);
    ++gAMG.liveFrontCount;
    *done = 1;
    return kAMG_Ok;
}

namespace {
// Step 2 from the candidates.
int32_t ChooseQueued(int32_t* angle)
{
    while (!gCandidates.empty() && !Qualifies(gCandidates.top()))
        gCandidates.pop();
    if (gCandidates.empty()) {
        *angle = 360;
        return 0;
    }
    *angle = gCandidates.top().first;
    return gCandidates.top().second;
}

// Step 2: the live active slot with the smallest angle, the lowest on a tie; 360 when none.
int32_t ChooseSlot(int32_t* angle)
{
    if (gQueueing)
        return ChooseQueued(angle);
    int32_t best = 360, chosen = 0;
    for (int32_t k = 0; k < gAMG.frontSlotCount; ++k)
        if (AMG_FrontSlots()[k] != -1 && AMG_FrontActive()[k] != 0 && AMG_FrontAngles()[k] < best) {
            best = AMG_FrontAngles()[k];
            chosen = k;
        }
    *angle = best;
    return chosen;
}

int32_t TreatSlot(int32_t i, int32_t angle)
{
    if (angle < 45)
        return AMG_CloseFrontAngle(i);
    if (angle < 90) {
        if (gAMG.secondPass)
            return AMG_CloseFrontAngle(i);
        double r = AMG_FrontDistance(i, AMG_NextFrontIndex(i, -1)) / AMG_FrontDistance(i, AMG_NextFrontIndex(i, 1));
        return (r < 0.5 || r > 2) ? AMG_AdvanceFrontNode(i) : AMG_CloseFrontAngle(i);
    }
    return gAMG.secondPass ? AMG_CloseFrontAngle(i) : AMG_AdvanceFrontNode(i);
}
} // namespace

namespace {
// A front whose triangles cover more than the domain has crossed itself, and one that makes
// far more triangles than the estimate without closing goes round in circles: neither would
// end with a mesh.
bool Runaway()
{
    const double limit = static_cast<double>(std::max<int64_t>(gAMG.estimatedCount, 0)) * 20 + 10000;
    return (gAMG.domainArea > 0 && gAMG.frontArea > gAMG.domainArea * (1 + 1e-6)) || gAMG.triangleCount > limit ||
           gAMG.frontSlotCount > limit;
}

// The last triangle of the three slots a, b, c, with the wells inside it as nodes.
int32_t AddLastTriangle(int32_t a, int32_t b, int32_t c)
{
    const int32_t* slots = AMG_FrontSlots();
    const AMG_Point *points = AMG_Points(), &pa = points[slots[a]], &pb = points[slots[b]], &pc = points[slots[c]];
    // Counter-clockwise, as the closing steps make theirs.
    if (FirstWellCoveredBy({{pc, pb, pa}}) < 0)
        return AMG_AddTriangle(a, b, c);
    return AddTriangleAroundWells(slots[c], slots[b], slots[a]);
}

int32_t RunFront()
{
    gAMG.secondPass = false;
    do {
        int32_t angle = 0;
        int32_t i = ChooseSlot(&angle);
        if (angle > 180) {
            if (gAMG.secondPass)
                return gAMG.liveFrontCount > 3 ? kAMG_BadGeometry : kAMG_Ok;
            gAMG.secondPass = true;
            for (int32_t k = 0; k < gAMG.frontSlotCount; ++k)
                if (AMG_FrontSlots()[k] != -1)
                    AMG_FrontActive()[k] = 1;
            OfferLiveSlots();
            continue;
        }
        int32_t result = TreatSlot(i, angle);
        if (result != kAMG_Ok)
            return result;
        if (Runaway())
            return kAMG_BadGeometry;
    } while (gAMG.liveFrontCount > 3);
    if (gAMG.liveFrontCount < 3)
        return kAMG_Ok;
    int32_t a = AMG_NextFrontIndex(0, 1);
    int32_t b = AMG_NextFrontIndex(a, 1);
    int32_t c = AMG_NextFrontIndex(b, 1);
    return AddLastTriangle(a, b, c);
}
} // namespace

int32_t AMG_AdvanceFront()
{
    gCandidates = {};
    gQueueing = AMG_GetMode() == AMG_Mode::kFast;
    if (gQueueing) {
        gAMG_FrontIndex.Begin();
        gAMG_WellGrid.Begin();
    }
    OfferLiveSlots();
    const int32_t result = RunFront();
    gAMG_FrontIndex.End();
    gAMG_WellGrid.End();
    gQueueing = false;
    gCandidates = {};
    return result;
}
