/*
 * Contours become the generator's input, the generator runs, and the triangles it leaves in gAMG
 * become nodes and elements of a mesh. AMG_MeshInto does this for a plain mesh and answers a
 * result code. AMG_GenerateMesh does it for a layer's drawn mesh with a progress dialog, break
 * checks and a final validity check, and raises errors instead. In both, the build has to come
 * between AMG_RunToTriangles and AMG_EndRun, because it reads the points, flags and triangles from
 * gAMG. The input pointer and gRunning are shared too, so one run goes at a time and the previous
 * input is put back afterwards.
 */
#include "AMG_MeshGlue.h"

#include "AMG_MeshCheck.h"

#include "AContour.h"
#include "AGraphicContour.h"
#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "AMG_Run.h"
#include "AMG_RunState.h"
#include "AMesh.h"
#include "AMeshLayer.h"
#include "AMeshNode.h"
#include "APendingError.h"
#include "AProgressDialog.h"
#include "ATriangle.h"
#include "BreakState.h"
#include "ERR.h"
#include "String.h"

#include <algorithm>
#include <climits>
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

// A plain flag against re-entry, not a lock between threads. A nested run would overwrite gAMG and
// the input pointer while the outer one still reads them.
bool gRunning = false;

// Marks the run as going for as long as it lives.
class RunGuard {
public:
    RunGuard() { gRunning = true; }
    ~RunGuard() { gRunning = false; }
    // Not copyable, because the destructor of a copy would clear the flag while the run still goes
    // on.
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
};

// A block of derived pointers does not convert to a block of base pointers, so the pointers are
// copied one by one. The contours themselves are shared with the caller's block.
YBlock<AContour*> AsContours(const YBlock<AGraphicContour*>& contours)
{
    YBlock<AContour*> out;
    for (int32_t i = 0; i < contours.Count(); ++i)
        out.InsertAt(contours.Item(i), -1);
    return out;
}

// The progress dialog of a run; none when it cannot be made (the run goes on without it).
AProgressDialog* OpenProgress(const String& name)
{
    AProgressDialog* progress = nullptr;
    ERR_FRAME(frame, "AMG") {
        progress = A_NEW AProgressDialog(String("Meshing ") + name + "...", true, false);
        progress->BeginPhase(0, 100, 10);
    }
    ERR_ON_FAILURE(frame) {
        progress = nullptr;
        // The error is cleared and the frame recovered, otherwise a missing dialog would end the
        // whole run. Users of the pointer test it for null.
        APendingError::Clear();
        ERR_Recover(&frame);
    }
    return progress;
}

// Takes the pointer by reference and nulls it, so a further call with the same variable does
// nothing.
void CloseProgress(AProgressDialog*& progress)
{
    if (progress)
        progress->Close(false);
    progress = nullptr;
}

// For results other than kAMG_Ok. A stop becomes the user's cancel, kAMG_Failed gives message
// 2009, and a code such as -2 falls through to message 2010.
[[noreturn]] void RaiseResult(int32_t result)
{
    if (result == kAMG_Stopped)
        APendingError::RaiseCancel();
    APendingError::Raise(APendingError::kError, kAMG_MeshingError,
                         result == kAMG_Failed ? kAMG_RunFailedMessage : kAMG_BadGeometryMessage);
}

// The check's verdict on a mesh the generator made: error 2004 with message 2012 naming the rule.
[[noreturn]] void RaiseInvalid(const AMG_MeshVerdict& verdict)
{
    // The parameter has to be in place before the raise, since control does not come back here.
    APendingError::SetParameter(1, String(AMG_MeshFaultText(verdict.fault)));
    APendingError::Raise(APendingError::kError, kAMG_MeshingError, kAMG_InvalidMeshMessage);
}

// Leaves through the caller's failure frame, so whatever was made before this call must already be
// recorded where the handler can find it.
void StopOnBreak()
{
    if (IsBreakRequested())
        APendingError::RaiseCancel();
}

