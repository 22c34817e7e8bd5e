/*
 * Makes a rectangular grid over a drawn outline, with line spacing taken from contour densities,
 * or keeps the layer's present grid, and then switches off the blocks whose centres lie outside
 * the domain. Do settles what happens to an existing grid, and Run builds and trims under a
 * progress dialog. A new grid belongs to the command until its lines are laid and the layer
 * receives it; ownsGrid_ records this. Refused questions and errors are raised and end in Do's
 * error frame, while a user break is polled and handled by returning early.
 */
#include "AAGGCommand.h"

#include <string>
#include <vector>

#include "ACreateGrid.h"
#include "ADomainRowLocator.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "ALayerInfo.h"
#include "ALayerManager.h"
#include "AMagicWandTool.h"
#include "AMessageDialog.h"
#include "APendingError.h"
#include "AProgressDialog.h"
#include "Alerts.h"
#include "BreakState.h"
#include "ERR.h"
#include "EVENT.h"

namespace {

String SizeQuestion(int64_t blocks)
{
    String text("Auto Grid Generator is about to create a grid with approxematly ");
    text += std::to_string(blocks).c_str();
    text += " blocks.\nAre you sure you want to continue?";
    return text;
}

// The contours that carry a density: those of a positive one that are more than a point.
template <typename Visit>
void ForEachDensityContour(ALayer* layer, Visit visit)
{
    // A null layer gives no family and therefore no visits, so callers may pass a density link
    // that is not set.
    AGraphicContourFamily* family = layer ? AMagicWandTool::FamilyOf(layer) : nullptr;
    for (int32_t i = 0; family && i < family->ContourCount(); ++i) {
        auto* contour = dynamic_cast<AGraphicContour*>(family->ContourAt(i));
        if (!contour || contour->IsOnePoint())
            continue;
        const double density = AAGGCommand::DensityOf(contour, layer);
        // A density that is not a number fails this comparison too, and its contour is passed
        // over.
        if (density > 0)
            visit(*contour, density);
    }
}

// Grid offsets of world positions along one axis: the first and the last
// become the edges; the others as the grid's line insertion takes them.
YBlock<double> Offsets(const YBlock<double>& positions, double low, double extent)
{
    // Positions 10, 12, 15, 20 with low 10 and extent 10 give 0, 2, 5, 10. The first and last
    // positions are not read but replaced by the two edges, so the result has both edges even for
    // an empty input.
    YBlock<double> lines;
    lines.InsertAt(0.0, -1);
    // Stops while one place is still free, so that the closing edge fits within kMaxLines.
    for (int32_t i = 1; i + 1 < positions.Count() && lines.Count() + 1 < AGraphicGrid::kMaxLines; ++i) {
        const double offset = positions.At(i) - low;
        // An offset equal to the extent is left out, because the closing edge is appended there.
        if (offset >= 0 && offset < extent)
            lines.InsertAt(offset, -1);
    }
    lines.InsertAt(extent, -1);
    return lines;
}

} // namespace

AAGGCommand::AAGGCommand(int16_t number, AGridLayer* layer, AGraphicContour* outline) : layer_(layer), outline_(outline)
{
    Setup(number, layer->GetOwner(), false, true, layer->GetOwner());
    // Both links are read once here; relinking the layer later does not change what this command
    // works on.
    domainLayer_ = layer->GetLayerInfo()->GetDomainLink();
    densityLayer_ = layer->GetLayerInfo()->GetContourLink();
}

AAGGCommand::~AAGGCommand()
{
    // True only between the grid's creation and its hand-over, so a grid the layer already has is
    // left alone.
    if (ownsGrid_)
        A_DELETE(grid_);
}

// Gives null when the layer is not a grid layer or the outline is not a graphic contour, so the
// caller must be ready for no command.
ACommand* AAGGCommand::Create(int16_t number, ALayer* layer, AContour* outline, const AScreenRect*)
{
    auto* gridLayer = dynamic_cast<AGridLayer*>(layer);
    auto* drawn = dynamic_cast<AGraphicContour*>(outline);
    return gridLayer && drawn ? A_NEW AAGGCommand(number, gridLayer, drawn) : nullptr;
}

double AAGGCommand::DensityOf(AGraphicContour* contour, ALayer* layer)
{
    return contour->EvaluateFirstParameter(layer).GetReal();
}

bool AAGGCommand::HasZeroDensity(ALayer* layer)
{
    AGraphicContourFamily* family = layer ? AMagicWandTool::FamilyOf(layer) : nullptr;
    for (int32_t i = 0; family && i < family->ContourCount(); ++i) {
        auto* contour = dynamic_cast<AGraphicContour*>(family->ContourAt(i));
        // Negative and not-a-number densities count as zero here, and one-point contours are
        // included, unlike in ForEachDensityContour.
        if (contour && !(DensityOf(contour, layer) > 0))
            return true;
    }
    return false;
}

