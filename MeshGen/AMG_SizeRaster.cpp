/*
 * Lays a grid over the outline's box and gives its cells a target size taken from the density
 * contours. AMG_BuildSizeRaster copies the contours and fixes the cell size, then allocates the
 * grids, then rasterises contour by contour. A contour is first drawn into the work grid by
 * crossing counts and parity, then merged into gAMG.sizeRaster with sizes that change ring by
 * ring. Contour 0 is the outline and must come first, because it marks the outside cells that the
 * rings may not enter.
 */
#include "AMG_SizeRaster.h"

#include "AMG_Boundary.h"
#include "AMG_Geometry.h"
#include "AMG_Input.h"
#include "AMG_RunState.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
struct Cell {
    int32_t column;
    int32_t row;
};

// The raster phase's own arrays, freed when the phase ends.
struct RasterWork {
    std::vector<double> contourSizes;
    // First crossing counts, then sizes; 0 means not covered by the current contour.
    std::vector<double> work;
    // The size of the last contour to cover each cell, at first the outline's.
    std::vector<double> previous;
    // 1 where a contour cuts a column's centre line in row 0 itself, not merely below it.
    std::vector<int32_t> columnFlags;
    std::vector<Cell> ring;
    std::vector<Cell> nextRing;
};

// Points at a local of AMG_BuildSizeRaster and is null outside that call.
RasterWork* gWork = nullptr;

int32_t CellCount()
{
    return (gAMG.rows + 1) * gAMG.stride;
}

double* SizeRaster()
{
    return AMG_Elements<double>(gAMG.sizeRaster);
}

int32_t* CellFlags()
{
    return AMG_Elements<int32_t>(gAMG.cellFlags);
}

// Grows the box by 1% on each side and picks square cells, three smallest sizes wide but at least
// 1/200 of the longer side, which bounds the grid. A box 100 wide and 50 high grows to 102 by 51:
// smallest size 1 gives h = 3 and 35 columns, while 0.1 would give 0.3, so h becomes 0.51. Indices
// run up to columns and rows inclusive, hence the stride.
void Geometry(double minX, double minY, double maxX, double maxY)
{
    double width = maxX - minX;
    double height = maxY - minY;
    gAMG.rayLength = width;
    double x0 = minX - width * 0.01;
    double x1 = maxX + width * 0.01;
    double y0 = minY - height * 0.01;
    double y1 = maxY + height * 0.01;
    gAMG.originX = x0;
    gAMG.originY = y0;
    double grownWidth = x1 - x0;
    double grownHeight = y1 - y0;
    double h = 3 * gAMG.smallestSize;
    double longer = std::max(grownWidth, grownHeight);
    if (200 * h < longer)
        h = longer / 200;
    gAMG.cellSize = h;
    gAMG.columns = static_cast<int32_t>(grownWidth / h + 1);
    gAMG.rows = static_cast<int32_t>(grownHeight / h + 1);
    gAMG.stride = gAMG.columns + 1;
}

// Contour 0 is rasterised from the outline copy, collinear vertices dropped.
int32_t UseOutlineCopy()
{
    AMG_Array& array = AMG_ContourArray(0);
    if (AMG_SetArrayCount(&array, gAMG.outlineCount) != 0)
        return kAMG_Failed;
    const AMG_Vertex* copy = AMG_Elements<AMG_Vertex>(gAMG.outline);
    AMG_Vertex* v = AMG_Elements<AMG_Vertex>(array);
    for (int32_t i = 0; i < gAMG.outlineCount; ++i)
        v[i] = {copy[i].x, copy[i].y, 0.0};
    AMG_VertexCount(0) = gAMG.outlineCount;
    return kAMG_Ok;
}
} // namespace

bool AMG_CellOf(double x, double y, int32_t* column, int32_t* row)
{
    double cx = x / gAMG.cellSize;
    double cy = y / gAMG.cellSize;
    if (!(cx > -1 && cy > -1 && cx < gAMG.columns + 1 && cy < gAMG.rows + 1))
        return false;
    *column = static_cast<int32_t>(cx);
    *row = static_cast<int32_t>(cy);
    return true;
}

