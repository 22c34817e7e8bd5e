// Reads a domain written as "boundary N: (x, y) ...", "density N = d: (x, y) ...",
// "well (x, y) size s" and "prefs growth G c2c A c2w B w2w C small D, fast mode" lines.
#pragma once

#include "AMG_Input.h"
#include "AMG_Types.h"

#include <fstream>
#include <sstream>
#include <string>

// Turns a text description of a domain into the contours, points, preferences and mode that a
// meshing test needs. ReadRepro chooses a branch by the word a line starts with, skips lines it
// does not know, and leaves the coordinate pairs to ReproPoints. The read flag stays false when
// the file could not be opened or is empty.
struct ReproDomain {
    AMG_Input input;
    AMG_Preferences prefs;
    AMG_Mode mode = AMG_Mode::kFast;
    bool read = false;
};

inline AMG_InputContour ReproPoints(const std::string& text)
{
    AMG_InputContour points;
    size_t at = 0;
    while ((at = text.find('(', at)) != std::string::npos) {
        double x = 0, y = 0;
        if (std::sscanf(text.c_str() + at, "(%lf, %lf)", &x, &y) == 2)
            points.push_back({x, y});
        // One step past the parenthesis, so a group that is not a number pair adds no point and
        // the search goes on.
        ++at;
    }
    return points;
}

inline ReproDomain ReadRepro(const std::string& name)
{
    ReproDomain d;
    std::ifstream in(std::string(MESHGEN_DATA_DIR) + "/" + name);
    std::string line;
    while (std::getline(in, line)) {
        d.read = true;
        if (line.rfind("boundary", 0) == 0) {
            d.input.boundaryContours.push_back(ReproPoints(line.substr(line.find(':'))));
        } else if (line.rfind("density", 0) == 0) {
            // Sizes and contours grow together: entry i of one belongs to entry i of the other.
            d.input.densities.push_back(std::stod(line.substr(line.find('=') + 1)));
            d.input.densityContours.push_back(ReproPoints(line.substr(line.find(':'))));
        } else if (line.rfind("well", 0) == 0) {
            AMG_InputContour p = ReproPoints(line);
            d.input.interiorPoints.push_back(p.at(0));
            d.input.interiorSizes.push_back(std::stod(line.substr(line.find("size") + 4)));
        } else if (line.rfind("prefs", 0) == 0) {
            // Matching stops at the first word that differs, and the fields after it keep their
            // earlier values.
            std::sscanf(line.c_str(), "prefs growth %d c2c %d c2w %d w2w %d small %d", &d.prefs.maxEdgeGrowth,
                        &d.prefs.c2c, &d.prefs.c2w, &d.prefs.w2w, &d.prefs.smallSegment);
            d.mode = line.find("reference") != std::string::npos ? AMG_Mode::kReference : AMG_Mode::kFast;
        }
    }
    return d;
}