void AAGGCommand::Do()
{
    AGraphicContourFamily* family = AMagicWandTool::FamilyOf(domainLayer_);
    // Asked before the dialog and the error frame exist: an answer that stops the command has
    // changed nothing yet.
    if (!family || !ChooseGrid())
        return;
    auto* progress = A_NEW AProgressDialog(String("Auto-grid in progress..."), true, false);
    ERR_FRAME(frame, "AAGGCommand") {
        progress->BeginPhase(0, 1, 5);
        Run(*progress);
    }
    // A cancel or error from any depth of Run arrives here. Only a grid still owned is deleted;
    // for a kept one just the pointer is dropped, since the layer has it.
    ERR_ON_FAILURE(frame) {
        progress->Close(false);
        if (ownsGrid_)
            A_DELETE(grid_);
        grid_ = nullptr;
        ownsGrid_ = false;
    }
    progress->Close(false);
}

// Answers whether to go on. "No" takes the old grid off the layer so that a new one is built,
// "Yes" keeps its lines and only works out the active blocks again, and any other answer stops.
bool AAGGCommand::ChooseGrid()
{
    AGraphicGrid* old = layer_->GetGrid();
    if (!old)
        return true;
    const String answer = GMessage(String("Brenix"), String("dInactivateOnlyAlert"));
    if (answer == String("No*TButton")) {
        // Invalidated while it is still the layer's grid; the old pointer is not used after the
        // layer lets go of it.
        old->Invalidate(layer_);
        layer_->SetGrid(nullptr);
        return true;
    }
    if (answer != String("Yes*TButton"))
        return false;
    // DeactivateOutside only switches blocks off, so without this a block left inactive earlier
    // would stay so even where the domain now covers it.
    old->ActivateAllBlocks();
    grid_ = old;
    keptGrid_ = true;
    return true;
}

void AAGGCommand::Run(AProgressDialog& progress)
{
    if (!keptGrid_) {
        BuildGrid(progress);
        // BuildGrid gives up ownership as its very last step, so a grid still owned here means
        // that it returned early.
        if (ownsGrid_) {
            // A break left the grid unfinished.
            A_DELETE(grid_);
            grid_ = nullptr;
            ownsGrid_ = false;
            return;
        }
    }
    // A break skips the rest; a kept grid stays unselected with all its blocks active, also
    // when the break cut the deactivation short.
    const bool broken = IsBreakRequested();
    if (!broken)
        DeactivateOutside(*grid_, *AMagicWandTool::FamilyOf(domainLayer_), &progress);
    // Asked a second time because the break may have come during the deactivation. A new grid cut
    // short there is still selected below, with the blocks of the unreached rows active.
    if (keptGrid_ && IsBreakRequested()) {
        grid_->ActivateAllBlocks();
        grid_->Invalidate(layer_);
        return;
    }
    if (broken)
        return;
    grid_->Select(layer_);
    grid_->Invalidate(layer_);
    if (ALayerManager* manager = layer_->GetLayerManager()) {
        // The copy applied again gives the new grid the keys of the layer's parameters.
        YBlock<ALayerInfo*> infos;
        int32_t position = 0;
        manager->CopyLayerInfos(infos, &position);
        manager->ApplyLayerInfos(infos, nullptr, 0);
        infos.DeleteAll();
    }
}

void AAGGCommand::BuildGrid(AProgressDialog& progress)
{
    const double density = DensityOf(outline_, domainLayer_);
    box_ = outline_->BoundingRect();
    // Written as a negation so that a density that is not a number is refused as well. Nothing has
    // been allocated yet when this raises.
    if (!(density > 0))
        APendingError::Raise(APendingError::kError, 0, kZeroOutlineDensityMessage);
    // Built over the box in world coordinates, so that the zoom does not move its edges.
    grid_ = A_NEW AGraphicGrid(layer_, layer_->WorldRectToScreen(box_), layer_->GetNewGridOption() == 0 ? 1 : 0, 0, 0);
    // Set at once, so that a cancel from one of the questions below lets Do delete the grid.
    ownsGrid_ = true;
    progress.BeginPhase(0, 1, 5);
    AskZeroDensity();
    // Both axes start with the outline's own density over its bounding box; PrepareAxes then
    // applies the contours' densities to them.
    AAutoGridAxis x(box_.GetX(), box_.GetMaxX(), density);
    AAutoGridAxis y(box_.GetY(), box_.GetMaxY(), density);
    PrepareAxes(domainLayer_, densityLayer_, x, y);
    progress.BeginPhase(0, 1, 5);
    // Counted before any is made: a fine density over a wide box needs millions.
    const int64_t columns = x.CountPositions();
    const int64_t rows = y.CountPositions();
    // Offsets stops adding lines at the limit, so a larger count is refused here instead of losing
    // lines there.
    if (columns > AGraphicGrid::kMaxLines || rows > AGraphicGrid::kMaxLines) {
        InfoAlert(String("The grid would need more than 32767 lines in one direction."));
        APendingError::RaiseCancel();
    }
    // There is one block fewer than lines in each direction: 51 by 51 lines make 50 * 50 = 2500
    // blocks and raise no question, while 52 by 51 make 2550 and do.
    const int64_t estimate = (columns - 1) * (rows - 1);
    if (estimate > 2500 && !WarningAlert(SizeQuestion(ACreateGrid::RoundedEstimate(estimate))))
        APendingError::RaiseCancel();
    progress.BeginPhase(0, 1, 5);
    if (!LayLines(*grid_, layer_, box_, x, y))
        return;
    // The layer gets the grid only with its lines complete, so a break or cancel before this point
    // leaves it without a partial one.
    layer_->SetGrid(grid_);
    ownsGrid_ = false;
}

