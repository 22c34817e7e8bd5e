// The layer kind "Domain": an information layer of domain contours (outlines,
// islands and wells) whose one parameter "Density" keeps its name when the
// layer is renamed. Stored under "geol".
#pragma once

#include "AContourLayer.h"

class AGeographicLayer : public AContourLayer {
public:
    AGeographicLayer(ACommandHandler* owner, AInterfaceObject* parent, const AScreenPoint& origin,
                     const String& kindName, ALayerManager* manager);
    // For reading.
    AGeographicLayer() = default;

    void CreateFamily() override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();
    static ALayer* CreateGeographicLayer(ACommandHandler* owner, ALayer* parent, const String& kindName,
                                         ALayerManager* manager);

protected:
    bool IsOwnFamilyClass(const AGraphicContourFamily& family) const override;
};
