// What the generator core reads of one domain: filled by the glue from the contours, by tests directly.
#pragma once

#include <cstdint>
#include <vector>

class AProgressDialog;

struct AMG_InputPoint {
    double x;
    double y;
};

using AMG_InputContour = std::vector<AMG_InputPoint>;

struct AMG_Input {
    // The domain outline first, then its islands and inner lines.
    std::vector<AMG_InputContour> boundaryContours;
    // The outline first, then the further contours with a density; one density each.
    std::vector<AMG_InputContour> densityContours;
    std::vector<double> densities;
    // Wells and, index for index, their requested sizes.
    std::vector<AMG_InputPoint> interiorPoints;
    std::vector<double> interiorSizes;
    // False when the caller gave no interior point list at all (an empty list is valid).
    bool hasInteriorList = true;
    // Receives the progress values; none in tests.
    AProgressDialog* progress = nullptr;
};

// The literal loops (reference) or the indexed searches with the same results (fast).
enum class AMG_Mode { kReference, kFast };

// The input of the next runs; the caller keeps it alive while they run.
void AMG_SetInput(const AMG_Input* input);
const AMG_Input* AMG_GetInput();
void AMG_SetMode(AMG_Mode mode);
AMG_Mode AMG_GetMode();
