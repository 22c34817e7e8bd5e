#pragma once

#include <cstdint>

#include "ADialogBox.h"
#include "ARect.h"
#include "YBlock.h"

class AGridLayer;

// The dialog "dNumLinesDialogBox" of "Brenix": how many lines, or which
// spacing, the range between the grid lines enclosing a dragged rectangle is
// to have. "Horizontal" is along x (column lines), "Vertical" along y. On OK
// it fills the two lists with the new positions in world coordinates, those
// strictly inside the grid only.
class ANumLinesDialog : public ADialogBox {
public:
    ANumLinesDialog(AGridLayer* layer, const AScreenPoint& current, const AScreenPoint& start,
                    YBlock<double>* rowPositions, YBlock<double>* columnPositions);

    // Opens in distance mode, converting the counts the resource holds.
    void Open() override;
    int32_t ShowCounts(AOIWidget* sender, intptr_t value);
    int32_t ShowDistances(AOIWidget* sender, intptr_t value);
    // Refuses, staying open, a direction that would need more lines than a grid holds.
    int32_t OnOk(AOIWidget* sender, intptr_t value) override;

    ARect GetSpan() const { return fSpan; }

    // Positions from low to high: with a count k the low end, k evenly spaced
    // inside and the high end itself; with a distance d steps of d from the
    // low end that do not pass the high end. Only those strictly between the
    // grid's edges are kept; false, with nothing made, beyond the line limit.
    static bool MakePositions(double low, double extent, bool byCount, int32_t count, double distance, double gridLow,
                              double gridHigh, YBlock<double>& out);

private:
    static double ReadReal(const String& text);
    static int32_t ReadInt(const String& text);
    String FieldText(const char* name);

    AGridLayer* fLayer;
    ARect fSpan;
    double fHorizontalDistance = 1.0;
    double fVerticalDistance = 1.0;
    int32_t fHorizontalCount = 1;
    int32_t fVerticalCount = 1;
    int32_t fMode = 0;
    YBlock<double>* fRowPositions;
    YBlock<double>* fColumnPositions;
};