bool AAGGCommand::LayLines(AGraphicGrid& grid, AGridLayer* layer, const ARect& box, const AAutoGridAxis& x,
                           const AAutoGridAxis& y)
{
    YBlock<double> columns, rows;
    y.ComputePositions(rows, IsBreakRequested);
    x.ComputePositions(columns, IsBreakRequested);
    // The computations take the same break test and may have stopped early, so the positions are
    // used only if no break is pending.
    if (IsBreakRequested())
        return false;
    // The positions ascend: the lists are made at once, as the insertions one by one would make them.
    grid.RestoreShape(layer, box, Offsets(columns, box.GetX(), box.GetWidth()),
                      Offsets(rows, box.GetY(), box.GetHeight()));
    return true;
}

void AAGGCommand::AskZeroDensity()
{
    // Not tested for null, because Do has already returned when the domain layer has no family.
    AGraphicContourFamily* family = AMagicWandTool::FamilyOf(domainLayer_);
    auto* first = family->ContourCount() > 0 ? dynamic_cast<AGraphicContour*>(family->ContourAt(0)) : nullptr;
    // Without a density layer only the domain layer's first contour is asked about.
    if (!HasZeroDensity(densityLayer_) && !(first && DensityOf(first, domainLayer_) == 0))
        return;
    if (!WarningAlertFromResource(String("Brenix"), String("sAGGZeroDensity")))
        APendingError::RaiseCancel();
    EVENT_Update();
}

void AAGGCommand::PrepareAxes(ALayer* domainLayer, ALayer* densityLayer, AAutoGridAxis& x, AAutoGridAxis& y)
{
    // Read before contours are added, since a contour reaching past the outline's box can add
    // bounds beyond these ends; they are set again at the bottom.
    const double endX = x.GetBounds().At(x.GetBounds().Count() - 1);
    const double endY = y.GetBounds().At(y.GetBounds().Count() - 1);
    for (ALayer* layer : {domainLayer, densityLayer}) {
        ForEachDensityContour(layer, [&](AGraphicContour& contour, double density) {
            const ARect box = contour.BoundingRect();
            x.ApplyDensityInterval(box.GetX(), box.GetMaxX(), density);
            y.ApplyDensityInterval(box.GetY(), box.GetMaxY(), density);
        });
    }
    for (ALayer* layer : {domainLayer, densityLayer}) {
        ForEachDensityContour(layer, [&](AGraphicContour& contour, double) {
            const ARect box = contour.BoundingRect();
            // Two opposite corners are enough, as they carry the low and the high edge of the box
            // on both axes.
            for (const APoint& corner : {APoint(box.GetX(), box.GetY()), APoint(box.GetMaxX(), box.GetMaxY())}) {
                x.AddBound(corner.x);
                y.AddBound(corner.y);
            }
        });
    }
    // Lines beyond the grid's high edges would not be inserted.
    x.SetEnd(endX);
    y.SetEnd(endY);
}

void AAGGCommand::DeactivateOutside(AGraphicGrid& grid, AContourFamily& family, AProgressDialog* progress)
{
    const int32_t columns = grid.GetColumnCount();
    const int32_t rows = grid.GetRowCount();
    const int64_t blocks = int64_t(columns) * rows;
    if (progress) {
        progress->BeginPhase(0, double(blocks), 80);
        progress->SetMinLabel(String("0"));
        progress->SetMaxLabel(String(std::to_string(blocks).c_str()));
    }
    // The centres of row 1 serve for all rows, since a column has the same x in each. Block ids
    // start at 1, the vector at 0.
    std::vector<double> centres(static_cast<size_t>(columns));
    for (int32_t c = 1; c <= columns; ++c)
        centres[size_t(c - 1)] = grid.GetBlockCenter(ABlockId(1, c)).x;
    // Row by row, so that each row's edges are gathered once; the answers are
    // those of the family at every block centre.
    ADomainRowLocator locator(family);
    std::vector<AContour*> found;
    // The break is looked at once per row; unreached rows keep their state.
    for (int32_t r = 1; r <= rows && !IsBreakRequested(); ++r) {
        locator.SetRow(grid.GetBlockCenter(ABlockId(r, 1)).y);
        locator.ContoursAlong(centres, found);
        for (int32_t c = 1; c <= columns; ++c) {
            AContour* contour = found[size_t(c - 1)];
            // A block stays active only where the contour found has no parent, so blocks inside a
            // hole or island are switched off like those outside.
            if (!contour || contour->GetParent())
                grid.DeactivateBlock(ABlockId(r, c));
        }
        // Counts blocks, not rows, to match the phase's range: with 40 columns, row 3 reports 120.
        if (progress)
            progress->SetValue(double(columns) * r);
    }
}