void ShowSmoothingProgress(AProgressDialog* progress, const String& name, int32_t points, int32_t triangles,
                           int32_t passes)
{
    if (!progress)
        return;
    progress->SetTitle(String("Smoothing ") + name + "...");
    progress->SetMaxLabel(String(std::to_string(triangles).c_str()));
    // The 30 is divided among the passes in whole numbers: 2 passes get 15 each, 4 get 7 each,
    // more than 30 get 0. The caller's loop runs this with passes of at least 1, so the division
    // is defined.
    progress->BeginPhase(0, points, 30 / passes);
}

// What a build has made and not yet handed to the mesh.
struct DrawnBuild {
    // Node i stands for core point i until DeleteUnusedNodes empties the list; MakeElements and
    // Check rely on that order.
    YBlock<AGraphicNode*> nodes;
    YBlock<AGraphicElement*> elements;
    // Elements below this index are in the mesh, those from it on still belong to the build.
    // Clean-up splits the list here.
    int32_t handed = 0;
    // What the mesh held before the hand-over, as the passes may move and swap it.
    std::vector<std::pair<AMeshNode*, APoint>> earlierNodes;
    std::vector<std::pair<AElement*, std::vector<AMeshNode*>>> earlierElements;

    void MakeNodes(AProgressDialog* progress);
    void MakeElements(AProgressDialog* progress);
    void HandOver(AGraphicMesh& mesh, AProgressDialog* progress);
    void Smooth(AGraphicMesh& mesh, int32_t passes, AProgressDialog* progress, const String& name);
    void Remember(const AGraphicMesh& mesh);
    // The built mesh against the domain; raises the verdict of an invalid one.
    void Check() const;
    void TakeBack(AGraphicMesh& mesh);
    void FreeNodes();
    // The nodes that no element uses; none of them is in a mesh.
    void DeleteUnusedNodes();
    void DeleteUnhanded();
};

// Makes a node for each core point, used by a triangle or not, so that point numbers serve
// directly as indexes into nodes. The unused ones are deleted at the end.
void DrawnBuild::MakeNodes(AProgressDialog* progress)
{
    const AMG_Point* points = AMG_Elements<AMG_Point>(gAMG.points);
    const int32_t* flags = AMG_Elements<int32_t>(gAMG.nodeFlags);
    for (int32_t i = 0; i < gAMG.pointCount; ++i) {
        if (progress)
            progress->SetValue(i);
        StopOnBreak();
        // The core works relative to an origin; adding it back gives drawing coordinates.
        auto* node = A_NEW AGraphicNode(APoint(points[i].x + gAMG.originX, points[i].y + gAMG.originY));
        nodes.InsertAt(node, -1);
        // Flag 0 marks a node the core fixed. It stays fixed through the smoothing passes until
        // FreeNodes.
        if (flags[i] == 0)
            node->SetFixed(1);
    }
}

// Needs the complete node list, since the corner numbers index it.
void DrawnBuild::MakeElements(AProgressDialog* progress)
{
    const AMG_Triangle* triangles = AMG_Elements<AMG_Triangle>(gAMG.triangles);
    for (int32_t t = 0; t < gAMG.triangleCount; ++t) {
        if (progress)
            progress->SetValue(gAMG.pointCount + t);
        StopOnBreak();
        const int32_t* p = triangles[t].points;
        elements.InsertAt(A_NEW AGraphicElement(nodes.Item(p[0]), nodes.Item(p[1]), nodes.Item(p[2])), -1);
    }
}

// Counts with the member rather than a local, so that a break or failure leaves handed at the
// number of elements the mesh has taken.
void DrawnBuild::HandOver(AGraphicMesh& mesh, AProgressDialog* progress)
{
    for (; handed < elements.Count(); ++handed) {
        if (progress)
            progress->SetValue(gAMG.pointCount + gAMG.triangleCount + handed);
        // Checked before the element is added, so a break here leaves the current element on the
        // unhanded side.
        StopOnBreak();
        mesh.AddElement(elements.Item(handed));
    }
    if (progress)
        progress->FinishPhase();
}

