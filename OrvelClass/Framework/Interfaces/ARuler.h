#pragma once
// One of a scroller's two rulers: major ticks every division, labelled with
// the world coordinate in small digit icons, and minor ticks between them.
// Divisions are 1, 2 or 5 times a power of ten, about 100 pixels apart.

#include <cstdint>

#include "AObject.h"
#include "AScreenPoint.h"
#include "AScreenRect16.h"

class AInterfaceObject;
class ARulerScale;

class ARuler : public AObject {
public:
    // Orientation 0 horizontal, 1 vertical; the owner is the scroller drawn into.
    ARuler(AInterfaceObject* owner, int32_t orientation);
    ~ARuler() override = default;

    // Draws the ruler in the part rectangle for the scroll origin.
    virtual void Draw(const AScreenRect16& part, const AScreenPoint& origin);
    virtual void ClipOnly(const AScreenRect16& rect);
    // Horizontal ruler only: the marker tick in inverting colours, twice.
    virtual void DrawMarker(const AScreenRect16& part, const AScreenPoint& origin);
    virtual void DrawHorizontalTick(const AScreenRect16& part, const AScreenPoint& origin, double value, int32_t length,
                                    bool noLabel);
    virtual void DrawVerticalTick(const AScreenRect16& part, const AScreenPoint& origin, double value, int32_t length,
                                  bool noLabel);
    virtual void SetScaleManager(ARulerScale* scale);

    int32_t GetOrientation() const { return orientation; }

    // The division in world units for the scale (pixels per unit) so that
    // divisions lie near 1.43 times the minimum spacing apart; -1 when the
    // scale allows none. The number of subdivisions goes to subdivisions.
    static double ChooseUnitsPerDivision(int32_t minSpacing, double pixelsPerUnit, int32_t* subdivisions);

    // The glyph tables and the units font, from the module "Zoom".
    static void LoadGlyphs();

private:
    void DrawDivision(const AScreenRect16& part, const AScreenPoint& origin, double position, double units,
                      int32_t subdivisions);
    void DrawTick(const AScreenRect16& part, const AScreenPoint& origin, double value, int32_t length, bool noLabel);

    int32_t orientation;
    ARulerScale* scale = nullptr;
    AInterfaceObject* owner;
    double markerPosition = 0;
};
