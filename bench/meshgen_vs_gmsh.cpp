// The generator against Gmsh's Frontal-Delaunay algorithm and CGAL's 2-D Delaunay mesher, on
// F1 (an island, an inner line, wells and density contours), F2 (a uniform square) and F3 (an
// archipelago), and in sum over domains of the random suite.
//
// Ours is timed twice: the whole run a user gets (Automatic Mesh into a mesh layer with a new
// document's preferences: preparation, front, the mesh built, 3 smoothing and improvement
// passes and the check), and the front alone (preparation, front and completion, the same
// preferences). The peers get what our front ended with: its boundary nodes (Gmsh as lines of
// two nodes, CGAL as constraints), the inner lines, the wells and the size raster of our
// preparation. Gmsh runs as a user gets it, with its default smoothing; the raster reaches it as
// a view of constant-size cells in a temporary file of that run's own. CGAL's size bound caps a
// triangle's longest edge, so it gets the raster's size times a factor that brings its count
// within about 10 % of ours (the factor is a counter). F1's times are the least of three runs.
//
// Counters of every row: seconds, triangles, our user run's triangles beside them and the ratio,
// the smallest angle, the shares of triangles whose smallest angle is under 20 and under 10
// degrees, and "valid": 1 when the mesh passes the project's check (AMG_CheckMesh: orientation and
// area, overlaps, the area sum, inner lines as edge chains, wells as nodes, the boundary), 0 when
// not (the rule broken goes to the standard error stream). A peer's mesh is turned
// counter-clockwise as a whole when its area sums negative, one triangle at a time never. The
// peers' rows carry "ours_user_s" and "vs_ours", their time over our user run's.
//
// MESHGEN_VS_GMSH_SEEDS sets how many random-suite seeds run (0 leaves the suite out).
#include "ADocumentPreferences.h"
#include "AGraphicContour.h"
#include "AGraphicMesh.h"
#include "AElement.h"
#include "AMG_Input.h"
#include "AMG_MeshCheck.h"
#include "AMG_MeshGlue.h"
#include "AMG_Run.h"
#include "AMG_RunState.h"
#include "AMG_Subdivision.h"
#include "AMeshLayer.h"
#include "AMeshNode.h"
#include "APendingError.h"
#include "BenchDomains.h"
#include "Driver.h"
#include "MeshEntryContours.h"
#include "ERR.h"
#include "RLIB.h"
#include "RandomDomains.h"
#include "String.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <benchmark/benchmark.h>
#include <gmsh.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct XY {
    double x, y;
};

// The size raster the core ended its preparation with, in the run's frame (origin at 0, 0).
struct Raster {
    double cell = 1;
    int32_t columns = 0, rows = 0;
    std::vector<double> sizes; // (columns + 1) x (rows + 1), row by row

    double At(double x, double y) const
    {
        int32_t c = std::clamp(static_cast<int32_t>(x / cell), 0, columns);
        int32_t r = std::clamp(static_cast<int32_t>(y / cell), 0, rows);
        return sizes[static_cast<size_t>(r) * (columns + 1) + c];
    }
};

// A mesh in the run's frame.
struct Mesh {
    std::vector<XY> nodes;
    std::vector<std::array<int32_t, 3>> triangles;
};

// One mesher's result on one domain.
struct Outcome {
    bool made = false;
    double seconds = 0;
    Mesh mesh;
    AMG_MeshVerdict verdict;
    std::string failure;
};

// A domain, the preferences it runs with and CGAL's factor on the raster's size (0: found by a
// first run at 1.45, corrected by the square root of the count ratio).
struct Domain {
    std::string name;
    AMG_Input input;
    AMG_Preferences preferences;
    double cgalFactor = 0;
    int32_t repetitions = 1; // every mesher's time is the least of this many runs
};

// What every mesher gets, taken from our front: boundary loops of node numbers (the outline
// first), inner lines as node chains, wells inside the domain, the raster.
struct Problem {
    const Domain* domain = nullptr;
    Outcome user, front;
    double originX = 0, originY = 0, domainArea = 0;
    Raster raster;
    std::vector<std::vector<int32_t>> loops;
    std::vector<std::vector<int32_t>> lines;
    std::vector<XY> wells;
};

constexpr int32_t kUserPasses = 3;
constexpr double kCgalFirstFactor = 1.45;
// The count question is answered yes; a random domain above this estimate is left out.
constexpr int64_t kLargestRandom = 60000;

