/*
 * Shows the progress of a long operation as a growing bar or, when animated, as a cycle of frames.
 * The caller splits the work into phases with BeginPhase and reports through SetValue or Advance;
 * each phase continues the bar where the last one stopped. The same calls also process pending
 * window events at intervals, so the program responds only as long as the operation keeps
 * reporting.
 */
#include "AProgressDialog.h"

#include "AColorHandle.h"
#include "APatternHandle.h"
#include "APenHandle.h"
#include "BreakState.h"
#include "DRAW.h"
#include "EVENT.h"
#include "PATT.h"
#include "WGT.h"
#include "WIN.h"

#include <cmath>
#include <cstdio>

namespace {

// One flag for all progress dialogs: the latest SetBreakAllowed wins, and destroying a dialog
// turns it off.
int32_t gBreakAllowed = 0;

} // namespace

AProgressDialog::AProgressDialog(const String& title, bool breakAllowed, bool isAnimated)
    : ADialogBox(nullptr, 0, "DialogMod", "dProgressDBox"), animated(isAnimated ? 1 : 0)
{
    // Everything below needs the toolkit window, which has to be open first.
    Open();
    RES_Obj window = GetToolkitWindow();
    // The window's first child marks the bar's place, and its box is the basis for scale and fill.
    if (RES_Obj bar = RES_GetNthChild(window, 0)) {
        RES_Box box;
        RES_QueryBox(bar, &box);
        barBox = AScreenRect16{box.x, box.y, box.w, box.h};
    }
    TIME_Val now;
    TIME_QueryCurVal(&now);
    TIME_Val interval;
    TIME_MillisecsToVal(RefreshInterval(), &interval);
    nextRefresh = now;
    TIME_ValAdd(&nextRefresh, &interval);
    SetTitle(title);
    SetMinLabel(String());
    SetMaxLabel(String());
    SetTextArea("Break", "Press Ctrl-C to abort.");
    SetBreakAllowed(breakAllowed);
    if (!breakAllowed)
        HideWidget("Break*TArea");
    if (animated) {
        HideWidget("User*Wgt");
        // All frames start hidden; Advance then shows them one at a time.
        for (int32_t frame = 1; frame <= 6; ++frame)
            ShowFrame(frame, false);
    } else {
        HideWidget("Progress*Panel");
    }
    Show();
    AWindow::ProcessPendingEvents();
}

AProgressDialog::~AProgressDialog()
{
    SetBreakAllowed(false);
}

void AProgressDialog::RequestClose(bool fromToolkit)
{
    // Only a request from the program closes the dialog. One from the toolkit at most posts a
    // break request, and is ignored when breaks are not allowed.
    if (!fromToolkit) {
        ADialogBox::RequestClose(false);
        return;
    }
    // The operation still runs and its creator will close the dialog.
    if (IsBreakAllowed())
        PostBreakRequest();
}

int32_t AProgressDialog::RefreshInterval()
{
    return 500;
}

bool AProgressDialog::IsBreakAllowed()
{
    return gBreakAllowed != 0;
}

void AProgressDialog::SetBreakAllowed(bool on)
{
    gBreakAllowed = on ? 1 : 0;
}

void AProgressDialog::BeginPhase(double phaseMin, double phaseMax, double percent)
{
    // Fills the bar to the end of the old phase, so it must run while min, max and scale still
    // belong to that phase.
    FinishPhase();
    min = phaseMin;
    max = phaseMax;
    if (min != max)
        scale = barBox.width * percent / 100.0 / (max - min);
    else
        scale = 0;
    if (lastDrawn != kNothingDrawn)
        phaseStart = lastDrawn;
    EVENT_Update();
}

