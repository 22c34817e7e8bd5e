// Inputs and inspection helpers shared by the generator core's tests.
#pragma once

#include "AMG_Input.h"
#include "AMG_Run.h"
#include "AMG_RunState.h"

#include <gtest/gtest.h>

#include <vector>

// Five points, the last equal to the first, which closes the contour. The default order is
// counter-clockwise.
inline AMG_InputContour Rectangle(double x0, double y0, double x1, double y1, bool clockwise = false)
{
    if (clockwise)
        return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

// An outline with its density and no wells.
inline AMG_Input DomainInput(const AMG_InputContour& outline, double density)
{
    AMG_Input input;
    // The same outline bounds the domain and carries the density, and densities[0] belongs to
    // densityContours[0].
    input.boundaryContours = {outline};
    input.densityContours = {outline};
    input.densities = {density};
    return input;
}

// Holds copies, so it can be read after the run has ended. If the run failed, only result is
// meaningful.
struct Snapshot {
    int32_t result = 0;
    std::vector<AMG_Vertex> chain;
    std::vector<AMG_TwinPair> twins;
    std::vector<int32_t> connected;
    std::vector<double> sizes;
    std::vector<int32_t> cellFlags;
    double smallestSize = 0;
    double originX = 0;
    double originY = 0;
    double cellSize = 0;
    int32_t columns = 0;
    int32_t rows = 0;
};

// Runs the core and copies what it left; the arrays are freed afterwards.
inline Snapshot RunAndTake(const AMG_Input& input, const AMG_Preferences& preferences = {},
                           AMG_Mode mode = AMG_Mode::kFast)
{
    AMG_SetInput(&input);
    AMG_SetMode(mode);
    Snapshot s;
    s.result = AMG_Run(preferences);
    if (s.result == kAMG_Ok) {
        s.chain.assign(AMG_Chain(), AMG_Chain() + gAMG.chainCount);
        s.twins.assign(AMG_Twins(), AMG_Twins() + gAMG.twinCount);
        const int32_t* connected = AMG_Elements<int32_t>(gAMG.connected);
        s.connected.assign(connected, connected + gAMG.connected.count);
        // The raster has one row and one column more than the cell counts: 3 columns and 2 rows
        // give 3 × 4 = 12 entries.
        int32_t cells = (gAMG.rows + 1) * gAMG.stride;
        const double* sizes = AMG_Elements<double>(gAMG.sizeRaster);
        const int32_t* flags = AMG_Elements<int32_t>(gAMG.cellFlags);
        s.sizes.assign(sizes, sizes + cells);
        s.cellFlags.assign(flags, flags + cells);
        s.smallestSize = gAMG.smallestSize;
        s.originX = gAMG.originX;
        s.originY = gAMG.originY;
        s.cellSize = gAMG.cellSize;
        s.columns = gAMG.columns;
        s.rows = gAMG.rows;
    }
    // Must follow the copying, and runs after a failure too. The input pointer and the mode are
    // then reset for the next test.
    AMG_EndRun();
    AMG_SetInput(nullptr);
    AMG_SetMode(AMG_Mode::kFast);
    return s;
}

inline double SizeAt(const Snapshot& s, int32_t column, int32_t row)
{
    // Rows are stored one after another with columns + 1 entries each: with 3 columns, column 1 of
    // row 2 is entry 9. The indices are not checked.
    return s.sizes[row * (s.columns + 1) + column];
}

// Lets one test body run once for each mode it is instantiated with.
class ModeTest : public ::testing::TestWithParam<AMG_Mode> {};

// Gives the readable suffix of a parameterised test's name; googletest needs it to be unique and
// free of spaces.
inline std::string ModeName(const ::testing::TestParamInfo<AMG_Mode>& info)
{
    return info.param == AMG_Mode::kFast ? "Fast" : "Reference";
}
