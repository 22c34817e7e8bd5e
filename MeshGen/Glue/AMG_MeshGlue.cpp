#include "AMG_MeshGlue.h"

#include "AContour.h"
#include "AMG_Run.h"
#include "AMG_RunState.h"
#include "AMesh.h"
#include "AMeshNode.h"
#include "ATriangle.h"

#include <vector>

namespace {
AMG_InputContour ContourPoints(const AContour* contour)
{
    AMG_InputContour points;
    const APointList& list = contour->Points();
    for (int32_t i = 0; i < list.Count(); ++i) {
        APoint p = list.GetPoint(i);
        points.push_back({p.x, p.y});
    }
    return points;
}

bool gRunning = false;

// Marks the run as going for as long as it lives.
class RunGuard {
public:
    RunGuard() { gRunning = true; }
    ~RunGuard() { gRunning = false; }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
};

void Smooth(AMesh* mesh, int32_t passes)
{
    for (int32_t pass = 0; pass < passes; ++pass) {
        mesh->SmoothNodes();
        mesh->ImproveElements();
    }
}
} // namespace

AMG_Input AMG_InputFromContours(const YBlock<AContour*>& boundary, const YBlock<AContour*>& density,
                                const YBlock<double>& densities, const YBlock<APoint>& wells,
                                const YBlock<double>& wellSizes)
{
    AMG_Input input;
    for (int32_t i = 0; i < boundary.Count(); ++i)
        input.boundaryContours.push_back(ContourPoints(boundary.Item(i)));
    for (int32_t i = 0; i < density.Count(); ++i)
        input.densityContours.push_back(ContourPoints(density.Item(i)));
    for (int32_t i = 0; i < densities.Count(); ++i)
        input.densities.push_back(densities.Item(i));
    for (int32_t i = 0; i < wells.Count(); ++i)
        input.interiorPoints.push_back({wells.Item(i).x, wells.Item(i).y});
    for (int32_t i = 0; i < wellSizes.Count(); ++i)
        input.interiorSizes.push_back(wellSizes.Item(i));
    return input;
}

void AMG_BuildMesh(AMesh* mesh, int32_t smoothPasses)
{
    const AMG_Point* points = AMG_Elements<AMG_Point>(gAMG.points);
    const AMG_Triangle* triangles = AMG_Elements<AMG_Triangle>(gAMG.triangles);
    const int32_t* flags = AMG_Elements<int32_t>(gAMG.nodeFlags);
    std::vector<AMeshNode*> nodes(gAMG.pointCount, nullptr);
    YBlock<AMeshNode*> made;
    YBlock<AElement*> elements;
    for (int32_t t = 0; t < gAMG.triangleCount; ++t) {
        AMeshNode* corners[3];
        for (int32_t c = 0; c < 3; ++c) {
            int32_t p = triangles[t].points[c];
            if (nodes[p] == nullptr) {
                nodes[p] = new AMeshNode(APoint(points[p].x + gAMG.originX, points[p].y + gAMG.originY));
                if (flags[p] == 0)
                    nodes[p]->SetFixed(1);
                made.InsertAt(nodes[p], -1);
            }
            corners[c] = nodes[p];
        }
        auto* triangle = new ATriangle();
        triangle->SetNodes(corners[0], corners[1], corners[2]);
        elements.InsertAt(triangle, -1);
    }
    mesh->AddElements(elements);
    Smooth(mesh, smoothPasses);
    for (int32_t i = 0; i < made.Count(); ++i)
        made.Item(i)->SetFixed(0);
}

int32_t AMG_MeshInto(AMesh* mesh, const AMG_Input& input, const AMG_Preferences& preferences, int32_t smoothPasses)
{
    if (gRunning)
        return kAMG_Stopped;
    RunGuard guard;
    const AMG_Input* previous = AMG_GetInput();
    AMG_SetInput(&input);
    int32_t result = AMG_RunToTriangles(preferences);
    if (result == kAMG_Ok)
        AMG_BuildMesh(mesh, smoothPasses);
    AMG_EndRun();
    AMG_SetInput(previous);
    return result;
}
