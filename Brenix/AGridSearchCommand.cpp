/*
 * Searches a grid for blocks that meet the request and selects them. The scan first applies the
 * block criteria, then the parameter criteria if there are any, and gathers the hits in a list. A
 * separate step selects or deselects that list, so the selection is not touched while blocks are
 * still being tested.
 */
#include "AGridSearchCommand.h"

#include "ABlockId.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "AProgressDialog.h"
#include "ASearchDialog.h"
#include "ASearchMatcher.h"
#include "ASearchParameters.h"
#include "BreakState.h"

#include <vector>

AGridSearchCommand::AGridSearchCommand(int16_t number, AGridLayer* layer, AInteractionHandler* holder)
    : ASearchCommand(number, layer, holder, kGridSearch), gridLayer_(layer)
{}

ASearchDialog* AGridSearchCommand::ShowDialog(ALayer* layer)
{
    return A_NEW ASearchDialog(layer, &GetRequest(), ASearchRequest::kBlocks);
}

// The enabled criteria are combined with "and": the first one that fails rejects the block, and a
// request with none enabled accepts every block. Each result goes through Passes together with its
// "is" setting. The first number range tests the column and the second the row, whereas ABlockId
// takes the row first.
bool AGridSearchCommand::MeetsCriteria(AGraphicGrid& grid, int32_t column, int32_t row)
{
    using M = ASearchMatcher;
    const ASearchRequest& r = GetRequest();
    const ABlockId block(row, column);
    if (r.GetBoundaryOn() && !M::Passes(r.GetBoundaryIs(), grid.IsBoundaryBlock(block)))
        return false;
    if (r.GetIconOn() && !M::Passes(r.GetIconIs(), grid.GetBlockIcon(block) == r.GetIcon()))
        return false;
    if (r.GetNumberOn() &&
        !M::Passes(r.GetNumberIs(), M::InRange(r.GetNumberRangeType(), int64_t(column), int64_t(r.GetNumberFrom()),
                                               int64_t(r.GetNumberTo()))))
        return false;
    if (r.GetSecondNumberOn() &&
        !M::Passes(r.GetSecondNumberIs(), M::InRange(r.GetSecondNumberRangeType(), int64_t(row),
                                                     int64_t(r.GetSecondNumberFrom()), int64_t(r.GetSecondNumberTo()))))
        return false;
    return true;
}

bool AGridSearchCommand::RunSearch()
{
    AGraphicGrid* grid = gridLayer_ != nullptr ? gridLayer_->GetGrid() : nullptr;
    if (grid == nullptr)
        return false;
    if (!grid->IsLocked())
        grid->ShowAnimated(gridLayer_, false);
    std::vector<ABlockId> found;
    auto scan = [&](AProgressDialog& progress) {
        ASearchParameters parameters(gridLayer_, GetRequest(), nullptr);
        grid->PrepareEvalContext(parameters.Context());
        parameters.Context().SetErrorTolerant(1);
        const int32_t columns = grid->GetColumnCount();
        const int32_t rows = grid->GetRowCount();
        // A break is noticed between columns, so the column in progress is finished and the hits
        // so far stay in the list.
        for (int32_t c = 1; c <= columns && !IsBreakRequested(); ++c) {
            progress.SetValue(c);
            for (int32_t r = 1; r <= rows; ++r) {
                if (!MeetsCriteria(*grid, c, r))
                    continue;
                const ABlockId block(r, c);
                // Evaluated last, and only for blocks that passed the block criteria, at the
                // block's center.
                if (parameters.Any() && !parameters.Matches(grid->GetBlockCenter(block), ABlockIndex(r, c).ToKey(),
                                                            AEvalContext::kBlockObject))
                    continue;
                found.push_back(block);
            }
        }
    };
    auto apply = [&](bool select) {
        for (const ABlockId& block : found)
            select ? grid->SelectBlock(block) : grid->DeselectBlock(block);
        grid->Invalidate(gridLayer_);
        return !found.empty();
    };
    // The lambdas refer to locals of this method, so ScanInFrame must be done with them when it
    // returns.
    return ScanInFrame(
        1, grid->GetColumnCount(), [&] { grid->DeselectAllBlocks(); }, scan, apply);
}
