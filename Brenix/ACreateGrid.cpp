/*
 * Turns a dragged rectangle into a new grid on the layer. DoFrom takes the largest power of ten
 * not above the shorter side as the cell size, rejects grids with too many lines, asks before
 * creating a large one, then installs, selects and redraws it. The early exits all come before the
 * grid is made, so they leave the layer's grid as it was.
 */
#include "ACreateGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "ALayerInfo.h"
#include "ALayerManager.h"
#include "Alerts.h"
#include "YBlock.h"

namespace {

// Blocks along one side, as the grid's constructor cuts them.
double BlocksAlong(double extent, double cell)
{
    return extent / cell + 1;
}

String CreateQuestion(int64_t cells)
{
    String text("You are about to create ");
    text += std::to_string(cells).c_str();
    text += " cells.\nAre you sure you want to continue?";
    return text;
}

} // namespace

ACreateGrid::ACreateGrid(AGridLayer* view, const AScreenPoint& point)
    : ARectTracker(0, view->GetOwner(), false, true, view, point), fView(view)
{}

void ACreateGrid::Do()
{
    DoFrom(GetAnchor(), GetCurrent());
}

// The length must be positive and finite, which DoFrom checks first, since zero has no logarithm.
// 350 gives 100, and 1000 gives 1000.
double ACreateGrid::PowerOfTenBelow(double length)
{
    // Logarithms are inexact at the powers themselves (ln 1000 / ln 10 < 3):
    // the first guess is corrected against the powers.
    int32_t t = int32_t(std::floor(std::log10(length)));
    while (std::pow(10.0, t) > length) {
        --t;
    }
    while (std::pow(10.0, t + 1) <= length) {
        ++t;
    }
    return std::pow(10.0, t);
}

int64_t ACreateGrid::RoundedEstimate(int64_t estimate)
{
    // Rounds to the nearest thousand: 2740 becomes 3240, less 240, which is 3000.
    return estimate + 500 - (estimate + 500) % 1000;
}

void ACreateGrid::DoFrom(const AScreenPoint& start, const AScreenPoint& current)
{
    const AScreenRect rect = Spanning(start, current);
    const ARect world = fView->ScreenRectToWorld(rect);
    const double shorter = std::min(world.GetWidth(), world.GetHeight());
    // Written as a negation so that a NaN in shorter is rejected as well.
    if (!(shorter > 0) || !std::isfinite(shorter)) {
        return;
    }
    const double cell = PowerOfTenBelow(shorter);
    const double columns = BlocksAlong(world.GetWidth(), cell);
    const double rows = BlocksAlong(world.GetHeight(), cell);
    // Tested as doubles, before the estimate below is converted to an integer.
    if (columns >= AGraphicGrid::kMaxLines - 1 || rows >= AGraphicGrid::kMaxLines - 1) {
        InfoAlert(String("The grid would need more than 32767 lines in one direction."));
        return;
    }
    const int64_t estimate = int64_t(world.GetWidth() / cell * world.GetHeight() / cell);
    if (estimate > 2500 && !WarningAlert(CreateQuestion(RoundedEstimate(estimate)))) {
        return;
    }
    auto* grid = A_NEW AGraphicGrid(fView, rect, fView->GetNewGridOption() == 0 ? 1 : 0, cell, cell);
    fView->SetGrid(grid);
    grid->Select(fView);
    grid->Invalidate(fView);
    if (ALayerManager* manager = fView->GetLayerManager()) {
        YBlock<ALayerInfo*> infos;
        int32_t position = 0;
        manager->CopyLayerInfos(infos, &position);
        manager->ApplyLayerInfos(infos, nullptr, 0);
        // The infos are copies held only here, so they are deleted after use.
        infos.DeleteAll();
    }
}
