#pragma once
// What the editing tools post that other subsystems build: the mesh and grid
// commands, the creation trackers and the contour family of a domain layer.
// Each entry stays null until its subsystem installs it; a tool whose entry
// is null posts nothing for that action.

#include <cstdint>

#include "AScreenPoint.h"
#include "AScreenRect.h"

class ACommand;
class ACommandHandler;
class AContour;
class AGraphicContourFamily;
class AGraphicMesh;
class ALayer;
struct AMG_Preferences;

struct AToolCommandFactories {
    // The automatic mesh of an outline (number, document, mesh layer, outline).
    ACommand* (*automaticMesh)(int16_t number, ACommandHandler* document, ALayer* layer, AContour* outline) = nullptr;
    // The automatic grid of an outline, within a limiting rectangle or none.
    ACommand* (*automaticGrid)(int16_t number, ALayer* layer, AContour* outline, const AScreenRect* limit) = nullptr;
    ACommand* (*detach)(int16_t number, ALayer* layer, AGraphicMesh* mesh, bool drag,
                        const AScreenPoint& point) = nullptr;
    // The element creation tracker from the press point.
    ACommand* (*createElement)(ALayer* layer, const AScreenPoint& press) = nullptr;
    // The contour creation tracker from the press point.
    ACommand* (*createContour)(ALayer* layer, const AScreenPoint& press, bool closed, bool onePoint) = nullptr;
    ACommand* (*smooth)(int16_t number, ALayer* layer, ACommandHandler* document, AGraphicMesh* mesh) = nullptr;
    ACommand* (*refine)(int16_t number, ALayer* layer, AGraphicMesh* mesh) = nullptr;
    // The generator's settings of a document: its switches and smoothing passes.
    void (*meshSettings)(ACommandHandler* document, AMG_Preferences* preferences, int32_t* smoothPasses) = nullptr;
    // The smallest angle an element may have in a document, in radians.
    double (*minimumAngle)(ACommandHandler* document) = nullptr;
    // The contour family of a domain layer, or null.
    AGraphicContourFamily* (*contourFamily)(ALayer* domainLayer) = nullptr;

    // The one set of the program.
    static AToolCommandFactories& Installed();
};
