/*
 * Collects points with the polyline tracker and places them as one polygon, leaving undo and redo
 * to the placement object.
 */
#include "ACreatePolygon.h"

#include "APictLayer.h"
#include "APictPolygon.h"

ACreatePolygon::ACreatePolygon(APictLayer* layer, const AScreenPoint& start)
    : APolylineTracker(layer, start, true, false, true, true), fLayer(layer), fPlacement(layer)
{}

bool ACreatePolygon::ShowsVertexMarkers()
{
    return false;
}

void ACreatePolygon::Do()
{
    // A cancelled or empty gesture places nothing, so no polygon is allocated for it.
    if (IsCancelled() || GetPoints().Count() == 0)
        return;
    fPlacement.Place(A_NEW APictPolygon(GetPoints()));
}

void ACreatePolygon::Undo()
{
    fPlacement.Undo();
}

void ACreatePolygon::Redo()
{
    fPlacement.Redo();
}

String ACreatePolygon::GetName()
{
    return String("Create Polygon");
}