// The passes work on the whole mesh, so they can also move nodes and change elements that were
// there before the build. That is why Remember must have run. With 0 passes nothing happens.
void DrawnBuild::Smooth(AGraphicMesh& mesh, int32_t passes, AProgressDialog* progress, const String& name)
{
    for (int32_t pass = 0; pass < passes; ++pass) {
        ShowSmoothingProgress(progress, name, gAMG.pointCount, gAMG.triangleCount, passes);
        if (progress)
            mesh.SmoothAllNodes(*progress);
        else
            mesh.SmoothNodes();
        StopOnBreak();
        mesh.ImproveElements();
        StopOnBreak();
        if (progress)
            progress->FinishPhase();
    }
}

// Must run before HandOver, or the build's own nodes and elements would be recorded as earlier
// ones. Corners are kept as pointers and positions as values.
void DrawnBuild::Remember(const AGraphicMesh& mesh)
{
    earlierNodes.reserve(mesh.NodeCount());
    for (int32_t i = 0; i < mesh.NodeCount(); ++i)
        earlierNodes.push_back({mesh.NodeAt(i), mesh.NodeAt(i)->GetPosition()});
    earlierElements.reserve(mesh.ElementCount());
    for (int32_t i = 0; i < mesh.ElementCount(); ++i) {
        AElement* e = mesh.ElementAt(i);
        std::vector<AMeshNode*> corners;
        for (uint16_t k = 0; k < e->NodeCount(); ++k)
            corners.push_back(e->GetNode(k));
        earlierElements.push_back({e, std::move(corners)});
    }
}

// Translates the elements' node pointers back into indexes of this build and gives points and
// triangles to AMG_CheckMesh. It reads the current input and gAMG.domainArea, so the run must not
// have ended yet.
void DrawnBuild::Check() const
{
    // The mesh numbered the nodes it took in one after another: a number leads to its node's
    // place in the build without a search.
    int32_t lowest = INT32_MAX, highest = -1;
    std::vector<AMG_InputPoint> points(nodes.Count());
    for (int32_t i = 0; i < nodes.Count(); ++i) {
        const APoint p = nodes.Item(i)->GetPosition();
        points[i] = {p.x, p.y};
        // Nodes with a negative number are left out of the range, but keep their place in points.
        if (const int32_t number = nodes.Item(i)->GetNumber(); number >= 0) {
            lowest = std::min(lowest, number);
            highest = std::max(highest, number);
        }
    }
    // Numbers 40, 41 and 43 give 4 places, with -1 left for 42. When no node has a number, highest
    // stays below lowest and the table is empty.
    std::vector<int32_t> place(highest >= lowest ? highest - lowest + 1 : 0, -1);
    for (int32_t i = 0; i < nodes.Count(); ++i)
        if (const int32_t number = nodes.Item(i)->GetNumber(); number >= 0)
            place[number - lowest] = i;
    // Answers -1 for a null corner, a number outside the range or a gap in it, so a corner foreign
    // to the build shows up as an invalid index. With an empty table the range test fails before
    // any access.
    auto indexOf = [&](const AMeshNode* node) {
        const int32_t number = node ? node->GetNumber() : -1;
        return number >= lowest && number <= highest ? place[number - lowest] : -1;
    };
    std::vector<AMG_Triangle> triangles(elements.Count());
    for (int32_t t = 0; t < elements.Count(); ++t)
        for (uint16_t k = 0; k < 3; ++k)
            triangles[t].points[k] = indexOf(elements.Item(t)->GetNode(k));
    const AMG_MeshVerdict verdict = AMG_CheckMesh(points, triangles, AMG_DomainOf(*AMG_GetInput(), gAMG.domainArea));
    if (!verdict.Valid())
        RaiseInvalid(verdict);
}

