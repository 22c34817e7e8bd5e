// The generator's fast mode against Gmsh (Frontal-Delaunay and Delaunay) and CGAL's 2-D Delaunay
// mesher on the same boundary nodes and size raster: F1 (65,000 triangles with an island, an
// inner line, wells and density contours), F2 (a uniform million) and F3 (an archipelago at about
// 200,000). Gmsh gets our subdivided boundary edges as lines of two nodes, the inner lines and
// wells embedded and our raster as a Structured field; CGAL the same edges as constraints, the
// wells as points and a size bound read from the raster. Counters: triangles, meshing seconds,
// triangles per second, the smallest angle and the shares below 20 and 30 degrees, the area's
// relative error, inner-line segments that are not mesh edges, wells without a node; the
// smallest-angle histogram in 5-degree bins goes to the standard error stream.
#include "AMG_Input.h"
#include "AMG_Run.h"
#include "AMG_RunState.h"
#include "AMG_Subdivision.h"
#include "BenchDomains.h"
#include "Driver.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <benchmark/benchmark.h>
#include <gmsh.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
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

struct Mesh {
    std::vector<XY> nodes;
    std::vector<std::array<int32_t, 3>> triangles;
};

// What every mesher gets, taken from our run: boundary loops of node numbers (the outline
// first), inner lines as node chains, wells inside the domain, the raster.
struct Problem {
    Mesh ours;
    double oursSeconds = 0;
    double originX = 0, originY = 0;
    Raster raster;
    std::vector<std::vector<int32_t>> loops;
    std::vector<std::vector<int32_t>> lines;
    std::vector<XY> wells;
    double area = 0;
};

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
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

// Edges used by one triangle, walked into loops.
void TakeLoops(Problem* p)
{
    std::map<std::pair<int32_t, int32_t>, int32_t> uses;
    for (const auto& t : p->ours.triangles)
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
        return std::abs(LoopArea(p->ours, a)) > std::abs(LoopArea(p->ours, b));
    });
    p->area = std::abs(LoopArea(p->ours, p->loops[0]));
    for (size_t k = 1; k < p->loops.size(); ++k)
        p->area -= std::abs(LoopArea(p->ours, p->loops[k]));
}

bool InDomain(const Problem& p, double x, double y)
{
    if (!InLoop(p.ours, p.loops[0], x, y))
        return false;
    for (size_t k = 1; k < p.loops.size(); ++k)
        if (InLoop(p.ours, p.loops[k], x, y))
            return false;
    return true;
}

