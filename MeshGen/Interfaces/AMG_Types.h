// Records of the mesh generator core; every real is a double.
#pragma once

#include <cstdint>

// The core's pi, used throughout in place of the library's full-precision value.
inline constexpr double kAMG_Pi = 3.141592653;

// Results of the core's phases and of a run.
inline constexpr int32_t kAMG_Ok = 0;
inline constexpr int32_t kAMG_Failed = -1;
inline constexpr int32_t kAMG_BadGeometry = -2;
inline constexpr int32_t kAMG_Stopped = -9;

struct AMG_Vertex {
    double x;
    double y;
    // In the contour set: 0.0 for a vertex kept by the collinear test, 1.0 for one dropped.
    double z;
};

struct AMG_InteriorPoint {
    double x;
    double y;
    // The requested size when read in; 0.0 once the front may place a node here.
    double value;
};

// Two chain edges on one line walked in opposite directions.
struct AMG_TwinPair {
    int32_t first;  // chain position of the later-walked edge
    int32_t second; // chain position of the earlier-walked edge
    int32_t firstStart;
    int32_t firstEnd;
    int32_t kind; // 0 bridge, 1 inner edge of an open contour, 2 its tip edge
};

inline constexpr int32_t kAMG_BridgePair = 0;
inline constexpr int32_t kAMG_InnerEdgePair = 1;
inline constexpr int32_t kAMG_TipEdgePair = 2;

struct AMG_Point {
    double x;
    double y;
    int32_t flag;
};

struct AMG_Triangle {
    int32_t points[3];
};

// The fields of the document's preferences the core reads; a switch is set when non-zero.
struct AMG_Preferences {
    int32_t maxEdgeGrowth = 0;
    int32_t c2c = 0;
    int32_t c2w = 0;
    int32_t w2w = 0;
    int32_t smallSegment = 0;
};

// The size sources of a run with their factors.
struct AMG_SizeSources {
    bool w2w = false;
    bool c2w = false;
    bool c2c = false;
    bool smallSegment = false;
    double w2wFactor = 0.25;
    double c2wFactor = 0.25;
    double c2cFactor = 0.6;
    double smallSegmentFactor = 1.3;
};
