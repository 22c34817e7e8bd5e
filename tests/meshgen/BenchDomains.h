// The generator benchmarks' domains, built in code, which the differential test runs coarser:
// F1 a 10 x 6 km outline of 200 vertices with an island, an inner line, 20 wells and two density
// contours; F2 a uniform square; F3 an archipelago of 300 islands, 5 inner lines, 500 wells and
// 20 density contours.
#pragma once

#include "AMG_Input.h"

#include <cmath>
#include <random>

namespace meshgen_fixtures {

inline AMG_InputContour Ring(double cx, double cy, double r, int32_t n, std::mt19937& random, double wobble)
{
    std::uniform_real_distribution<double> unit(0, 1);
    AMG_InputContour ring;
    for (int32_t k = 0; k < n; ++k) {
        double a = 2 * M_PI * k / n;
        double rr = r * (1 - wobble * unit(random));
        ring.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    ring.push_back(ring.front());
    return ring;
}

// 200 vertices around a 10 x 6 km box, each side gently wavy; counter-clockwise.
inline AMG_InputContour WavyBox(double w, double h, int32_t perSide[4])
{
    AMG_InputContour ring;
    const double corners[5][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
    for (int32_t s = 0; s < 4; ++s) {
        const double x0 = corners[s][0], y0 = corners[s][1], x1 = corners[s + 1][0], y1 = corners[s + 1][1];
        const double nx = -(y1 - y0), ny = x1 - x0, length = std::hypot(nx, ny);
        for (int32_t k = 0; k < perSide[s]; ++k) {
            const double t = double(k) / perSide[s], bump = 120 * std::sin(M_PI * t) * std::sin(7 * M_PI * t);
            ring.push_back({x0 + (x1 - x0) * t + bump * nx / length, y0 + (y1 - y0) * t + bump * ny / length});
        }
    }
    ring.push_back(ring.front());
    return ring;
}

inline AMG_Input F1(double size = 47)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    int32_t perSide[4] = {60, 40, 60, 40};
    AMG_Input input;
    AMG_InputContour outline = WavyBox(10000, 6000, perSide);
    input.boundaryContours = {
        outline, Ring(6500, 3500, 900, 30, random, 0.2), {{1500, 1500}, {2300, 1900}, {3200, 1700}, {4000, 2200}}};
    input.densityContours = {outline, Ring(3000, 4000, 1200, 20, random, 0.2), Ring(8000, 1500, 800, 16, random, 0.2)};
    input.densities = {size, size * 0.6, size * 0.75};
    for (int32_t k = 0; k < 20; ++k) {
        input.interiorPoints.push_back({500 + 9000 * unit(random), 500 + 5000 * unit(random)});
        input.interiorSizes.push_back(size * (0.2 + 0.3 * unit(random)));
    }
    // Wells in the island or on the inner line would be dropped or meshed around; keep them apart.
    for (AMG_InputPoint& p : input.interiorPoints)
        if (std::hypot(p.x - 6500, p.y - 3500) < 1100 || (p.x > 1300 && p.x < 4200 && p.y > 1300 && p.y < 2400))
            p.y = 5500;
    return input;
}

inline AMG_Input F2(double side = 10000, double size = 15.2)
{
    AMG_Input input;
    AMG_InputContour outline = {{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}};
    input.boundaryContours = {outline};
    input.densityContours = {outline};
    input.densities = {size};
    return input;
}

// With fewer islands and wells, a grid of side cells: the same kind of domain, smaller.
inline AMG_Input F3(double size = 60, int32_t side = 18, int32_t wells = 500)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    AMG_Input input;
    AMG_InputContour outline = Ring(0, 0, 10000, 1999, random, 0.05);
    input.boundaryContours.push_back(outline);
    input.densityContours.push_back(outline);
    input.densities.push_back(size);
    double cell = 12000.0 / side;
    int32_t islands = 0, lines = 0;
    for (int32_t i = 0; i < side; ++i) {
        for (int32_t j = 0; j < side; ++j) {
            double cx = -6000 + (i + 0.5) * cell + (unit(random) - 0.5) * cell * 0.2;
            double cy = -6000 + (j + 0.5) * cell + (unit(random) - 0.5) * cell * 0.2;
            if (islands < 300 && (i * side + j) % 13 != 5) {
                input.boundaryContours.push_back(Ring(cx, cy, cell * 0.3, 39, random, 0.3));
                ++islands;
            } else if (lines < 5) {
                AMG_InputContour line;
                for (int32_t k = 0; k < 6; ++k)
                    line.push_back({cx - cell * 0.3 + k * cell * 0.12, cy + (unit(random) - 0.5) * cell * 0.3});
                input.boundaryContours.push_back(line);
                ++lines;
            }
        }
    }
    for (int32_t k = 0; k < wells; ++k) {
        double a = 2 * M_PI * unit(random), r = 9000 * std::sqrt(unit(random));
        input.interiorPoints.push_back({r * std::cos(a), r * std::sin(a)});
        input.interiorSizes.push_back(size * (0.4 + 0.6 * unit(random)));
    }
    for (int32_t k = 0; k < 20; ++k) {
        double a = 2 * M_PI * unit(random), r = 7000 * std::sqrt(unit(random));
        input.densityContours.push_back(
            Ring(r * std::cos(a), r * std::sin(a), 600 + 900 * unit(random), 24, random, 0.2));
        input.densities.push_back(size * (0.5 + unit(random)));
    }
    return input;
}

} // namespace meshgen_fixtures
