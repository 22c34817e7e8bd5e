#pragma once
// Automatic meshing: fills one clicked outline of the mesh layer's domain
// layer, or every outline after the "Mesh all" dialog, with triangles through
// the generator. For each outline it gathers the boundary contours, the
// density contours with their densities and the wells with theirs, settles
// zero densities and elements already inside the outline, and hands the
// lists to the generator. Not undoable; the mesh layer is hidden while it
// runs and shown afterwards, also after a failure.

#include <cstdint>

#include "ACommand.h"
#include "AMG_Types.h"
#include "APoint.h"
#include "String.h"
#include "YBlock.h"

class AGraphicContour;
class AGraphicContourFamily;
class ALayer;
class AMeshLayer;

class AAMGCommand : public ACommand {
public:
    // The generator entry (AMG_GenerateMesh unless a test installs another).
    using Generator = void (*)(AMeshLayer* layer, const AMG_Preferences& preferences, int32_t smoothPasses,
                               const YBlock<AGraphicContour*>& boundary, const YBlock<AGraphicContour*>& density,
                               const YBlock<double>& densities, const YBlock<APoint>& wells,
                               const YBlock<double>& wellDensities, const String& name);

    // Without an outline every outline is meshed after the dialog.
    AAMGCommand(int16_t number, ACommandHandler* document, AMeshLayer* layer, AGraphicContour* outline);

    void Do() override;
    // Meshes the current outline under the display name.
    virtual void MeshOutline(const String& name);

    // Null installs AMG_GenerateMesh again.
    static void SetGenerator(Generator generator);

private:
    void MeshAll();
    void Gather(AGraphicContourFamily* family);
    double DensityOf(AGraphicContour* contour, ALayer* layer);
    // False when the outline is to be skipped.
    bool SettleZeroDensities();
    bool SettleExistingElements();
    void RemoveDensityAt(int32_t index);
    void ClearLists();

    AMeshLayer* layer = nullptr;
    AGraphicContour* outline = nullptr;
    int32_t meshAll = 0;
    int32_t ignoreZeroDensities = 0;
    int32_t removeElements = 0;
    YBlock<AGraphicContour*> boundary;
    YBlock<AGraphicContour*> density;
    YBlock<double> densities;
    YBlock<APoint> wells;
    YBlock<double> wellDensities;
    // The outlines that meshing all skipped for their density, one line each.
    String skippedOutlines;
};
