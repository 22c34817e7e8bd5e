#pragma once

#include <cstdint>

#include "ARectTracker.h"
#include "YBlock.h"

class AGraphicGrid;
class AGridLayer;

// Removes the interior grid lines inside the dragged rectangle, or within 3
// pixels of a click, undoably ("Delete"). The rectangle is taken in grid
// offsets at the first Do, so that a Redo after a scroll or zoom removes the
// same lines.
class ADeleteGridLine : public ARectTracker {
public:
    ADeleteGridLine(AGridLayer* view, AGraphicGrid* grid, const AScreenPoint& point, bool click);

    // A command made by a click acts at once at the click point.
    bool IsTrackingDone() override;
    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;

    // Do with the tracked points given.
    void DoFrom(const AScreenPoint& start, const AScreenPoint& current);

private:
    void RemoveInRange();

    AGridLayer* fView;
    AGraphicGrid* fGrid;
    YBlock<double> fRemovedRows;
    YBlock<double> fRemovedColumns;
    bool fClick;
    bool fHasRange = false;
    double fX0 = 0, fX1 = 0, fY0 = 0, fY1 = 0;
};
