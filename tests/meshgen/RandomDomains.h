// Random domains for the generator, made nasty on purpose: outlines of 8 to 197 vertices at
// scales from 10 cm to 10 km, now and then at UTM-sized or huge coordinates, very thin ones,
// gently turning runs, duplicate vertices and collinear runs; up to 8 islands, some nearly
// touching; up to 3 inner lines, some ending on the outline; up to 30 wells, some on island
// edges and vertices, on inner lines or doubled; up to 4 density contours.
#pragma once

#include "AMG_Input.h"
#include "AMG_Types.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

struct RandomDomain {
    AMG_Input input;
    AMG_Preferences prefs; // a random setting of the switches, for the bench-like runs
    std::string kind;
};

class RandomDomainMaker {
public:
    explicit RandomDomainMaker(uint32_t seed) : random_(seed * 2654435761u + 12345u) {}

    RandomDomain Make()
    {
        RandomDomain d;
        const double scale = std::pow(10.0, Uniform(-1, 4));
        const int32_t where = Int(0, 9);
        ox_ = where <= 5 ? 0 : where <= 8 ? 512345.678 + Uniform(0, 1e4) : 3.7e7;
        oy_ = where <= 5 ? 0 : where <= 8 ? 5712345.678 + Uniform(0, 1e4) : 2.1e7;
        const int32_t shape = Int(0, 9);
        double rx = scale, ry = scale;
        AMG_InputContour outline;
        if (shape <= 5) {
            d.kind = "star";
            outline = Star(0, 0, scale, Int(8, 197), Uniform(0.0, 0.3));
        } else if (shape <= 7) {
            d.kind = "arc";
            outline = Arc(scale, Int(8, 197));
        } else {
            d.kind = "thin";
            ry = scale / Uniform(20, 80);
            outline = Thin(scale, ry, Int(8, 60));
        }
        Decorate(outline);
        d.kind += where <= 5 ? "" : where <= 8 ? " utm" : " huge";
        d.kind += " scale " + std::to_string(scale);
        const double size = std::min(rx, ry) * Uniform(0.06, 0.3);
        d.input.boundaryContours.push_back(Shift(outline));
        d.input.densityContours.push_back(Shift(outline));
        d.input.densities.push_back(size);

        // Islands and inner lines in separate cells of a grid in the middle of the outline.
        // The kind names more than the shape from here on.
        const bool thin = shape > 7;
        const int32_t side = thin ? 1 : Int(1, 3);
        const double cell = 1.0 * std::min(rx, ry) / side;
        int32_t islands = 0, lines = 0;
        std::vector<AMG_InputContour> islandRings;
        for (int32_t i = 0; i < side && !thin; ++i)
            for (int32_t j = 0; j < side; ++j) {
                const double cx = -0.5 * rx + (i + 0.5) * cell, cy = -0.5 * ry + (j + 0.5) * cell;
                const int32_t what = Int(0, 5);
                if (what <= 1 && islands < 8) {
                    AMG_InputContour ring = Island(cx, cy, cell * 0.3);
                    islandRings.push_back(ring);
                    d.input.boundaryContours.push_back(Shift(ring));
                    ++islands;
                    if (Int(0, 4) == 0 && islands < 8) {
                        // A second island a hair away from the first.
                        const double h = cell * 0.12, gap = cell * 0.3 * 1e-2;
                        const double x0 = cx + cell * 0.3 + gap;
                        AMG_InputContour near = {{x0, cy - h}, {x0 + h, cy - h}, {x0 + h, cy + h}, {x0, cy + h},
                                                 {x0, cy - h}};
                        islandRings.push_back(near);
                        d.kind += " near-islands";
                        d.input.boundaryContours.push_back(Shift(near));
                        ++islands;
                    }
                } else if (what == 2 && lines < 3) {
                    d.input.boundaryContours.push_back(Shift(Line(cx, cy, cell * 0.3)));
                    ++lines;
                }
            }
        if (lines < 3 && Int(0, 3) == 0) {
            // An inner line from inside to a vertex of the outline.
            const AMG_InputPoint end = outline[Int(0, static_cast<int32_t>(outline.size()) - 2)];
            // A line that would leave the outline is one a modeller cannot draw; it is left out.
            const AMG_InputContour line = {{end.x * 0.9, end.y * 0.9}, end};
            if (!LeavesRing(line, outline)) {
                d.input.boundaryContours.push_back(Shift(line));
                d.kind += " line-to-outline";
            }
        }
        // Wells: free ones, on island vertices and edges, doubled.
        for (int32_t k = Int(0, 30); k > 0; --k) {
            AMG_InputPoint w = {Uniform(-0.45, 0.45) * rx, Uniform(-0.45, 0.45) * ry};
            const int32_t where2 = Int(0, 9);
            if (where2 == 0 && !islandRings.empty()) {
                const AMG_InputContour& r = islandRings[Int(0, static_cast<int32_t>(islandRings.size()) - 1)];
                w = r[Int(0, static_cast<int32_t>(r.size()) - 2)];
                d.kind += " well-on-vertex";
            } else if (where2 == 1 && !islandRings.empty()) {
                const AMG_InputContour& r = islandRings[Int(0, static_cast<int32_t>(islandRings.size()) - 1)];
                const size_t e = Int(0, static_cast<int32_t>(r.size()) - 2);
                w = {(r[e].x + r[e + 1].x) / 2, (r[e].y + r[e + 1].y) / 2};
                d.kind += " well-on-edge";
            }
            d.input.interiorPoints.push_back({w.x + ox_, w.y + oy_});
            d.input.interiorSizes.push_back(Int(0, 3) == 0 ? 0.0 : size * Uniform(0.05, 1.0));
            if (Int(0, 9) == 0) {
                d.input.interiorPoints.push_back(d.input.interiorPoints.back());
                d.input.interiorSizes.push_back(size * Uniform(0.05, 1.0));
                d.kind += " double-well";
            }
        }
        for (int32_t k = Int(0, 4); k > 0; --k) {
            const double r = Uniform(0.05, 0.3) * std::min(rx, ry);
            d.input.densityContours.push_back(
                Shift(Star(Uniform(-0.3, 0.3) * rx, Uniform(-0.3, 0.3) * ry, r, Int(3, 12), 0.2)));
            d.input.densities.push_back(size * Uniform(0.2, 1.5));
        }
        d.prefs.maxEdgeGrowth = Int(0, 60);
        d.prefs.w2w = Int(0, 1);
        d.prefs.c2w = Int(0, 1);
        d.prefs.c2c = Int(0, 1);
        d.prefs.smallSegment = Int(0, 1);
        return d;
    }

private:
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
    int32_t Int(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random_); }

    // Whether the segment crosses an edge of the ring inside both (touching does not count) or
    // lies outside it.
    static bool LeavesRing(const AMG_InputContour& segment, const AMG_InputContour& ring)
    {
        auto side = [](const AMG_InputPoint& a, const AMG_InputPoint& b, const AMG_InputPoint& c) {
            const double t = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
            return t > 0 ? 1 : t < 0 ? -1 : 0;
        };
        const AMG_InputPoint &a = segment[0], &b = segment[1];
        const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        int32_t crossings = 0;
        for (size_t k = 0; k + 1 < ring.size(); ++k) {
            const AMG_InputPoint &c = ring[k], &e = ring[k + 1];
            if (side(a, b, c) * side(a, b, e) < 0 && side(c, e, a) * side(c, e, b) < 0)
                return true;
            if ((c.y > my) != (e.y > my) && c.x + (my - c.y) * (e.x - c.x) / (e.y - c.y) > mx)
                ++crossings;
        }
        // Outside when its middle is.
        return crossings % 2 == 0;
    }

    AMG_InputContour Shift(AMG_InputContour c) const
    {
        for (AMG_InputPoint& p : c) {
            p.x += ox_;
            p.y += oy_;
        }
        return c;
    }

    AMG_InputContour Star(double cx, double cy, double r, int32_t n, double wobble)
    {
        AMG_InputContour ring;
        for (int32_t k = 0; k < n; ++k) {
            const double a = 2 * M_PI * k / n, rr = r * (1 - wobble * Uniform(0, 1));
            ring.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
        }
        ring.push_back(ring.front());
        return ring;
    }

    // A circle's slightly turning vertices: each turns by less than the collinear test's angle.
    AMG_InputContour Arc(double r, int32_t n) { return Star(0, 0, r, std::max(n, 130), 0.0); }

    AMG_InputContour Thin(double w, double h, int32_t n)
    {
        AMG_InputContour ring;
        for (int32_t k = 0; k < n; ++k)
            ring.push_back({-w / 2 + w * k / n, -h / 2 + Uniform(-0.1, 0.1) * h});
        for (int32_t k = 0; k < n; ++k)
            ring.push_back({w / 2 - w * k / n, h / 2 + Uniform(-0.1, 0.1) * h});
        ring.push_back(ring.front());
        return ring;
    }

    // Duplicate vertices and collinear midpoints here and there.
    void Decorate(AMG_InputContour& ring)
    {
        AMG_InputContour out;
        for (size_t k = 0; k + 1 < ring.size(); ++k) {
            out.push_back(ring[k]);
            if (Int(0, 14) == 0)
                out.push_back(ring[k]);
            if (Int(0, 9) == 0)
                out.push_back({(ring[k].x + ring[k + 1].x) / 2, (ring[k].y + ring[k + 1].y) / 2});
        }
        out.push_back(out.front());
        ring = out;
    }

    AMG_InputContour Island(double cx, double cy, double r)
    {
        if (Int(0, 3) == 0) {
            const double h = r * 0.7;
            return {{cx - h, cy - h}, {cx + h, cy - h}, {cx + h + 1e-12 * r, cy + h}, {cx - h, cy + h}, {cx - h, cy - h}};
        }
        AMG_InputContour ring = Star(cx, cy, r, Int(3, 16), 0.3);
        if (Int(0, 1) == 0)
            std::reverse(ring.begin(), ring.end());
        return ring;
    }

    AMG_InputContour Line(double cx, double cy, double r)
    {
        AMG_InputContour line;
        const int32_t n = Int(2, 6);
        for (int32_t k = 0; k < n; ++k)
            line.push_back({cx - r + 2 * r * k / (n - 1), cy + Uniform(-r, r) * 0.8});
        return line;
    }

    std::mt19937 random_;
    double ox_ = 0, oy_ = 0;
};
