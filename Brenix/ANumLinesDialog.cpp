/*
 * Turns a dragged rectangle and a count or distance per direction into positions for new grid
 * lines. The rectangle is first widened to the existing lines around it, and that span is what
 * gets divided. Switching between count and distance converts the field contents in place, so
 * fMode must match what the fields currently hold. OK reads the fields afresh and fills the two
 * position lists given to the constructor.
 */
#include "ANumLinesDialog.h"

#include <cmath>
#include <cstdio>

#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "ARectTracker.h"
#include "Alerts.h"

namespace {

// The enclosing lines of [low, high] among lines at origin + offset: the last
// at or before low and the first beyond high (or the edges).
void EnclosingLines(const AGraphicGrid& grid, bool columns, double origin, double low, double high, double* from,
                    double* to)
{
    // Walks down from the last line, so positions must ascend and there must be at least one line.
    // With lines at 0, 10, 20 and 30 and the range 12 to 20, the first loop stops at 30, because
    // 20 is not beyond high, and the second goes on down to 10.
    const int32_t count = columns ? grid.GetColumnLineCount() : grid.GetRowLineCount();
    const auto at = [&](int32_t i) { return origin + (columns ? grid.GetColumnLinePos(i) : grid.GetRowLinePos(i)); };
    int32_t i = count - 1;
    while (i > 0 && at(i - 1) > high) {
        --i;
    }
    *to = at(i);
    while (i > 0 && at(i) > low) {
        --i;
    }
    *from = at(i);
}

} // namespace

ANumLinesDialog::ANumLinesDialog(AGridLayer* layer, const AScreenPoint& current, const AScreenPoint& start,
                                 YBlock<double>* rowPositions, YBlock<double>* columnPositions)
    : ADialogBox(nullptr, 0, String("Brenix"), String("dNumLinesDialogBox")),
      fLayer(layer),
      fRowPositions(rowPositions),
      fColumnPositions(columnPositions)
{
    AGraphicGrid* grid = layer->GetGrid();
    const ARect g = grid->GetRect();
    // Spanning takes both ends of the drag, and the result is converted to world units to be
    // compared with the line positions.
    const ARect q = layer->ScreenRectToWorld(ARectTracker::Spanning(start, current));
    double left = 0, right = 0, top = 0, bottom = 0;
    EnclosingLines(*grid, true, g.GetX(), q.GetX(), q.GetX() + q.GetWidth(), &left, &right);
    EnclosingLines(*grid, false, g.GetY(), q.GetY(), q.GetY() + q.GetHeight(), &top, &bottom);
    fSpan = ARect(APoint(left, top), APoint(right, bottom));
}

void ANumLinesDialog::Open()
{
    ADialogBox::Open();
    BindWidgetToSelf(String("ByCount*TButton"), &ANumLinesDialog::ShowCounts, 1);
    BindWidgetToSelf(String("ByDist*TButton"), &ANumLinesDialog::ShowDistances, 1);
    // Marks the fields as holding counts, because ShowDistances returns at once when the mode is
    // already 0. The call then converts the initial contents to distances.
    fMode = 1;
    ShowDistances(nullptr, 0);
}

String ANumLinesDialog::FieldText(const char* name)
{
    String text;
    GetTextField(String(name), &text);
    return text;
}

// Text that does not start with a number, or gives an infinity or NaN, reads as 0. Trailing text
// is ignored, so "12abc" reads as 12.
double ANumLinesDialog::ReadReal(const String& text)
{
    double value = 0;
    return std::sscanf(text.CStr(), "%lf", &value) == 1 && std::isfinite(value) ? value : 0.0;
}

int32_t ANumLinesDialog::ReadInt(const String& text)
{
    int value = 0;
    return std::sscanf(text.CStr(), "%d", &value) == 1 ? int32_t(value) : 0;
}

int32_t ANumLinesDialog::ShowCounts(AOIWidget*, intptr_t)
{
    if (fMode == 1) {
        return 1;
    }
    const auto count = [](double extent, double distance) {
        // A span of 100 at distance 25 gives 4 - 0.99999 = 3.00001, which truncates to 3 inner
        // lines. Subtracting slightly less than 1 keeps that result when the quotient comes out
        // just under 4. The cap at 2e9 keeps a tiny positive distance within int32_t.
        return distance != 0 ? int32_t(std::trunc(std::fmin(extent / distance - 0.99999, 2e9))) : 1;
    };
    fHorizontalCount = count(fSpan.GetWidth(), ReadReal(FieldText("Horizontal")));
    fVerticalCount = count(fSpan.GetHeight(), ReadReal(FieldText("Vertical")));
    SetTextArea(String("HorizTitle"), String("Horizontal Count:"));
    SetTextArea(String("VertTitle"), String("Vertical Count:"));
    SetTextFieldLong(String("Horizontal"), fHorizontalCount);
    SetTextFieldLong(String("Vertical"), fVerticalCount);
    SetButtonSelected(String("ByCount"), true);
    SetButtonSelected(String("ByDist"), false);
    fMode = 1;
    return 1;
}

