#pragma once
// The automatic grid of a domain outline, posted by the magic wand on a grid
// layer: lays column and row lines over the outline's box whose spacing
// follows the densities of the domain and density layers axis by axis,
// gives the new grid to the layer and deactivates the blocks whose centre
// lies outside every domain outline or in an island. It can instead keep the
// layer's grid and only compute which blocks are active. Not undoable.

#include <cstdint>

#include "AAutoGridAxis.h"
#include "ACommand.h"
#include "ARect.h"
#include "YBlock.h"

class AContour;
class AContourFamily;
class AGraphicContour;
class AGraphicContourFamily;
class AGraphicGrid;
class AGridLayer;
class ALayer;
class AProgressDialog;
struct AScreenRect;

class AAGGCommand : public ACommand {
public:
    // Message 1 of pool 4: the outline's density is not greater than 0.
    static constexpr uint16_t kZeroOutlineDensityMessage = 4001;

    AAGGCommand(int16_t number, AGridLayer* layer, AGraphicContour* outline);
    // A grid built and not handed to the layer goes with the command.
    ~AAGGCommand() override;

    // The factory the magic wand calls: a command for a grid layer and a drawn outline only.
    static ACommand* Create(int16_t number, ALayer* layer, AContour* outline, const AScreenRect* limit);

    void Do() override;
    AGridLayer* GetLayer() const { return layer_; }

    // The density of a contour: its first parameter in its layer, as a real.
    static double DensityOf(AGraphicContour* contour, ALayer* layer);
    // Whether a contour of the layer's family has a density not greater than 0.
    static bool HasZeroDensity(ALayer* layer);
    // The densities and bounds of the layers' density contours on the axes of
    // a grid from their low bounds to their high ones (the outline's box).
    static void PrepareAxes(ALayer* domainLayer, ALayer* densityLayer, AAutoGridAxis& x, AAutoGridAxis& y);
    // Gives the grid the box and the axes' lines; false after a break.
    static bool LayLines(AGraphicGrid& grid, AGridLayer* layer, const ARect& box, const AAutoGridAxis& x,
                         const AAutoGridAxis& y);
    // Deactivates the blocks whose centre no closed contour of the family
    // encloses or whose innermost enclosing contour is an island.
    static void DeactivateOutside(AGraphicGrid& grid, AContourFamily& family, AProgressDialog* progress);

private:
    // False when the command is to end with nothing changed.
    bool ChooseGrid();
    void Run(AProgressDialog& progress);
    void BuildGrid(AProgressDialog& progress);
    void AskZeroDensity();

    AGridLayer* layer_;
    AGraphicContour* outline_;
    ALayer* domainLayer_ = nullptr;
    ALayer* densityLayer_ = nullptr;
    ARect box_;
    AGraphicGrid* grid_ = nullptr;
    // The grid was built here and is not the layer's yet.
    bool ownsGrid_ = false;
    bool keptGrid_ = false;
};