AMG_Preferences DocumentPreferences()
{
    const ADocumentPreferences chosen;
    AMG_Preferences p;
    p.maxEdgeGrowth = chosen.MaxEdgeGrowth;
    p.c2c = chosen.C2C;
    p.c2w = chosen.C2W;
    p.w2w = chosen.W2W;
    p.smallSegment = chosen.SmallSegment;
    return p;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double SignedArea(const Mesh& m, const std::array<int32_t, 3>& t)
{
    const XY &a = m.nodes[t[0]], &b = m.nodes[t[1]], &c = m.nodes[t[2]];
    return ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

double LoopArea(const Mesh& m, const std::vector<int32_t>& loop)
{
    double a = 0;
    for (size_t k = 0; k < loop.size(); ++k) {
        const XY &p = m.nodes[loop[k]], &q = m.nodes[loop[(k + 1) % loop.size()]];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

bool InLoop(const Mesh& m, const std::vector<int32_t>& loop, double x, double y)
{
    bool inside = false;
    for (size_t k = 0, j = loop.size() - 1; k < loop.size(); j = k++) {
        const XY &a = m.nodes[loop[k]], &b = m.nodes[loop[j]];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Edges used by one triangle, walked into loops, the largest first.
void TakeLoops(Problem* p)
{
    const Mesh& front = p->front.mesh;
    std::map<std::pair<int32_t, int32_t>, int32_t> uses;
    for (const auto& t : front.triangles)
        for (int32_t k = 0; k < 3; ++k)
            ++uses[std::minmax(t[k], t[(k + 1) % 3])];
    std::multimap<int32_t, int32_t> next;
    for (const auto& [edge, count] : uses)
        if (count == 1) {
            next.insert({edge.first, edge.second});
            next.insert({edge.second, edge.first});
        }
    std::set<int32_t> seen;
    for (const auto& [start, unused] : next) {
        if (seen.count(start))
            continue;
        std::vector<int32_t> loop = {start};
        seen.insert(start);
        for (int32_t at = start;;) {
            int32_t to = -1;
            for (auto [it, end] = next.equal_range(at); it != end; ++it)
                if (!seen.count(it->second))
                    to = it->second;
            if (to < 0)
                break;
            loop.push_back(to);
            seen.insert(to);
            at = to;
        }
        p->loops.push_back(loop);
    }
    std::sort(p->loops.begin(), p->loops.end(), [&](const auto& a, const auto& b) {
        return std::abs(LoopArea(front, a)) > std::abs(LoopArea(front, b));
    });
}

bool InDomain(const Problem& p, double x, double y)
{
    if (p.loops.empty() || !InLoop(p.front.mesh, p.loops[0], x, y))
        return false;
    for (size_t k = 1; k < p.loops.size(); ++k)
        if (InLoop(p.front.mesh, p.loops[k], x, y))
            return false;
    return true;
}

// The nodes on each open input contour, in order along it; slit copies, used by no triangle, left out.
void TakeLines(const AMG_Input& input, Problem* p)
{
    const Mesh& front = p->front.mesh;
    std::vector<bool> used(front.nodes.size(), false);
    for (const auto& t : front.triangles)
        for (int32_t n : t)
            used[n] = true;
    for (const AMG_InputContour& c : input.boundaryContours) {
        if (c.size() < 2 || (c.front().x == c.back().x && c.front().y == c.back().y))
            continue;
        std::vector<std::pair<double, int32_t>> along;
        for (int32_t n = 0; n < static_cast<int32_t>(front.nodes.size()); ++n) {
            const XY& q = front.nodes[n];
            for (size_t s = 0; used[n] && s + 1 < c.size(); ++s) {
                double ax = c[s].x - p->originX, ay = c[s].y - p->originY;
                double bx = c[s + 1].x - p->originX, by = c[s + 1].y - p->originY;
                double l2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
                if (l2 == 0)
                    continue;
                double t = ((q.x - ax) * (bx - ax) + (q.y - ay) * (by - ay)) / l2;
                double cross = (q.x - ax) * (by - ay) - (q.y - ay) * (bx - ax);
                if (t >= -1e-9 && t <= 1 + 1e-9 && std::abs(cross) <= 1e-7 * l2) {
                    along.push_back({s + std::clamp(t, 0.0, 1.0), n});
                    break;
                }
            }
        }
        std::sort(along.begin(), along.end());
        std::vector<int32_t> line;
        for (const auto& a : along)
            line.push_back(a.second);
        if (line.size() >= 2)
            p->lines.push_back(line);
    }
}

double SegmentDistance(const XY& q, const XY& a, const XY& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy);
}

// The wells inside the domain, each place once, but those on a loop or an inner line within
// the check's rounding (1e-9 of the diagonal): a well there is met by the boundary as it is,
// and a second node beside it would only make a sliver.
void TakeWells(const AMG_Input& input, Problem* p)
{
    const Mesh& front = p->front.mesh;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const XY& q : front.nodes) {
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    const double diagonal = std::hypot(x1 - x0, y1 - y0);
    const double largest = std::max(std::abs(p->originX), std::abs(p->originY)) + diagonal;
    const double tolerance = 1e-9 * diagonal + 16 * std::numeric_limits<double>::epsilon() * largest;
    auto onChain = [&](const XY& w) {
        for (const auto& loop : p->loops)
            for (size_t k = 0; k < loop.size(); ++k)
                if (SegmentDistance(w, front.nodes[loop[k]], front.nodes[loop[(k + 1) % loop.size()]]) <= tolerance)
                    return true;
        for (const auto& line : p->lines)
            for (size_t k = 0; k + 1 < line.size(); ++k)
                if (SegmentDistance(w, front.nodes[line[k]], front.nodes[line[k + 1]]) <= tolerance)
                    return true;
        for (const XY& other : p->wells)
            if (std::hypot(other.x - w.x, other.y - w.y) <= tolerance)
                return true;
        return false;
    };
    for (const AMG_InputPoint& drawn : input.interiorPoints) {
        const XY w = {drawn.x - p->originX, drawn.y - p->originY};
        if (InDomain(*p, w.x, w.y) && !onChain(w))
            p->wells.push_back(w);
    }
}

// The project's check on a mesh in the run's frame, moved back to the input's coordinates.
AMG_MeshVerdict Check(const Problem& p, const Mesh& m)
{
    std::vector<AMG_InputPoint> points(m.nodes.size());
    for (size_t k = 0; k < m.nodes.size(); ++k)
        points[k] = {m.nodes[k].x + p.originX, m.nodes[k].y + p.originY};
    double sum = 0;
    for (const auto& t : m.triangles)
        sum += SignedArea(m, t);
    std::vector<AMG_Triangle> triangles(m.triangles.size());
    for (size_t k = 0; k < m.triangles.size(); ++k) {
        const auto& t = m.triangles[k];
        triangles[k] = sum < 0 ? AMG_Triangle{{t[0], t[2], t[1]}} : AMG_Triangle{{t[0], t[1], t[2]}};
    }
    return AMG_CheckMesh(points, triangles, AMG_DomainOf(p.domain->input, p.domainArea));
}

int64_t Estimate(const AMG_Input& input, const AMG_Preferences& preferences)
{
    AMG_SetInput(&input);
    const int64_t n = AMG_Run(preferences) == kAMG_Ok ? AMG_EstimateElementCount() : 0;
    AMG_EndRun();
    AMG_SetInput(nullptr);
    return n;
}

// The count question comes from 2501 estimated elements on; it is answered yes.
void AnswerCountQuestion(Driver& driver, const AMG_Input& input, const AMG_Preferences& preferences)
{
    if (Estimate(input, preferences) >= 2501)
        driver.AnswerAlertWith(4);
}

// Automatic Mesh into a fresh mesh layer, timed whole; the layer's mesh in the run's frame.
Outcome RunUser(Driver& driver, const Problem& problem)
{
    Outcome o;
    const Problem* p = &problem;
    const Domain& d = *p->domain;
    MeshEntryContours in(d.input);
    AnswerCountQuestion(driver, d.input, d.preferences);
    auto layer = std::make_unique<AMeshLayer>();
    const auto start = std::chrono::steady_clock::now();
    ERR_FRAME(frame, "meshgen_vs_gmsh") {
        ERR_SetReportSilent(&frame);
        AMG_GenerateMesh(layer.get(), d.preferences, kUserPasses, in.boundary, in.density, in.densities, in.wells,
                         in.sizes, String("\"bench\""));
        o.made = true;
    }
    ERR_ON_FAILURE(frame) {
        o.failure = "error " + std::to_string(APendingError::ErrorNumber()) + "/" +
                          std::to_string(APendingError::MessageNumber()) + " " +
                          std::string(APendingError::Parameter(1).Data(), APendingError::Parameter(1).Length());
        APendingError::Clear();
        ERR_Recover(&frame);
    }
    o.seconds = Seconds(start);
    AGraphicMesh& mesh = layer->GetMesh();
    std::unordered_map<const AMeshNode*, int32_t> index;
    index.reserve(mesh.NodeCount());
    for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
        index[mesh.NodeAt(i)] = i;
        const APoint q = mesh.NodeAt(i)->GetPosition();
        o.mesh.nodes.push_back({q.x - p->originX, q.y - p->originY});
    }
    for (int32_t t = 0; t < mesh.ElementCount(); ++t) {
        const AElement* e = mesh.ElementAt(t);
        o.mesh.triangles.push_back({index.at(e->GetNode(0)), index.at(e->GetNode(1)), index.at(e->GetNode(2))});
    }
    o.made = o.made && !o.mesh.triangles.empty();
    return o;
}

// The least time of the domain's repetitions, with the last run's result.
template <class Run> Outcome Best(const Domain& d, Run run)
{
    Outcome best;
    for (int32_t k = 0; k < d.repetitions; ++k) {
        Outcome o = run();
        const double least = k == 0 ? o.seconds : std::min(best.seconds, o.seconds);
        best = std::move(o);
        best.seconds = least;
    }
    return best;
}

// The preparation's raster, then the front alone, timed; the peers' problem from its result.
Problem Prepare(const Domain& d)
{
    Problem p;
    p.domain = &d;
    Driver driver;
    AMG_SetInput(&d.input);
    if (AMG_Run(d.preferences) != kAMG_Ok) {
        AMG_EndRun();
        AMG_SetInput(nullptr);
        p.front.failure = p.user.failure = "the preparation failed";
        return p;
    }
    p.raster.cell = gAMG.cellSize;
    p.raster.columns = gAMG.columns;
    p.raster.rows = gAMG.rows;
    p.raster.sizes.reserve(static_cast<size_t>(gAMG.rows + 1) * (gAMG.columns + 1));
    for (int32_t r = 0; r <= gAMG.rows; ++r)
        for (int32_t c = 0; c <= gAMG.columns; ++c)
            p.raster.sizes.push_back(AMG_Elements<double>(gAMG.sizeRaster)[static_cast<size_t>(r) * gAMG.stride + c]);
    const bool asks = AMG_EstimateElementCount() >= 2501;
    AMG_EndRun();
    int32_t result = kAMG_Ok;
    for (int32_t k = 0; k < d.repetitions; ++k) {
        if (k > 0)
            AMG_EndRun();
        if (asks)
            driver.AnswerAlertWith(4);
        const auto start = std::chrono::steady_clock::now();
        result = AMG_RunToTriangles(d.preferences);
        p.front.seconds = k == 0 ? Seconds(start) : std::min(p.front.seconds, Seconds(start));
    }
    if (result != kAMG_Ok) {
        p.front.failure = "the front ended with " + std::to_string(result);
    } else {
        p.front.made = true;
        p.originX = gAMG.originX;
        p.originY = gAMG.originY;
        p.domainArea = gAMG.domainArea;
        for (int32_t k = 0; k < gAMG.pointCount; ++k)
            p.front.mesh.nodes.push_back({AMG_Points()[k].x, AMG_Points()[k].y});
        const AMG_Triangle* t = AMG_Elements<AMG_Triangle>(gAMG.triangles);
        for (int32_t k = 0; k < gAMG.triangleCount; ++k)
            p.front.mesh.triangles.push_back({t[k].points[0], t[k].points[1], t[k].points[2]});
        p.front.verdict = AMG_CheckResult(d.input);
    }
    AMG_EndRun();
    AMG_SetInput(nullptr);
    if (!p.front.made) {
        p.user.failure = p.front.failure;
        return p;
    }
    TakeLoops(&p);
    TakeLines(d.input, &p);
    TakeWells(d.input, &p);
    p.user = Best(d, [&] { return RunUser(driver, p); });
    if (p.user.made)
        p.user.verdict = Check(p, p.user.mesh);
    return p;
}

// A temporary file of this run's own, with the given suffix.
std::string TemporaryPath(const char* suffix)
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/meshgen_vs_gmsh_raster_XXXXXX" + suffix;
    const int fd = mkstemps(path.data(), static_cast<int>(std::strlen(suffix)));
    if (fd < 0)
        throw std::string("no temporary file for the raster");
    close(fd);
    return path;
}

// The raster as a Gmsh view of one quadrangle a cell, each with its cell's size at its four
// corners: the same piecewise constant sizes our front and CGAL read (a Structured field
// interpolates between cell centres and so blurs every small size over its neighbours).
std::string WriteRaster(const Raster& r)
{
    const std::string path = TemporaryPath(".pos");
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out)
        throw std::string("the raster cannot be written");
    std::fprintf(out, "View \"sizes\" {\n");
    for (int32_t w = 0; w <= r.rows; ++w)
        for (int32_t c = 0; c <= r.columns; ++c) {
            const double x0 = c * r.cell, y0 = w * r.cell, x1 = x0 + r.cell, y1 = y0 + r.cell;
            const double v = r.sizes[static_cast<size_t>(w) * (r.columns + 1) + c];
            std::fprintf(out, "SQ(%.17g,%.17g,0,%.17g,%.17g,0,%.17g,%.17g,0,%.17g,%.17g,0){%.17g,%.17g,%.17g,%.17g};\n", x0,
                         y0, x1, y0, x1, y1, x0, y1, v, v, v, v);
        }
    std::fprintf(out, "};\n");
    std::fclose(out);
    return path;
}

// Lines of two nodes along a chain of our nodes; their Gmsh numbers.
std::vector<int> AddChain(const Problem& p, const std::vector<int32_t>& chain, bool closed,
                          std::map<int32_t, int>* points)
{
    auto point = [&](int32_t n) {
        auto found = points->find(n);
        if (found != points->end())
            return found->second;
        int tag = gmsh::model::geo::addPoint(p.front.mesh.nodes[n].x, p.front.mesh.nodes[n].y, 0, 0);
        return (*points)[n] = tag;
    };
    std::vector<int> curves;
    size_t count = closed ? chain.size() : chain.size() - 1;
    for (size_t k = 0; k < count; ++k) {
        int line = gmsh::model::geo::addLine(point(chain[k]), point(chain[(k + 1) % chain.size()]));
        gmsh::model::geo::mesh::setTransfiniteCurve(line, 2);
        curves.push_back(line);
    }
    return curves;
}

// The model, with the raster's view as the only size source.
void BuildGmshModel(const Problem& p, const std::string& raster)
{
    gmsh::model::add("domain");
    std::map<int32_t, int> points;
    std::vector<int> loops;
    for (const auto& loop : p.loops)
        loops.push_back(gmsh::model::geo::addCurveLoop(AddChain(p, loop, true, &points)));
    int surface = gmsh::model::geo::addPlaneSurface(loops);
    std::vector<int> embeddedLines, embeddedPoints;
    for (const auto& line : p.lines)
        for (int c : AddChain(p, line, false, &points))
            embeddedLines.push_back(c);
    for (const XY& w : p.wells)
        embeddedPoints.push_back(gmsh::model::geo::addPoint(w.x, w.y, 0, 0));
    gmsh::model::geo::synchronize();
    if (!embeddedLines.empty())
        gmsh::model::mesh::embed(1, embeddedLines, 2, surface);
    if (!embeddedPoints.empty())
        gmsh::model::mesh::embed(0, embeddedPoints, 2, surface);
    gmsh::merge(raster);
    std::vector<int> views;
    gmsh::view::getTags(views);
    int field = gmsh::model::mesh::field::add("PostView");
    gmsh::model::mesh::field::setNumber(field, "ViewTag", views.back());
    gmsh::model::mesh::field::setAsBackgroundMesh(field);
    for (const char* option : {"Mesh.MeshSizeFromPoints", "Mesh.MeshSizeExtendFromBoundary", "Mesh.MeshSizeFromCurvature"})
        gmsh::option::setNumber(option, 0);
    gmsh::option::setNumber("General.NumThreads", 1);
    gmsh::option::setNumber("Mesh.MaxNumThreads2D", 1);
    // Frontal-Delaunay; Mesh.Smoothing keeps its default.
    gmsh::option::setNumber("Mesh.Algorithm", 6);
}

Mesh TakeGmshMesh()
{
    Mesh m;
    std::vector<std::size_t> tags, elementTags, nodeTags;
    std::vector<double> coord, parametric;
    gmsh::model::mesh::getNodes(tags, coord, parametric, -1, -1, false, false);
    std::unordered_map<std::size_t, int32_t> number;
    number.reserve(tags.size());
    for (size_t k = 0; k < tags.size(); ++k) {
        number[tags[k]] = static_cast<int32_t>(k);
        m.nodes.push_back({coord[3 * k], coord[3 * k + 1]});
    }
    gmsh::model::mesh::getElementsByType(2, elementTags, nodeTags);
    for (size_t k = 0; k + 2 < nodeTags.size(); k += 3)
        m.triangles.push_back({number[nodeTags[k]], number[nodeTags[k + 1]], number[nodeTags[k + 2]]});
    return m;
}

Outcome RunGmsh(const Problem& p)
{
    Outcome o;
    const std::string path = WriteRaster(p.raster);
    try {
        gmsh::initialize();
        gmsh::option::setNumber("General.Terminal", 0);
        // An error ends the meshing instead of throwing out of Gmsh's parallel region.
        gmsh::option::setNumber("General.AbortOnError", 1);
        BuildGmshModel(p, path);
        auto start = std::chrono::steady_clock::now();
        gmsh::model::mesh::generate(2);
        o.seconds = Seconds(start);
        o.mesh = TakeGmshMesh();
        o.made = !o.mesh.triangles.empty();
        if (!o.made)
            gmsh::logger::getLastError(o.failure);
        if (!o.made && o.failure.empty())
            o.failure = "no triangles";
    } catch (const std::string& message) {
        o.failure = message;
    } catch (...) {
        o.failure = "Gmsh failed";
    }
    try {
        gmsh::finalize();
    } catch (...) {
    }
    std::remove(path.c_str());
    if (o.made)
        o.verdict = Check(p, o.mesh);
    return o;
}

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Delaunay_mesh_vertex_base_2<Kernel>;
using Fb = CGAL::Delaunay_mesh_face_base_2<Kernel>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
using CDT = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;

// CGAL's default shape bound (0.125, about 20.7 degrees) and a longest-edge bound of the raster's
// size at the face's centroid times the factor.
class RasterCriteria : public CGAL::Delaunay_mesh_size_criteria_2<CDT> {
public:
    using Base = CGAL::Delaunay_mesh_size_criteria_2<CDT>;
    RasterCriteria(const Raster* raster, double factor) : Base(0.125, 1), raster_(raster), factor_(factor) {}

    class Is_bad : public Base::Is_bad {
    public:
        Is_bad(const Raster* raster, double factor, const Kernel& traits)
            : Base::Is_bad(0.125, 1, traits), raster_(raster), factor_(factor)
        {
        }
        CGAL::Mesh_2::Face_badness operator()(const Quality q) const { return Base::Is_bad::operator()(q); }
        CGAL::Mesh_2::Face_badness operator()(const CDT::Face_handle& fh, Quality& q) const
        {
            const auto &a = fh->vertex(0)->point(), &b = fh->vertex(1)->point(), &c = fh->vertex(2)->point();
            double s = factor_ * raster_->At((a.x() + b.x() + c.x()) / 3, (a.y() + b.y() + c.y()) / 3);
            double la = CGAL::squared_distance(b, c), lb = CGAL::squared_distance(a, c);
            double lc = CGAL::squared_distance(a, b);
            double sorted[3] = {la, lb, lc};
            std::sort(sorted, sorted + 3);
            q.second = sorted[2] / (s * s);
            if (q.size() > 1) {
                q.first = 1;
                return CGAL::Mesh_2::IMPERATIVELY_BAD;
            }
            double area = 2 * CGAL::area(a, b, c);
            q.first = area * area / (sorted[2] * sorted[1]);
            return q.sine() < this->B ? CGAL::Mesh_2::BAD : CGAL::Mesh_2::NOT_BAD;
        }

    private:
        const Raster* raster_;
        double factor_;
    };
    Is_bad is_bad_object() const { return Is_bad(raster_, factor_, this->traits); }

private:
    const Raster* raster_;
    double factor_;
};

Outcome RunCgal(const Problem& p, double factor)
{
    Outcome o;
    auto start = std::chrono::steady_clock::now();
    CDT cdt;
    const Mesh& front = p.front.mesh;
    std::vector<CDT::Vertex_handle> handles(front.nodes.size());
    auto vertex = [&](int32_t n) {
        if (handles[n] == CDT::Vertex_handle())
            handles[n] = cdt.insert(Kernel::Point_2(front.nodes[n].x, front.nodes[n].y));
        return handles[n];
    };
    for (const auto& loop : p.loops)
        for (size_t k = 0; k < loop.size(); ++k)
            cdt.insert_constraint(vertex(loop[k]), vertex(loop[(k + 1) % loop.size()]));
    for (const auto& line : p.lines)
        for (size_t k = 0; k + 1 < line.size(); ++k)
            cdt.insert_constraint(vertex(line[k]), vertex(line[k + 1]));
    for (const XY& w : p.wells)
        cdt.insert(Kernel::Point_2(w.x, w.y));
    // One seed in the domain: the centroid of one of our triangles; meshed are the faces it reaches.
    const auto& t = front.triangles.front();
    std::vector<Kernel::Point_2> seeds = {
        Kernel::Point_2((front.nodes[t[0]].x + front.nodes[t[1]].x + front.nodes[t[2]].x) / 3,
                        (front.nodes[t[0]].y + front.nodes[t[1]].y + front.nodes[t[2]].y) / 3)};
    CGAL::refine_Delaunay_mesh_2(cdt, seeds.begin(), seeds.end(), RasterCriteria(&p.raster, factor), true);
    o.seconds = Seconds(start);
    std::map<CDT::Vertex_handle, int32_t> number;
    for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) {
        number[v] = static_cast<int32_t>(o.mesh.nodes.size());
        o.mesh.nodes.push_back({v->point().x(), v->point().y()});
    }
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f)
        if (f->is_in_domain())
            o.mesh.triangles.push_back({number[f->vertex(0)], number[f->vertex(1)], number[f->vertex(2)]});
    o.made = !o.mesh.triangles.empty();
    if (!o.made)
        o.failure = "no triangles";
    else
        o.verdict = Check(p, o.mesh);
    return o;
}