int32_t ANumLinesDialog::ShowDistances(AOIWidget*, intptr_t)
{
    if (fMode == 0) {
        return 1;
    }
    // The reverse of the count: n inner lines cut the span into n + 1 parts, so 3 lines in 100 lie
    // 25 apart.
    const auto distance = [](double extent, int32_t n) { return n != 0 ? extent / (double(n) + 1) : 1.0; };
    fHorizontalDistance = distance(fSpan.GetWidth(), ReadInt(FieldText("Horizontal")));
    fVerticalDistance = distance(fSpan.GetHeight(), ReadInt(FieldText("Vertical")));
    SetTextArea(String("HorizTitle"), String("Horizontal Distance:"));
    SetTextArea(String("VertTitle"), String("Vertical Distance:"));
    SetTextFieldReal(String("Horizontal"), fHorizontalDistance);
    SetTextFieldReal(String("Vertical"), fVerticalDistance);
    SetButtonSelected(String("ByDist"), true);
    SetButtonSelected(String("ByCount"), false);
    fMode = 0;
    return 1;
}

// Steps through the span from its low end and keeps the positions strictly inside the grid, since
// its edges already have lines. For a span from 0 to 100, a count of 3 makes 0, 25, 50, 75 and
// 100, while a distance of 30 makes 0, 30, 60 and 90. Returns false, with the list empty, when too
// many would be made.
bool ANumLinesDialog::MakePositions(double low, double extent, bool byCount, int32_t count, double distance,
                                    double gridLow, double gridHigh, YBlock<double>& out)
{
    out.Clear();
    if (byCount && count < 0) {
        count = 0;
    }
    const double step = byCount ? (count != 0 ? extent / (double(count) + 1) : 1.0) : (distance != 0 ? distance : 1.0);
    // The count mode makes the high end itself, which the quotient may miss. A negative
    // distance makes no step forward through the span, and so no position.
    const bool exactCount = byCount && count != 0;
    const double made = exactCount ? double(count) + 2 : std::trunc(extent / step + 1);
    // Compared as a double before the conversion below, so a huge quotient never reaches the
    // integer; the negated form turns NaN away too.
    if (!(made <= AGraphicGrid::kMaxLines)) {
        return false;
    }
    const int64_t n = made > 0 ? int64_t(made) : 0;
    for (int64_t e = 0; e < n; ++e) {
        const double position = exactCount && e == n - 1 ? low + extent : low + double(e) * step;
        if (gridLow < position && position < gridHigh) {
            out.InsertAt(position, -1);
        }
    }
    return true;
}

int32_t ANumLinesDialog::OnOk(AOIWidget* sender, intptr_t value)
{
    const bool byCount = IsButtonSelected(String("ByCount"));
    const String horizontal = FieldText("Horizontal");
    const String vertical = FieldText("Vertical");
    const ARect g = fLayer->GetGrid()->GetRect();
    // Each field is read both as a count and as a distance, and byCount decides which is used.
    // Horizontal spacing places column lines and vertical spacing places row lines.
    const bool made = MakePositions(fSpan.GetX(), fSpan.GetWidth(), byCount, ReadInt(horizontal), ReadReal(horizontal),
                                    g.GetX(), g.GetMaxX(), *fColumnPositions) &&
                      MakePositions(fSpan.GetY(), fSpan.GetHeight(), byCount, ReadInt(vertical), ReadReal(vertical),
                                    g.GetY(), g.GetMaxY(), *fRowPositions);
    if (!made) {
        // The columns may have succeeded before the rows failed, so both lists are emptied and no
        // half result is left. The OK is not passed on to ADialogBox.
        fColumnPositions->Clear();
        fRowPositions->Clear();
        InfoAlert(String("A grid holds at most 32767 lines in each direction. Please choose fewer lines."));
        return 1;
    }
    return ADialogBox::OnOk(sender, value);
}
