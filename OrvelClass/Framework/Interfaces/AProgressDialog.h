#pragma once
// The dialog that long operations show while they run. It is not modal: the
// operation reports its progress, the dialog fills a bar over one or more
// phases (or steps an animation when the amount of work is unknown) and, at
// most every RefreshInterval milliseconds, lets the toolkit process the
// pending events so that windows repaint and a Ctrl-C reaches the windows.

#include <cstdint>

#include "ADialogBox.h"
#include "AScreenRect16.h"
#include "TIME.h"

class AProgressDialog : public ADialogBox {
public:
    AProgressDialog(const String& title, bool breakAllowed, bool animated);
    ~AProgressDialog() override;

    // A close from the toolkit is no close here: with breaking allowed it
    // asks the operation to stop.
    void RequestClose(bool fromToolkit) override;
    virtual int32_t RefreshInterval();

    // A phase covers percent of the bar's width for values from min to max.
    void BeginPhase(double min, double max, double percent);
    void SetValue(double value);
    // Bar: moves by the step; animation: the next frame when one is due.
    void Advance(double step);
    void FinishPhase();
    void SetTitle(const String& text) override;
    void SetMinLabel(const String& text);
    void SetMaxLabel(const String& text);

    static bool IsBreakAllowed();
    static void SetBreakAllowed(bool on);

    int32_t GetLastDrawn() const { return lastDrawn; }
    const AScreenRect16& GetBarBox() const { return barBox; }
    // The filled part of the bar as last drawn.
    const AScreenRect16& GetLastFill() const { return lastFill; }
    double GetValue() const { return value; }
    // The visible animation frame, 0 to 6.
    int32_t GetFrame() const;

protected:
    // Fills the part of the bar up to the length.
    virtual void DrawBar(const AScreenRect16& fill);

private:
    static constexpr int32_t kNothingDrawn = -9999;

    void ProcessEventsWhenDue(bool due);
    void ShowFrame(int32_t frame, bool visible);

    double min = 0;
    double max = 0;
    double value = 0;
    double scale = 0;
    int32_t lastDrawn = kNothingDrawn;
    int32_t phaseStart = 0;
    AScreenRect16 barBox;
    AScreenRect16 lastFill;
    TIME_Val nextRefresh;
    int32_t animated = 0;
};