int32_t AMG_CopyDensityContours(int32_t* count, double* cellSize)
{
    const AMG_Input* input = AMG_GetInput();
    if (input->densityContours.empty() || input->densities.size() != input->densityContours.size())
        return kAMG_Failed;
    for (double d : input->densities)
        if (!std::isfinite(d) || !(d > 0))
            return kAMG_Failed;
    if (int32_t result = AMG_CopyContourList(input->densityContours, 0); result != kAMG_Ok)
        return result;
    *count = gAMG.contourCount;
    double smallest = 1e19;
    double minX = 1e10, minY = 1e10, maxX = -1e19, maxY = -1e19;
    for (int32_t i = 0; i < gAMG.contourCount; ++i) {
        // Sizes of contours that take no part must not shrink the cells; the outline counts
        // regardless.
        if (i == 0 || AMG_TakesPart(i))
            smallest = std::min(smallest, input->densities[i]);
    }
    const AMG_Vertex* outline = AMG_ContourVertices(0);
    for (int32_t k = 0; k < AMG_VertexCount(0); ++k) {
        minX = std::min(minX, outline[k].x);
        minY = std::min(minY, outline[k].y);
        maxX = std::max(maxX, outline[k].x);
        maxY = std::max(maxY, outline[k].y);
    }
    if (smallest < gAMG.smallestSize)
        gAMG.smallestSize = smallest;
    Geometry(minX, minY, maxX, maxY);
    *cellSize = gAMG.cellSize;
    return UseOutlineCopy();
}

// Needs rows and stride from Geometry. All cells start with the outline's size, so the first inner
// contour is compared against that.
int32_t AMG_AllocateRaster()
{
    int32_t cells = CellCount();
    double start = AMG_GetInput()->densities[0];
    if (*AMG_NewArrayExact(&gAMG.sizeRaster, cells * static_cast<int32_t>(sizeof(double))) == nullptr ||
        *AMG_NewArrayExact(&gAMG.cellFlags, cells * static_cast<int32_t>(sizeof(int32_t))) == nullptr)
        return kAMG_Failed;
    std::fill(SizeRaster(), SizeRaster() + cells, start);
    std::fill(CellFlags(), CellFlags() + cells, 0);
    gWork->work.assign(cells, 0.0);
    gWork->previous.assign(cells, start);
    gWork->columnFlags.assign(gAMG.columns + 1, 0);
    gWork->contourSizes = AMG_GetInput()->densities;
    gWork->ring.reserve(1000);
    gWork->nextRing.reserve(1000);
    return kAMG_Ok;
}

