#pragma once

#include <cstdint>

#include "ACellOverrideValues.h"
#include "ARectTracker.h"
#include "YBlock.h"

class AGraphicGrid;
class AGridLayer;

// Adds grid lines, undoably ("Add Grid Line"). A click or a drag of less than
// 5 pixels across the lines adds one line at the release point; a longer drag
// asks in "dNumLinesDialogBox" for the lines of the range between the
// enclosing lines and replaces them, clearing every stored block value.
// Positions are offsets from the grid's low corner.
class AAddGridLine : public ARectTracker {
public:
    AAddGridLine(AGridLayer* view, AGraphicGrid* grid, const AScreenPoint& point, bool vertical, bool click);

    bool IsTrackingDone() override;
    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;

    // Do with the tracked points given.
    void DoFrom(const AScreenPoint& start, const AScreenPoint& current);

private:
    void AddSingleLine(const AScreenPoint& current);
    void ReplaceLinesInRange(const AScreenPoint& start, const AScreenPoint& current);
    // Records the line only when one was inserted.
    void Insert(bool columns, double offset);
    // Removes the interior lines from the last at or before low to the first beyond high.
    void RemoveRange(bool columns, double low, double high, YBlock<double>& removed);
    bool Confirmed(double x0, double x1, double y0, double y1, int32_t newColumns, int32_t newRows);

    AGridLayer* fView;
    AGraphicGrid* fGrid;
    bool fVertical;
    YBlock<double> fNewRows;
    YBlock<double> fNewColumns;
    YBlock<int32_t> fInsertedRows;
    YBlock<int32_t> fInsertedColumns;
    YBlock<double> fRemovedRows;
    YBlock<double> fRemovedColumns;
    YBlock<int32_t> fReinsertedRows;
    YBlock<int32_t> fReinsertedColumns;
    ACellOverrideValues fSavedValues;
    bool fClick;
    bool fRangeDone = false;
};
