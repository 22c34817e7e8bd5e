/*
 * Drives the meshing phases in a fixed order over the shared state gAMG. AMG_Run clears that state
 * and prepares the boundary and the sizes; AMG_RunToTriangles calls it and goes on to the
 * triangles. Between phases the code asks whether to stop, and a phase that does not return
 * kAMG_Ok ends the run through Fail, which frees the arrays.
 */
#include "AMG_Run.h"

#include "AMG_Boundary.h"
#include "AMG_Completion.h"
#include "AMG_Front.h"
#include "AMG_FeatureSizes.h"
#include "AMG_RunState.h"
#include "AMG_SizeRaster.h"
#include "AMG_Subdivision.h"

double AMG_GrowthFactor(const AMG_Preferences& preferences)
{
    // A maxEdgeGrowth of 30 gives 1.4, and 0 still leaves a factor of 1.1.
    return 1.1 + preferences.maxEdgeGrowth / 100.0;
}

AMG_SizeSources AMG_SourcesOf(const AMG_Preferences& preferences)
{
    AMG_SizeSources sources;
    sources.w2w = preferences.w2w != 0;
    sources.c2w = preferences.c2w != 0;
    sources.c2c = preferences.c2c != 0;
    sources.smallSegment = preferences.smallSegment != 0;
    return sources;
}

void AMG_EndRun()
{
    AMG_FreeWorkArrays();
    AMG_FreeResultArrays();
}

namespace {
// Ends the run: everything freed, the phase's result passed on.
int32_t Fail(int32_t result)
{
    AMG_EndRun();
    return result;
}

// Reports the current triangle count as progress; a true answer means the run is to stop.
bool Stopped()
{
    return AMG_Progress(gAMG.triangleCount);
}

// Steps 4 to 8: the boundary chain and the interior points.
int32_t PrepareBoundary()
{
    int32_t result = AMG_PrepareBoundaryArrays();
    if (result != kAMG_Ok)
        return result;
    if (Stopped())
        return kAMG_Stopped;
    if ((result = AMG_DropCollinearVertices()) != kAMG_Ok || (result = AMG_CopyOutlinePoints()) != kAMG_Ok)
        return result;
    if (Stopped())
        return kAMG_Stopped;
    AMG_OrientContours();
    // Taken after the collinear vertices are dropped and the contours oriented. AMG_CheckResult
    // later compares the mesh's area with this value.
    gAMG.domainArea = AMG_KeptDomainArea();
    if (Stopped())
        return kAMG_Stopped;
    if ((result = AMG_BuildBoundary()) != kAMG_Ok)
        return result;
    if (Stopped())
        return kAMG_Stopped;
    return AMG_CopyInteriorPoints();
}

// Steps 9 to 13: the smallest size, the size raster and the feature sizes.
int32_t PrepareSizes(const AMG_SizeSources& sources)
{
    gAMG.smallestSize = AMG_EstimateMinimumSize(sources);
    AMG_FreeContourArrays();
    int32_t result = AMG_BuildSizeRaster();
    if (result != kAMG_Ok)
        return result;
    AMG_ShiftPointsToOrigin();
    AMG_FreeContourArrays();
    int32_t count = 0;
    // Either failure becomes kAMG_Failed here, whereas the other steps pass on their own result.
    if (AMG_CopyBoundaryContours(&count) != kAMG_Ok || AMG_DropCollinearVertices() != kAMG_Ok)
        return kAMG_Failed;
    AMG_OrientContours();
    if (Stopped())
        return kAMG_Stopped;
    // The contours were copied again after the points had been shifted, so they need their own
    // shift to share the same origin.
    AMG_ShiftContoursToOrigin();
    if ((result = AMG_ApplyFeatureSizes(sources)) != kAMG_Ok)
        return result;
    if (Stopped())
        return kAMG_Stopped;
    AMG_InteriorPoint* points = AMG_Elements<AMG_InteriorPoint>(gAMG.interior);
    for (int32_t i = 0; i < gAMG.interiorCount; ++i)
        points[i].value = 0.0;
    return kAMG_Ok;
}
// Steps 14 to 19: the count question, the boundary nodes, the front and the completion.
int32_t Triangulate()
{
    gAMG.estimatedCount = AMG_EstimateElementCount();
    // Any answer but kAMG_Ok counts as a stop, not a failure, and comes before the boundary is
    // subdivided.
    if (AMG_ConfirmElementCount(gAMG.estimatedCount) != kAMG_Ok)
        return kAMG_Stopped;
    int32_t result = AMG_SubdivideBoundary();
    if (result != kAMG_Ok)
        return result;
    if (Stopped())
        return kAMG_Stopped;
    AMG_ComputeFrontAngles();
    if (Stopped())
        return kAMG_Stopped;
    if ((result = AMG_AdvanceFront()) != kAMG_Ok)
        return result;
    if (Stopped())
        return kAMG_Stopped;
    if ((result = AMG_MarkInteriorPointNodes()) != kAMG_Ok)
        return result;
    AMG_JoinBridgeNodes();
    AMG_FixInnerLineNodes();
    if (Stopped())
        return kAMG_Stopped;
    return AMG_CheckTriangles();
}
} // namespace

int32_t AMG_RunToTriangles(const AMG_Preferences& preferences)
{
    int32_t result = AMG_Run(preferences);
    // AMG_Run has already freed everything when it fails, so its result is returned directly.
    // After success only the work arrays go; the results stay until AMG_EndRun.
    if (result != kAMG_Ok)
        return result;
    if ((result = Triangulate()) != kAMG_Ok)
        return Fail(result);
    AMG_FreeWorkArrays();
    return kAMG_Ok;
}

int32_t AMG_Run(const AMG_Preferences& preferences)
{
    // Arrays a previous successful run left for its later phases go before the state is cleared.
    AMG_EndRun();
    AMG_ResetState();
    AMG_SizeSources sources = AMG_SourcesOf(preferences);
    // Must follow AMG_ResetState, which clears the state this value is stored in.
    gAMG.growthFactor = AMG_GrowthFactor(preferences);
    if (Stopped())
        return Fail(kAMG_Stopped);
    if (AMG_InitArrays() != kAMG_Ok)
        return Fail(kAMG_Failed);
    if (Stopped())
        return Fail(kAMG_Stopped);
    int32_t result = PrepareBoundary();
    if (result != kAMG_Ok)
        return Fail(result);
    if ((result = PrepareSizes(sources)) != kAMG_Ok)
        return Fail(result);
    return kAMG_Ok;
}
