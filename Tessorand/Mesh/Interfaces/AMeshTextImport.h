#pragma once
// The mesh layer's text import: the counts line, node lines and element lines
// of the mesh text export read into an empty mesh, all or nothing.
#include <cstdint>
#include <iosfwd>

class AMeshLayer;
class ARect;

class AMeshTextImport {
public:
    // Error 2001 (kind 3) on a damaged file, with the mesh as it was; the
    // extent grows to hold every node read. A progress dialog when asked.
    static void Read(AMeshLayer& layer, std::istream& in, ARect* bounds, bool withProgress);
};