// The factor used and CGAL's result with it.
Outcome RunCgalMatched(const Problem& p, double* factor)
{
    *factor = p.domain->cgalFactor > 0 ? p.domain->cgalFactor : kCgalFirstFactor;
    Outcome o = RunCgal(p, *factor);
    if (p.domain->cgalFactor > 0 || !o.made || !p.user.made)
        return o;
    *factor *= std::sqrt(double(o.mesh.triangles.size()) / double(p.user.mesh.triangles.size()));
    return RunCgal(p, *factor);
}

// The angle figures of a mesh.
struct Angles {
    double smallest = 180;
    int64_t below20 = 0, below10 = 0;
    int32_t bins[18] = {};
};

Angles AnglesOf(const Mesh& m)
{
    Angles a;
    for (const auto& t : m.triangles) {
        const XY &p = m.nodes[t[0]], &q = m.nodes[t[1]], &r = m.nodes[t[2]];
        double la = std::hypot(q.x - r.x, q.y - r.y), lb = std::hypot(p.x - r.x, p.y - r.y);
        double lc = std::hypot(p.x - q.x, p.y - q.y);
        double cosines[3] = {(lb * lb + lc * lc - la * la) / (2 * lb * lc),
                             (la * la + lc * lc - lb * lb) / (2 * la * lc),
                             (la * la + lb * lb - lc * lc) / (2 * la * lb)};
        double angle = 180;
        for (double cs : cosines)
            angle = std::min(angle, std::acos(std::clamp(cs, -1.0, 1.0)) * 180 / M_PI);
        if (!(angle == angle))
            angle = 0;
        a.smallest = std::min(a.smallest, angle);
        ++a.bins[std::min(static_cast<int32_t>(angle / 5), 17)];
        a.below20 += angle < 20;
        a.below10 += angle < 10;
    }
    return a;
}