void AProgressDialog::SetValue(double v)
{
    TIME_Val now;
    TIME_QueryCurVal(&now);
    bool due = TIME_ValCmp(&now, &nextRefresh) == 1;
    value = v;
    // A phase may count down. From 10 to 0 the scale is negative too, so (v - min) * scale still
    // gives a positive length.
    double low = min < max ? min : max;
    double high = min < max ? max : min;
    // A value outside the phase is remembered but not drawn; events are processed all the same.
    if (v >= low && v <= high) {
        int32_t length = phaseStart + static_cast<int32_t>(std::trunc((v - min) * scale));
        if (lastDrawn == kNothingDrawn || length != lastDrawn) {
            AScreenRect16 fill{static_cast<int16_t>(barBox.x + 1), static_cast<int16_t>(barBox.y + 1),
                               static_cast<int16_t>(length), static_cast<int16_t>(barBox.height - 1)};
            // A growing bar gets only its new part: redrawing the whole fill each time costs the
            // square of the bar's length.
            const int32_t drawn = lastDrawn != kNothingDrawn && length > lastDrawn ? lastDrawn : 0;
            DrawBar(AScreenRect16{static_cast<int16_t>(fill.x + drawn), fill.y, static_cast<int16_t>(length - drawn),
                                  fill.height});
            lastFill = fill;
            lastDrawn = length;
        }
    }
    ProcessEventsWhenDue(due);
}

void AProgressDialog::ProcessEventsWhenDue(bool due)
{
    if (!due)
        return;
    WGT_UseWaitCursor(GetToolkitWindow());
    TIME_Val interval;
    TIME_MillisecsToVal(RefreshInterval(), &interval);
    // From the previous due time, not from now.
    TIME_ValAdd(&nextRefresh, &interval);
    AWindow::ProcessPendingEvents();
}

void AProgressDialog::Advance(double step)
{
    if (!animated) {
        SetValue(value + step);
        return;
    }
    TIME_Val now;
    TIME_QueryCurVal(&now);
    // The animation ignores step and advances at most one frame per call, and only when the
    // interval has passed.
    if (TIME_ValCmp(&now, &nextRefresh) != 1)
        return;
    TIME_Val interval;
    TIME_MillisecsToVal(RefreshInterval(), &interval);
    TIME_ValAdd(&nextRefresh, &interval);
    // The old frame is hidden before value changes, because GetFrame derives its number from
    // value.
    ShowFrame(GetFrame(), false);
    value = value + 1;
    ShowFrame(GetFrame(), true);
    AWindow::ProcessPendingEvents();
}

int32_t AProgressDialog::GetFrame() const
{
    // Runs through 0 to 6 and starts again: 13 gives 6 and 14 gives 0.
    return static_cast<int32_t>(value) % 7;
}

void AProgressDialog::FinishPhase()
{
    SetValue(max);
}

void AProgressDialog::SetTitle(const String& text)
{
    SetTextArea("Title", text);
}

void AProgressDialog::SetMinLabel(const String& text)
{
    SetTextArea("Min", text);
}

void AProgressDialog::SetMaxLabel(const String& text)
{
    SetTextArea("Max", text);
}

void AProgressDialog::DrawBar(const AScreenRect16& fill)
{
    RES_Obj window = GetToolkitWindow();
    // Both colours are the foreground, so the fill looks the same whichever of them the pattern
    // uses.
    DRAW_SetColors(window, StandardForeColor().GetColor(), StandardForeColor().GetColor());
    DRAW_SetPen(window, APenHandle::Solid().GetPen());
    // A filled rectangle: the toolkit only outlines figures without a pattern.
    DRAW_SetPattern(window, APatternHandle(PATT_LoadById(0)).GetPattern());
    RES_Box box;
    box.x = fill.x;
    box.y = fill.y;
    box.w = fill.width;
    box.h = fill.height;
    DRAW_Rect(window, &box);
}

void AProgressDialog::ShowFrame(int32_t frame, bool visible)
{
    char name[32];
    // The longest int takes 11 characters, which makes 23 with the fixed text, so the name always
    // fits.
    std::snprintf(name, sizeof name, "Progress%d*Wgt", static_cast<int>(frame));
    if (visible)
        ShowWidget(name);
    else
        HideWidget(name);
}
