#pragma once

#include "APictPlacement.h"
#include "APolylineTracker.h"

class APictLayer;

// "Create Polygon": a polygon of the vertices clicked, shown with the rubber
// line back to the first vertex and without vertex marks.
class ACreatePolygon : public APolylineTracker {
public:
    ACreatePolygon(APictLayer* layer, const AScreenPoint& start);

    bool ShowsVertexMarkers() override;
    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;

private:
    APictLayer* fLayer;
    APictPlacement fPlacement;
};