// The nodes on each open input contour, in order along it; slit copies, used by no triangle, left out.
void TakeLines(const AMG_Input& input, Problem* p)
{
    std::vector<bool> used(p->ours.nodes.size(), false);
    for (const auto& t : p->ours.triangles)
        for (int32_t n : t)
            used[n] = true;
    for (const AMG_InputContour& c : input.boundaryContours) {
        if (c.size() < 2 || (c.front().x == c.back().x && c.front().y == c.back().y))
            continue;
        std::vector<std::pair<double, int32_t>> along;
        for (int32_t n = 0; n < static_cast<int32_t>(p->ours.nodes.size()); ++n) {
            const XY& q = p->ours.nodes[n];
            for (size_t s = 0; used[n] && s + 1 < c.size(); ++s) {
                double ax = c[s].x - p->originX, ay = c[s].y - p->originY;
                double bx = c[s + 1].x - p->originX, by = c[s + 1].y - p->originY;
                double l2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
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
        p->lines.push_back(line);
    }
}

Problem Prepare(const AMG_Input& input)
{
    Problem p;
    Driver driver;
    AMG_SetInput(&input);
    AMG_SetMode(AMG_Mode::kFast);
    if (AMG_Run({}) != kAMG_Ok)
        return p;
    p.raster.cell = gAMG.cellSize;
    p.raster.columns = gAMG.columns;
    p.raster.rows = gAMG.rows;
    for (int32_t r = 0; r <= gAMG.rows; ++r)
        for (int32_t c = 0; c <= gAMG.columns; ++c)
            p.raster.sizes.push_back(AMG_Elements<double>(gAMG.sizeRaster)[r * gAMG.stride + c]);
    AMG_EndRun();
    driver.AnswerAlertWith(4);
    auto start = std::chrono::steady_clock::now();
    if (AMG_RunToTriangles({}) != kAMG_Ok)
        return p;
    p.oursSeconds = Seconds(start);
    p.originX = gAMG.originX;
    p.originY = gAMG.originY;
    for (int32_t k = 0; k < gAMG.pointCount; ++k)
        p.ours.nodes.push_back({AMG_Points()[k].x, AMG_Points()[k].y});
    const AMG_Triangle* t = AMG_Elements<AMG_Triangle>(gAMG.triangles);
    for (int32_t k = 0; k < gAMG.triangleCount; ++k)
        p.ours.triangles.push_back({t[k].points[0], t[k].points[1], t[k].points[2]});
    AMG_EndRun();
    AMG_SetInput(nullptr);
    TakeLoops(&p);
    TakeLines(input, &p);
    for (const AMG_InputPoint& w : input.interiorPoints)
        if (InDomain(p, w.x - p.originX, w.y - p.originY))
            p.wells.push_back({w.x - p.originX, w.y - p.originY});
    return p;
}

const Problem& Fixture(int32_t which)
{
    static std::map<int32_t, Problem> problems;
    auto found = problems.find(which);
    if (found != problems.end())
        return found->second;
    AMG_Input input = which == 1   ? meshgen_fixtures::F1()
                      : which == 2 ? meshgen_fixtures::F2()
                                   : meshgen_fixtures::F3();
    return problems[which] = Prepare(input);
}

// Figures of a mesh: angles, area, the inner lines' segments and the wells.
void Report(benchmark::State& state, const char* who, const Problem& p, const Mesh& m, double seconds)
{
    int32_t bins[18] = {};
    double smallest = 180, area = 0;
    int64_t below20 = 0, below30 = 0;
    std::set<std::pair<int32_t, int32_t>> edges;
    for (const auto& t : m.triangles) {
        const XY &a = m.nodes[t[0]], &b = m.nodes[t[1]], &c = m.nodes[t[2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        double la = std::hypot(b.x - c.x, b.y - c.y), lb = std::hypot(a.x - c.x, a.y - c.y);
        double lc = std::hypot(a.x - b.x, a.y - b.y);
        double cosines[3] = {(lb * lb + lc * lc - la * la) / (2 * lb * lc),
                             (la * la + lc * lc - lb * lb) / (2 * la * lc),
                             (la * la + lb * lb - lc * lc) / (2 * la * lb)};
        double angle = 180;
        for (double cs : cosines)
            angle = std::min(angle, std::acos(std::clamp(cs, -1.0, 1.0)) * 180 / M_PI);
        smallest = std::min(smallest, angle);
        ++bins[std::min(static_cast<int32_t>(angle / 5), 17)];
        below20 += angle < 20;
        below30 += angle < 30;
        for (int32_t k = 0; k < 3; ++k)
            edges.insert(std::minmax(t[k], t[(k + 1) % 3]));
    }
    // Inner-line segments and wells by the places of used nodes: every mesher numbers its own.
    std::map<std::pair<double, double>, int32_t> at;
    for (const auto& t : m.triangles)
        for (int32_t n : t)
            at[{m.nodes[n].x, m.nodes[n].y}] = n;
    auto nodeAt = [&](const XY& q) {
        auto it = at.lower_bound({q.x - 1e-6, -1e300});
        for (; it != at.end() && it->first.first <= q.x + 1e-6; ++it)
            if (std::abs(it->first.second - q.y) <= 1e-6)
                return it->second;
        return -1;
    };
    int64_t missingSegments = 0, wellsWithoutNode = 0;
    for (const auto& line : p.lines)
        for (size_t k = 0; k + 1 < line.size(); ++k) {
            int32_t a = nodeAt(p.ours.nodes[line[k]]), b = nodeAt(p.ours.nodes[line[k + 1]]);
            missingSegments += a < 0 || b < 0 || !edges.count(std::minmax(a, b));
        }
    for (const XY& w : p.wells)
        wellsWithoutNode += nodeAt(w) < 0;
    const double n = static_cast<double>(m.triangles.size());
    state.counters["triangles"] = n;
    state.counters["seconds"] = seconds;
    state.counters["triangles/s"] = n / seconds;
    state.counters["min_angle"] = smallest;
    state.counters["below20"] = below20 / n;
    state.counters["below30"] = below30 / n;
    state.counters["area_error"] = std::abs(area - p.area) / p.area;
    state.counters["line_gaps"] = static_cast<double>(missingSegments);
    state.counters["wells_unmet"] = static_cast<double>(wellsWithoutNode);
    std::fprintf(stderr, "%-28s smallest-angle histogram (5-degree bins, share):", who);
    for (int32_t b : bins)
        std::fprintf(stderr, " %.3f", b / n);
    std::fprintf(stderr, "\n");
}

void BM_Ours(benchmark::State& state)
{
    const Problem& p = Fixture(static_cast<int32_t>(state.range(0)));
    if (p.ours.triangles.empty()) {
        state.SkipWithError("our run failed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(p.oursSeconds);
    Report(state, ("ours F" + std::to_string(state.range(0))).c_str(), p, p.ours, p.oursSeconds);
}

// The raster at cell centres, two layers in z, in the text form of Gmsh's Structured field.
std::string WriteRaster(const Raster& r)
{
    std::string path = "/tmp/meshgen_vs_gmsh_raster.txt";
    std::ofstream out(path);
    out.precision(17);
    out << r.cell / 2 << ' ' << r.cell / 2 << " -1\n" << r.cell << ' ' << r.cell << " 2\n";
    out << r.columns + 1 << ' ' << r.rows + 1 << " 2\n";
    for (int32_t c = 0; c <= r.columns; ++c)
        for (int32_t w = 0; w <= r.rows; ++w) {
            double v = r.sizes[static_cast<size_t>(w) * (r.columns + 1) + c];
            out << v << ' ' << v << '\n';
        }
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
        int tag = gmsh::model::geo::addPoint(p.ours.nodes[n].x, p.ours.nodes[n].y, 0, 0);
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

void BuildGmshModel(const Problem& p, int algorithm)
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
    int field = gmsh::model::mesh::field::add("Structured");
    gmsh::model::mesh::field::setString(field, "FileName", WriteRaster(p.raster));
    gmsh::model::mesh::field::setNumber(field, "TextFormat", 1);
    gmsh::model::mesh::field::setAsBackgroundMesh(field);
    for (const char* option :
         {"Mesh.MeshSizeFromPoints", "Mesh.MeshSizeExtendFromBoundary", "Mesh.MeshSizeFromCurvature", "Mesh.Smoothing"})
        gmsh::option::setNumber(option, 0);
    gmsh::option::setNumber("General.NumThreads", 1);
    gmsh::option::setNumber("Mesh.MaxNumThreads2D", 1);
    gmsh::option::setNumber("Mesh.Algorithm", algorithm);
}

Mesh TakeGmshMesh()
{
    Mesh m;
    std::vector<std::size_t> tags, elementTags, nodeTags;
    std::vector<double> coord, parametric;
    gmsh::model::mesh::getNodes(tags, coord, parametric, -1, -1, false, false);
    std::map<std::size_t, int32_t> number;
    for (size_t k = 0; k < tags.size(); ++k) {
        number[tags[k]] = static_cast<int32_t>(k);
        m.nodes.push_back({coord[3 * k], coord[3 * k + 1]});
    }
    gmsh::model::mesh::getElementsByType(2, elementTags, nodeTags);
    for (size_t k = 0; k + 2 < nodeTags.size(); k += 3)
        m.triangles.push_back({number[nodeTags[k]], number[nodeTags[k + 1]], number[nodeTags[k + 2]]});
    return m;
}

void BM_Gmsh(benchmark::State& state)
{
    const Problem& p = Fixture(static_cast<int32_t>(state.range(0)));
    const int algorithm = static_cast<int>(state.range(1));
    gmsh::initialize();
    gmsh::option::setNumber("General.Terminal", 0);
    Mesh m;
    double seconds = 0;
    try {
        for (auto _ : state) {
            BuildGmshModel(p, algorithm);
            auto start = std::chrono::steady_clock::now();
            gmsh::model::mesh::generate(2);
            seconds = Seconds(start);
            m = TakeGmshMesh();
            gmsh::model::remove();
        }
    } catch (const std::string& message) {
        gmsh::finalize();
        state.SkipWithError(message.c_str());
        return;
    }
    gmsh::finalize();
    std::string who = "gmsh " + std::to_string(algorithm) + " F" + std::to_string(state.range(0));
    Report(state, who.c_str(), p, m, seconds);
}

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Delaunay_mesh_vertex_base_2<Kernel>;
using Fb = CGAL::Delaunay_mesh_face_base_2<Kernel>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
using CDT = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;

// Shape bound 0.125 and an edge bound of the raster's size at the face's centroid.
class RasterCriteria : public CGAL::Delaunay_mesh_size_criteria_2<CDT> {
public:
    using Base = CGAL::Delaunay_mesh_size_criteria_2<CDT>;
    RasterCriteria(const Raster* raster) : Base(0.125, 1), raster_(raster) {}

    class Is_bad : public Base::Is_bad {
    public:
        Is_bad(const Raster* raster, const Kernel& traits) : Base::Is_bad(0.125, 1, traits), raster_(raster) {}
        CGAL::Mesh_2::Face_badness operator()(const Quality q) const { return Base::Is_bad::operator()(q); }
        CGAL::Mesh_2::Face_badness operator()(const CDT::Face_handle& fh, Quality& q) const
        {
            const auto &a = fh->vertex(0)->point(), &b = fh->vertex(1)->point(), &c = fh->vertex(2)->point();
            double s = raster_->At((a.x() + b.x() + c.x()) / 3, (a.y() + b.y() + c.y()) / 3);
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
    };
    Is_bad is_bad_object() const { return Is_bad(raster_, this->traits); }

private:
    const Raster* raster_;
};

Mesh RunCgal(const Problem& p, double* seconds)
{
    auto start = std::chrono::steady_clock::now();
    CDT cdt;
    std::vector<CDT::Vertex_handle> handles(p.ours.nodes.size());
    auto vertex = [&](int32_t n) {
        if (handles[n] == CDT::Vertex_handle())
            handles[n] = cdt.insert(Kernel::Point_2(p.ours.nodes[n].x, p.ours.nodes[n].y));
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
    const auto& t = p.ours.triangles.front();
    std::vector<Kernel::Point_2> seeds = {
        Kernel::Point_2((p.ours.nodes[t[0]].x + p.ours.nodes[t[1]].x + p.ours.nodes[t[2]].x) / 3,
                        (p.ours.nodes[t[0]].y + p.ours.nodes[t[1]].y + p.ours.nodes[t[2]].y) / 3)};
    CGAL::refine_Delaunay_mesh_2(cdt, seeds.begin(), seeds.end(), RasterCriteria(&p.raster), true);
    *seconds = Seconds(start);
    Mesh m;
    std::map<CDT::Vertex_handle, int32_t> number;
    for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) {
        number[v] = static_cast<int32_t>(m.nodes.size());
        m.nodes.push_back({v->point().x(), v->point().y()});
    }
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f)
        if (f->is_in_domain())
            m.triangles.push_back({number[f->vertex(0)], number[f->vertex(1)], number[f->vertex(2)]});
    return m;
}

void BM_CGAL(benchmark::State& state)
{
    const Problem& p = Fixture(static_cast<int32_t>(state.range(0)));
    Mesh m;
    double seconds = 0;
    for (auto _ : state)
        m = RunCgal(p, &seconds);
    Report(state, ("cgal F" + std::to_string(state.range(0))).c_str(), p, m, seconds);
}

} // namespace

BENCHMARK(BM_Ours)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gmsh)->Args({1, 6})->Args({1, 5})->Args({2, 6})->Args({2, 5})->Args({3, 6})->Iterations(1)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_CGAL)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