// Undoes the hand-over and the passes: the build's elements leave the mesh and are deleted, then
// earlier elements get their old corners and earlier nodes their old positions.
void DrawnBuild::TakeBack(AGraphicMesh& mesh)
{
    // Detached first, so the mesh lets go of every node they used.
    YBlock<AElement*> ours;
    for (int32_t j = 0; j < handed; ++j) {
        AElement* e = elements.Item(j);
        for (uint16_t k = 0; k < e->NodeCount(); ++k)
            e->GetNode(k)->RemoveElement(e);
        ours.InsertAt(e, -1);
    }
    if (ours.Count() > 0)
        mesh.RemoveDetachedElements(ours);
    // Deleted after the mesh has dropped them, so it holds no pointer to a deleted element.
    for (int32_t j = 0; j < handed; ++j)
        A_DELETE(elements.Item(j));
    // What is left are the elements not handed over yet.
    const int32_t left = elements.Count() - handed;
    // With 10 elements and 4 handed, items 4 to 9 move to 0 to 5 and the count becomes 6. As
    // handed is then 0, DeleteUnhanded deletes all six.
    for (int32_t j = 0; j < left; ++j)
        elements.At(j) = elements.Item(handed + j);
    elements.SetCount(left);
    handed = 0;
    bool changed = false;
    // An element whose corners are the same nodes in the same order is skipped; the others are
    // relinked.
    for (auto& [element, corners] : earlierElements) {
        bool same = true;
        for (uint16_t k = 0; k < element->NodeCount(); ++k)
            same = same && element->GetNode(k) == corners[k];
        if (same)
            continue;
        changed = true;
        // The current corners must let go of the element first; once SetNode has replaced them,
        // they can no longer be reached through it.
        for (uint16_t k = 0; k < element->NodeCount(); ++k)
            element->GetNode(k)->RemoveElement(element);
        for (uint16_t k = 0; k < element->NodeCount(); ++k)
            element->SetNode(k, corners[k]);
        for (uint16_t k = 0; k < element->NodeCount(); ++k)
            corners[k]->AddElement(element);
    }
    // Exact comparison is enough, because an unmoved node still has the very values that were
    // recorded.
    for (auto& [node, position] : earlierNodes)
        if (node->GetPosition().x != position.x || node->GetPosition().y != position.y) {
            node->SetPosition(position);
            changed = true;
        }
    // One notice after all repairs, and none when the earlier part of the mesh was untouched.
    if (changed)
        mesh.NotifyAllMoved();
}

// Runs on success and on failure, and before DeleteUnusedNodes, which empties the list it walks.
void DrawnBuild::FreeNodes()
{
    for (int32_t i = 0; i < nodes.Count(); ++i)
        nodes.Item(i)->SetFixed(0);
}

// Nodes with elements are left to the mesh and merely dropped from the list. On failure
// DeleteUnhanded comes first, so no unhanded element still points to a node deleted here.
void DrawnBuild::DeleteUnusedNodes()
{
    for (int32_t i = 0; i < nodes.Count(); ++i)
        if (nodes.Item(i)->ElementCount() == 0)
            A_DELETE(nodes.Item(i));
    nodes.SetCount(0);
}

void DrawnBuild::DeleteUnhanded()
{
    for (int32_t j = handed; j < elements.Count(); ++j)
        A_DELETE(elements.Item(j));
    elements.SetCount(0);
}

void Smooth(AMesh* mesh, int32_t passes)
{
    for (int32_t pass = 0; pass < passes; ++pass) {
        mesh->SmoothNodes();
        mesh->ImproveElements();
    }
}
} // namespace