std::string VerdictText(const Outcome& o)
{
    if (!o.made)
        return "failed: " + o.failure;
    if (o.verdict.Valid())
        return "valid";
    return std::string("invalid: ") + AMG_MeshFaultText(o.verdict.fault) + " x" + std::to_string(o.verdict.count);
}

// The counters of one mesher's row; the histogram and the verdict to the standard error stream.
void Report(benchmark::State& state, const std::string& who, const Problem& p, const Outcome& o, bool peer)
{
    const double n = static_cast<double>(o.mesh.triangles.size());
    const Angles a = AnglesOf(o.mesh);
    const double ours = static_cast<double>(p.user.mesh.triangles.size());
    state.counters["seconds"] = o.seconds;
    state.counters["triangles"] = n;
    state.counters["us_per_triangle"] = n > 0 ? 1e6 * o.seconds / n : 0;
    state.counters["ours_triangles"] = ours;
    state.counters["count_ratio"] = ours > 0 ? n / ours : 0;
    state.counters["min_angle"] = n > 0 ? a.smallest : 0;
    state.counters["below20"] = n > 0 ? a.below20 / n : 0;
    state.counters["below10"] = n > 0 ? a.below10 / n : 0;
    state.counters["valid"] = o.made && o.verdict.Valid();
    if (peer) {
        state.counters["ours_user_s"] = p.user.seconds;
        state.counters["vs_ours"] = p.user.seconds > 0 ? o.seconds / p.user.seconds : 0;
    }
    std::fprintf(stderr, "%-30s %s; smallest-angle histogram (5-degree bins, share):", who.c_str(),
                 VerdictText(o).c_str());
    for (int32_t b : a.bins)
        std::fprintf(stderr, " %.3f", n > 0 ? b / n : 0.0);
    std::fprintf(stderr, "\n");
    if (!o.made)
        state.SkipWithError(("no mesh: " + o.failure).c_str());
}