namespace {
std::vector<int32_t> EdgeDirections(int32_t c)
{
    const AMG_Vertex* v = AMG_ContourVertices(c);
    int32_t n = AMG_VertexCount(c);
    std::vector<int32_t> directions(std::max(n - 1, 0));
    for (int32_t e = 0; e + 1 < n; ++e)
        directions[e] = v[e + 1].x > v[e].x ? 1 : (v[e + 1].x < v[e].x ? -1 : 0);
    return directions;
}

// The direction of the next edge after e with a non-zero direction, wrapping to edge 0.
int32_t NextDirection(const std::vector<int32_t>& directions, int32_t e)
{
    int32_t n = static_cast<int32_t>(directions.size());
    for (int32_t k = 1; k <= n; ++k) {
        int32_t d = directions[(e + k) % n];
        if (d != 0)
            return d;
    }
    return 0;
}

void CountCrossings(int32_t c, const std::vector<int32_t>& directions)
{
    const AMG_Vertex* v = AMG_ContourVertices(c);
    double h = gAMG.cellSize;
    std::vector<double>& w = gWork->work;
    for (int32_t i = 0; i < gAMG.columns; ++i) {
        double X = (i + 0.5) * h;
        for (int32_t e = 0; e < static_cast<int32_t>(directions.size()); ++e) {
            if (directions[e] == 0)
                continue;
            const AMG_Vertex& a = v[e];
            const AMG_Vertex& b = v[e + 1];
            // An edge owns its start vertex, so a line through a vertex counts once when the
            // contour passes on. Where the contour turns back, the end counts too, giving two and
            // leaving the parity even.
            bool counts = X == a.x || (X == b.x && NextDirection(directions, e) == -directions[e]) ||
                          AMG_Sign(X - b.x) * AMG_Sign(X - a.x) < 0;
            if (!counts)
                continue;
            double Y = a.y + (b.y - a.y) * (X - a.x) / (b.x - a.x);
            double q = Y / h;
            if (!(q < gAMG.rows + 1))
                continue; // above the raster, or not a number
            // Cuts below the raster are gathered in row 0 to keep the parity right, but without
            // setting the column flag.
            int32_t row = q <= -1 ? -1 : static_cast<int32_t>(q);
            if (row == 0)
                gWork->columnFlags[i] = 1;
            w[AMG_CellIndex(i, std::max(row, 0), gAMG.stride)] += 1;
        }
    }
    for (int32_t i = 0; i <= gAMG.columns; ++i) {
        double& bottom = w[AMG_CellIndex(i, 0, gAMG.stride)];
        // An even count made up only of cuts from below means the column starts outside, so the
        // cell must not look crossed. An odd count stays: cuts at rows -3 and 4 leave 1 here, and
        // a closed contour then fills rows 0 to 4.
        if (gWork->columnFlags[i] == 0 && AMG_IsOdd(static_cast<int32_t>(bottom)) == 0)
            bottom = 0;
    }
}

// Walks each column upwards with a running crossing count: crossed cells get d, and in a closed
// contour so do the cells where the count is odd. Single cuts in rows 2 and 5 fill rows 2 to 5.
// Returns whether any cell was crossed.
bool FillCells(int32_t c, double d)
{
    std::vector<double>& w = gWork->work;
    bool any = false;
    bool closed = AMG_IsClosedContour(c);
    for (int32_t i = 0; i <= gAMG.columns; ++i) {
        int32_t sum = 0;
        for (int32_t r = 0; r <= gAMG.rows; ++r) {
            double& cell = w[AMG_CellIndex(i, r, gAMG.stride)];
            int32_t crossings = static_cast<int32_t>(cell);
            sum += crossings;
            if (crossings != 0) {
                cell = d;
                any = true;
            } else if (closed && AMG_IsOdd(sum)) {
                cell = d;
            }
        }
    }
    return any;
}

// Stands in for a contour that slips between two centre lines and would otherwise leave no trace.
void MarkFirstVertexCell(int32_t c, double d)
{
    const AMG_Vertex& first = AMG_ContourVertices(c)[0];
    int32_t column = 0, row = 0;
    if (AMG_CellOf(first.x, first.y, &column, &row))
        gWork->work[AMG_CellIndex(column, row, gAMG.stride)] = d;
}

// Gives d to every cell an outline edge passes through.
void WalkEdge(const AMG_Vertex& a, const AMG_Vertex& b, double d)
{
    enum Move { kNone, kRight, kUp, kLeft, kDown };
    double h = gAMG.cellSize;
    double radians = AMG_SegmentAngle(a.x, a.y, b.x, b.y);
    double t = AMG_Degrees(radians);
    double cs = std::cos(radians), sn = std::sin(radians);
    double length = std::sqrt(AMG_Square(b.x - a.x) + AMG_Square(b.y - a.y));
    int32_t column = 0, row = 0;
    if (!AMG_CellOf(a.x, a.y, &column, &row))
        return;
    // Distance covered from a; each step takes the nearest cell side ahead. From (0.5, 0.2) at 45
    // degrees with h = 1, the right side is 0.71 away and the top 1.13, so the walk goes right.
    double walked = 0;
    Move previous = kNone;
    // A straight edge crosses at most one cell side per column and row; more steps mean rounding went round.
    int32_t stepsLeft = 2 * (gAMG.columns + gAMG.rows) + 8;
    do {
        gWork->work[AMG_CellIndex(column, row, gAMG.stride)] = d;
        double best = 0;
        Move move = kNone;
        auto offer = [&](Move m, double len) {
            if (move == kNone || len < best) {
                move = m;
                best = len;
            }
        };
        // The angle tests are strict, so an edge parallel to a side never offers it and the
        // divisors stay off zero. Barring the way back stops rounding from bouncing the walk
        // between two cells.
        if ((t < 90 || t > 270) && previous != kLeft) {
            double len = ((column + 1) * h - (a.x + cs * walked)) / cs;
            if (len < 1e19)
                offer(kRight, len);
        }
        if (0 < t && t < 180 && previous != kDown)
            offer(kUp, ((row + 1) * h - (a.y + sn * walked)) / sn);
        if (90 < t && t < 270 && previous != kRight)
            offer(kLeft, (a.x + cs * walked - column * h) / -cs);
        if (180 < t && t < 360 && previous != kUp)
            offer(kDown, (a.y + sn * walked - row * h) / -sn);
        if (move == kNone)
            return;
        walked += best;
        column += move == kRight ? 1 : (move == kLeft ? -1 : 0);
        row += move == kUp ? 1 : (move == kDown ? -1 : 0);
        column = std::clamp(column, 0, gAMG.columns);
        row = std::clamp(row, 0, gAMG.rows);
        previous = move;
    } while (walked < length && --stepsLeft > 0);
}

// Finds the seeds for the rings: covered cells with an empty side neighbour. The raster's own edge
// does not count as empty.
void AMG_CollectBorderCells()
{
    const std::vector<double>& w = gWork->work;
    gWork->ring.clear();
    int32_t stride = gAMG.stride;
    for (int32_t r = 0; r <= gAMG.rows; ++r) {
        for (int32_t i = 0; i <= gAMG.columns; ++i) {
            if (w[AMG_CellIndex(i, r, stride)] == 0)
                continue;
            bool border = (i > 0 && w[AMG_CellIndex(i - 1, r, stride)] == 0) ||
                          (i < gAMG.columns && w[AMG_CellIndex(i + 1, r, stride)] == 0) ||
                          (r > 0 && w[AMG_CellIndex(i, r - 1, stride)] == 0) ||
                          (r < gAMG.rows && w[AMG_CellIndex(i, r + 1, stride)] == 0);
            if (border)
                gWork->ring.push_back({i, r});
        }
    }
}

// Spreads from the cells in ring, one side neighbour at a time, with a new size from
// AMG_NextRingSize for each ring. It ends when the size is no longer below m or no empty inside
// cell is reached. Filled cells are left alone, so the first ring to arrive wins.
void AMG_PropagateSize(double v, double m)
{
    std::vector<double>& w = gWork->work;
    const int32_t* flags = CellFlags();
    int32_t set = 0;
    do {
        v = AMG_NextRingSize(v, gAMG.growthFactor, gAMG.cellSize);
        set = 0;
        if (!(v < m))
            break;
        gWork->nextRing.clear();
        for (const Cell& cell : gWork->ring) {
            const Cell neighbours[] = {{cell.column - 1, cell.row},
                                       {cell.column + 1, cell.row},
                                       {cell.column, cell.row - 1},
                                       {cell.column, cell.row + 1}};
            for (const Cell& n : neighbours) {
                if (n.column < 0 || n.row < 0 || n.column > gAMG.columns || n.row > gAMG.rows)
                    continue;
                int32_t index = AMG_CellIndex(n.column, n.row, gAMG.stride);
                if ((flags[index] & kAMG_CellOutside) != 0 || w[index] != 0)
                    continue;
                // Set at once, so a cell next to two ring cells is queued only once.
                w[index] = v;
                gWork->nextRing.push_back(n);
                ++set;
            }
        }
        gWork->ring.swap(gWork->nextRing);
    } while (v <= m && set > 0);
}

// Centre lines can miss cells that the outline merely clips, so its edges are walked as well. What
// is still empty then lies outside.
void FinishOutline()
{
    const AMG_Vertex* v = AMG_ContourVertices(0);
    double d = gWork->contourSizes[0];
    for (int32_t e = 0; e + 1 < AMG_VertexCount(0); ++e)
        WalkEdge(v[e], v[e + 1], d);
    int32_t* flags = CellFlags();
    for (int32_t i = 0; i < CellCount(); ++i)
        if (gWork->work[i] == 0)
            flags[i] |= kAMG_CellOutside;
}

// Merges the drawn contour of size d into the raster. under is the size it lies on, taken from the
// last covered cell in storage order.
void ApplyContour(double d)
{
    std::vector<double>& w = gWork->work;
    std::vector<double>& p = gWork->previous;
    double* s = SizeRaster();
    int32_t cells = CellCount();
    double under = 0;
    bool covers = false;
    for (int32_t i = 0; i < cells; ++i) {
        if (w[i] != 0) {
            under = p[i];
            p[i] = w[i];
            covers = true;
        }
    }
    if (!covers)
        return;
    // Not coarser than its surroundings: sizes spread outwards and stop before under, so d = 1 on
    // under = 4 fades over the rings around it. The minimum keeps finer sizes from other contours.
    if (d <= under) {
        AMG_CollectBorderCells();
        AMG_PropagateSize(d, under);
        for (int32_t i = 0; i < cells; ++i)
            if (w[i] != 0)
                s[i] = std::min(s[i], w[i]);
        return;
    }
    // Coarser than its surroundings: the grid is inverted, so that the rings start at the
    // surrounding cells and run inwards from under towards d.
    for (int32_t i = 0; i < cells; ++i)
        w[i] = w[i] != 0 ? 0.0 : under;
    AMG_CollectBorderCells();
    AMG_PropagateSize(under, d);
    for (int32_t i = 0; i < cells; ++i) {
        if (w[i] == 0)
            w[i] = d;
        // Changes the inside only, since outer cells still hold under, and spares cells that
        // another contour already made finer than under.
        if (w[i] != 0 && w[i] <= p[i] && w[i] != under && under <= s[i])
            s[i] = w[i];
    }
}
} // namespace