// Order is kept throughout, so density i stays with density contour i and size i with well i. The
// progress dialog is not set here.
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
    // Nodes by core point number, null until a triangle first uses the point.
    std::vector<AMeshNode*> nodes(gAMG.pointCount, nullptr);
    YBlock<AMeshNode*> made;
    YBlock<AElement*> elements;
    for (int32_t t = 0; t < gAMG.triangleCount; ++t) {
        AMeshNode* corners[3];
        for (int32_t c = 0; c < 3; ++c) {
            int32_t p = triangles[t].points[c];
            // Triangles 0 1 2 and 0 2 3 share two points: the first makes three nodes, the second
            // just the one for point 3.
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
    // Frees the nodes made here; nodes that were already fixed in the mesh are not touched.
    for (int32_t i = 0; i < made.Count(); ++i)
        made.Item(i)->SetFixed(0);
}

int32_t AMG_MeshInto(AMesh* mesh, const AMG_Input& input, const AMG_Preferences& preferences, int32_t smoothPasses)
{
    // Tested before the guard exists, since the guard of a refused call would clear the flag of
    // the outer run on return.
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

void AMG_BuildDrawnMesh(AMeshLayer* layer, int32_t smoothPasses, AProgressDialog* progress, const String& name)
{
    // Declared outside the frame so that the failure handler can reach what was made so far.
    DrawnBuild build;
    AGraphicMesh& mesh = layer->GetMesh();
    ERR_FRAME(frame, "AMG") {
        if (progress) {
            progress->SetTitle(String("Building data structure ") + name + "...");
            // The range has one step per node and two per triangle. With 100 points and 180
            // triangles, nodes report 0 to 99, elements 100 to 279 and the hand-over 280 to 459 of
            // 460.
            progress->BeginPhase(0, double(gAMG.pointCount) + 2.0 * gAMG.triangleCount, 15);
        }
        build.MakeNodes(progress);
        build.MakeElements(progress);
        build.Remember(mesh);
        build.HandOver(mesh, progress);
        build.Smooth(mesh, smoothPasses, progress, name);
        // Comes after the passes, which may themselves spoil the mesh, and before the element list
        // is emptied, which it needs.
        build.Check();
        build.FreeNodes();
        // The mesh has taken the elements; emptying the list forgets them without deleting them.
        build.elements.SetCount(0);
        build.DeleteUnusedNodes();
        layer->SetVisible(1);
        static_cast<AGraphicItem&>(mesh).Invalidate(layer);
    }
    // After a break or an invalid verdict TakeBack runs first and resets handed. After another
    // failure the handed elements stay in the mesh, and just the rest are deleted.
    ERR_ON_FAILURE(frame) {
        build.FreeNodes();
        // A break or an invalid result leaves the mesh as it was before the build.
        if (APendingError::ErrorNumber() == APendingError::kCancelError ||
            (APendingError::ErrorNumber() == kAMG_MeshingError &&
             APendingError::MessageNumber() == kAMG_InvalidMeshMessage))
            build.TakeBack(mesh);
        build.DeleteUnhanded();
        build.DeleteUnusedNodes();
    }
}

void AMG_GenerateMesh(AMeshLayer* layer, const AMG_Preferences& preferences, int32_t smoothPasses,
                      const YBlock<AGraphicContour*>& boundary, const YBlock<AGraphicContour*>& density,
                      const YBlock<double>& densities, const YBlock<APoint>& wells, const YBlock<double>& wellSizes,
                      const String& name)
{
    // An event handled by the progress dialog of a run may ask for another one.
    if (gRunning)
        APendingError::RaiseCancel();
    RunGuard guard;
    // The converted blocks are temporaries; the input holds copies of the coordinates, so nothing
    // in it depends on them.
    AMG_Input input = AMG_InputFromContours(AsContours(boundary), AsContours(density), densities, wells, wellSizes);
    AProgressDialog* progress = OpenProgress(name);
    input.progress = progress;
    const AMG_Input* previous = AMG_GetInput();
    // The input is local to this call, so both the normal path and the failure handler must put
    // the previous pointer back before it goes out of scope.
    AMG_SetInput(&input);
    ERR_FRAME(frame, "AMG") {
        const int32_t result = AMG_RunToTriangles(preferences);
        if (result != kAMG_Ok)
            RaiseResult(result);
        // The built mesh is checked once the passes have run; a failing one is taken back.
        AMG_BuildDrawnMesh(layer, smoothPasses, progress, name);
        AMG_EndRun();
        AMG_SetInput(previous);
        CloseProgress(progress);
    }
    // Repeats the closing steps for a failed run or build; the error then goes on to the caller.
    ERR_ON_FAILURE(frame) {
        AMG_EndRun();
        AMG_SetInput(previous);
        CloseProgress(progress);
    }
}