bool LoadResources()
{
    static const bool loaded = RLIB_LoadLibFile("Tessorand", TESSORAND_RESOURCE_FILE) == 1;
    return loaded;
}

// F1, F2 and F3 with a new document's preferences, each with CGAL's factor found so that its
// count is within about 10 % of our user run's.
const Domain& Fixed(int32_t which)
{
    static std::map<int32_t, Domain> domains;
    auto found = domains.find(which);
    if (found != domains.end())
        return found->second;
    Domain d;
    d.name = "F" + std::to_string(which);
    d.input = which == 1 ? meshgen_fixtures::F1() : which == 2 ? meshgen_fixtures::F2() : meshgen_fixtures::F3();
    d.preferences = DocumentPreferences();
    d.cgalFactor = which == 1 ? 1.48 : which == 2 ? 1.48 : 1.68;
    // F1 takes a second or so for all three: its times are the least of three runs.
    d.repetitions = which == 1 ? 3 : 1;
    return domains[which] = d;
}

const Problem& FixedProblem(int32_t which)
{
    static std::map<int32_t, Problem> problems;
    auto found = problems.find(which);
    if (found != problems.end())
        return found->second;
    LoadResources();
    return problems[which] = Prepare(Fixed(which));
}

std::string Label(const Domain& d)
{
    return d.name + " (document preferences)";
}