int32_t AMG_RasterizeContour(int32_t c)
{
    if (AMG_Progress(40))
        return kAMG_Stopped;
    // Both are accumulated into, so what the last contour left must go.
    std::fill(gWork->work.begin(), gWork->work.end(), 0.0);
    std::fill(gWork->columnFlags.begin(), gWork->columnFlags.end(), 0);
    std::vector<int32_t> directions = EdgeDirections(c);
    if (AMG_Progress(50))
        return kAMG_Stopped;
    CountCrossings(c, directions);
    if (AMG_Progress(60))
        return kAMG_Stopped;
    double d = gWork->contourSizes[c];
    if (!FillCells(c, d))
        MarkFirstVertexCell(c, d);
    if (AMG_Progress(70))
        return kAMG_Stopped;
    if (c == 0)
        FinishOutline();
    else
        ApplyContour(d);
    return kAMG_Ok;
}

int32_t AMG_RasterizeContours()
{
    if (gWork == nullptr || gWork->work.empty())
        return kAMG_Failed;
    // Cell indices come from plain division by the cell size, so the vertices must be measured
    // from the raster origin.
    for (int32_t c = 0; c < gAMG.contourCount; ++c) {
        AMG_Vertex* v = AMG_ContourVertices(c);
        for (int32_t k = 0; k < AMG_VertexCount(c); ++k) {
            v[k].x -= gAMG.originX;
            v[k].y -= gAMG.originY;
        }
    }
    for (int32_t c = 0; c < gAMG.contourCount; ++c) {
        // A density contour with fewer than two vertices takes no part.
        if (c > 0 && !AMG_TakesPart(c))
            continue;
        int32_t result = AMG_RasterizeContour(c);
        if (result != kAMG_Ok)
            return result;
    }
    return kAMG_Ok;
}

// Runs the steps as one chain: the first failure or stop leaves its code in result and skips the
// rest.
int32_t AMG_BuildSizeRaster()
{
    if (*AMG_NewArray(&gAMG.frontAngles, sizeof(int32_t)) == nullptr)
        return kAMG_Failed;
    RasterWork work;
    gWork = &work;
    int32_t result = kAMG_Ok;
    int32_t count = 0;
    double cellSize = 0;
    if (AMG_Progress(0))
        result = kAMG_Stopped;
    else if ((result = AMG_CopyDensityContours(&count, &cellSize)) != kAMG_Ok)
        ;
    else if (AMG_Progress(20))
        result = kAMG_Stopped;
    else if ((result = AMG_AllocateRaster()) != kAMG_Ok)
        ;
    else if (AMG_Progress(30))
        result = kAMG_Stopped;
    else if ((result = AMG_RasterizeContours()) != kAMG_Ok)
        ;
    else if (AMG_Progress(80))
        result = kAMG_Stopped;
    gWork = nullptr;
    return result;
}