void BM_OursUser(benchmark::State& state)
{
    const Problem& p = FixedProblem(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(p.user.seconds);
    state.SetLabel(Label(*p.domain));
    Report(state, "ours user run " + p.domain->name, p, p.user, false);
}

void BM_OursFront(benchmark::State& state)
{
    const Problem& p = FixedProblem(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(p.front.seconds);
    state.SetLabel(Label(*p.domain));
    Report(state, "ours front " + p.domain->name, p, p.front, false);
}

void BM_GmshFrontal(benchmark::State& state)
{
    const Problem& p = FixedProblem(static_cast<int32_t>(state.range(0)));
    if (!p.front.made) {
        state.SkipWithError("our front failed: no problem for the peers");
        return;
    }
    Outcome o;
    for (auto _ : state)
        o = Best(*p.domain, [&] { return RunGmsh(p); });
    state.SetLabel(Label(*p.domain));
    Report(state, "gmsh frontal " + p.domain->name, p, o, true);
}

void BM_CGAL(benchmark::State& state)
{
    const Problem& p = FixedProblem(static_cast<int32_t>(state.range(0)));
    if (!p.front.made) {
        state.SkipWithError("our front failed: no problem for the peers");
        return;
    }
    Outcome o;
    double factor = 0;
    for (auto _ : state)
        o = Best(*p.domain, [&] { return RunCgalMatched(p, &factor); });
    state.SetLabel(Label(*p.domain));
    state.counters["cgal_factor"] = factor;
    Report(state, "cgal " + p.domain->name, p, o, true);
}

// The random suite: every seed whose estimate is at most kLargestRandom, each mesher's sums.
struct SuiteRow {
    int32_t domains = 0, made = 0, valid = 0;
    double seconds = 0, oursSeconds = 0, triangles = 0, oursTriangles = 0, smallest = 180;
    int64_t below20 = 0, below10 = 0;
};

const std::vector<Problem>& RandomProblems()
{
    static std::vector<Domain> domains;
    static std::vector<Problem> problems;
    static bool made = false;
    if (made)
        return problems;
    made = true;
    LoadResources();
    const char* text = std::getenv("MESHGEN_VS_GMSH_SEEDS");
    const int32_t seeds = text && *text ? std::atoi(text) : 20;
    for (int32_t seed = 1; seed <= seeds; ++seed) {
        RandomDomainMaker maker(static_cast<uint32_t>(seed));
        Domain d;
        d.input = maker.Make().input;
        d.name = "random " + std::to_string(seed);
        d.preferences = DocumentPreferences();
        const int64_t estimate = Estimate(d.input, d.preferences);
        if (estimate > 0 && estimate <= kLargestRandom)
            domains.push_back(std::move(d));
    }
    // The domains stay where they are: each problem points at its own.
    problems.reserve(domains.size());
    for (const Domain& d : domains)
        problems.push_back(Prepare(d));
    return problems;
}

void Add(SuiteRow* row, const Problem& p, const Outcome& o)
{
    ++row->domains;
    if (!o.made)
        return;
    ++row->made;
    row->valid += o.verdict.Valid();
    row->seconds += o.seconds;
    row->oursSeconds += p.user.seconds;
    row->triangles += static_cast<double>(o.mesh.triangles.size());
    row->oursTriangles += static_cast<double>(p.user.mesh.triangles.size());
    const Angles a = AnglesOf(o.mesh);
    row->smallest = std::min(row->smallest, a.smallest);
    row->below20 += a.below20;
    row->below10 += a.below10;
}

// Mesher 0 our user run, 1 our front, 2 Gmsh's frontal algorithm, 3 CGAL.
[[maybe_unused]] void BM_RandomSuite(benchmark::State& state)
{
    const int32_t mesher = static_cast<int32_t>(state.range(0));
    const char* names[4] = {"ours user run", "ours front", "gmsh frontal", "cgal"};
    SuiteRow row;
    for (auto _ : state) {
        row = SuiteRow();
        for (const Problem& p : RandomProblems()) {
            Outcome peer;
            if (mesher >= 2 && p.front.made) {
                double factor = 0;
                peer = mesher == 2 ? RunGmsh(p) : RunCgalMatched(p, &factor);
            } else if (mesher >= 2) {
                peer.failure = "our front failed";
            }
            const Outcome& o = mesher == 0 ? p.user : mesher == 1 ? p.front : peer;
            Add(&row, p, o);
            std::fprintf(stderr, "%-14s %-10s %8zu triangles %9.4f s  smallest angle %7.3f  %s\n", names[mesher],
                         p.domain->name.c_str(), o.mesh.triangles.size(), o.seconds, AnglesOf(o.mesh).smallest,
                         VerdictText(o).c_str());
        }
    }
    state.SetLabel(std::string(names[mesher]) + ", document preferences");
    state.counters["domains"] = row.domains;
    state.counters["made"] = row.made;
    state.counters["valid"] = row.valid;
    state.counters["seconds"] = row.seconds;
    state.counters["triangles"] = row.triangles;
    state.counters["ours_triangles"] = row.oursTriangles;
    state.counters["count_ratio"] = row.oursTriangles > 0 ? row.triangles / row.oursTriangles : 0;
    state.counters["min_angle"] = row.made > 0 ? row.smallest : 0;
    state.counters["below20"] = row.triangles > 0 ? row.below20 / row.triangles : 0;
    state.counters["below10"] = row.triangles > 0 ? row.below10 / row.triangles : 0;
    if (mesher >= 2)
        state.counters["vs_ours"] = row.oursSeconds > 0 ? row.seconds / row.oursSeconds : 0;
}

} // namespace

// Gmsh takes well over a minute on F2 alone, so F2 is a program of its own: each stays
// within two minutes.
#ifdef MESHGEN_VS_GMSH_F2
#define FIXED_DOMAINS Arg(2)
#else
#define FIXED_DOMAINS Arg(1)->Arg(3)
#endif
BENCHMARK(BM_OursUser)->FIXED_DOMAINS->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursFront)->FIXED_DOMAINS->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GmshFrontal)->FIXED_DOMAINS->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CGAL)->FIXED_DOMAINS->Iterations(1)->Unit(benchmark::kMillisecond);
#ifndef MESHGEN_VS_GMSH_F2
BENCHMARK(BM_RandomSuite)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif
