// Waiting in FLTK's event loop, the bell, the display and the clipboard.
#include "FltkSystemDriver.h"

#include "EVENT.h"
#include "FltkDialogs.h"
#include "FltkMenus.h"
#include "FltkPainter.h"
#include "FltkTreeDump.h"
#include "ResObject.h"

#include <FL/Fl.H>
#include <FL/Fl_Printer.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_ask.H>

#include <algorithm>
#include <chrono>

namespace {

// Takes the text FLTK pastes into it.
class ClipboardReader : public Fl_Widget {
public:
    ClipboardReader() : Fl_Widget(0, 0, 0, 0) {}
    void draw() override {}
    int handle(int event) override
    {
        if (event != FL_PASTE)
            return 0;
        // The text is copied here because FLTK's event buffer holds it just for the current event.
        text.assign(Fl::event_text(), static_cast<size_t>(Fl::event_length()));
        done = true;
        return 1;
    }
    std::string text;
    bool done = false;
};

// Seconds that one turn of the event loop may wait, both while tracking and while waiting for a
// paste.
constexpr double kTrackWait = 0.05;

// While tracking, the dump is written again at most once a second: enough for a
// test to see that the loop still waits for input.
void DumpWhileTracking()
{
    if (!FLTK_DumpAsked())
        return;
    static auto last = std::chrono::steady_clock::time_point();
    auto now = std::chrono::steady_clock::now();
    if (now - last < std::chrono::seconds(1))
        return;
    last = now;
    FLTK_DumpTreeIfAsked();
}
// Seconds to wait for pasted text; in steps of kTrackWait that is about 40 turns of the loop.
constexpr double kClipboardWait = 2.0;

} // namespace

// Tracking runs one short turn and returns true whether or not input came, so the caller can look
// at the pointer again. Other waits last until the model has an event pending, and return false
// once no window is shown.
bool FltkSystemDriver::WaitForInput(WaitKind kind, const std::string&)
{
    // Puts pending redraws on screen before the wait, which may be long.
    Fl::flush();
    if (kind == WaitKind::Tracking) {
        DumpWhileTracking();
        Fl::wait(kTrackWait);
        return true;
    }
    FLTK_DumpTreeIfAsked();
    while (!EVENT_IsPending()) {
        // Nothing on screen: no input will come.
        if (!Fl::first_window())
            return false;
        // The timeout just bounds how long the loop goes without checking its conditions again;
        // input ends the wait sooner.
        Fl::wait(1.0);
    }
    return true;
}

void FltkSystemDriver::PollInput(int32_t millis)
{
    Fl::flush();
    DumpWhileTracking();
    // At least one millisecond is waited, so zero or a negative value gives 0.001 seconds and 250
    // gives 0.25.
    Fl::wait(std::max(millis, 1) / 1000.0);
}

void FltkSystemDriver::Beep()
{
    fl_beep();
}

void FltkSystemDriver::DisplayExtent(int16_t* width, int16_t* height)
{
    *width = static_cast<int16_t>(std::clamp(Fl::w(), 1, 32767));
    *height = static_cast<int16_t>(std::clamp(Fl::h(), 1, 32767));
}

int32_t FltkSystemDriver::RunAlert(const AlertRequest& request)
{
    return FLTK_RunAlert(request);
}

bool FltkSystemDriver::RunQuestion(const QuestionRequest& request, std::string& answer)
{
    return FLTK_RunQuestion(request, answer);
}

bool FltkSystemDriver::RunFileChooser(const FileChooserRequest& request, std::string& name)
{
    return FLTK_RunFileChooser(request, name);
}

// Runs the menu at the pointer and returns the chosen item's indices, one for each submenu level.
// Dismissing it gives an empty path, since popup() then returns null.
std::vector<int32_t> FltkSystemDriver::RunPopupMenu(ResObject* menu)
{
    FltkMenus items;
    items.Build({menu}, false);
    // Written before popup(), which does not return until the menu closes.
    FLTK_DumpTreeIfAsked(items.Items());
    const Fl_Menu_Item* chosen = items.Items()->popup(Fl::event_x(), Fl::event_y());
    // The chosen pointer leads into the array that items owns, so the path must be looked up while
    // items is alive.
    return items.PathOf(chosen);
}

bool FltkSystemDriver::SetClipboard(const std::string& text)
{
    // The last argument selects the clipboard rather than the X primary selection; GetClipboard
    // reads the same one.
    Fl::copy(text.data(), static_cast<int>(text.size()), 1);
    return true;
}

bool FltkSystemDriver::GetClipboard(std::string* text)
{
    if (!Fl::first_window())
        return false;
    // FLTK keeps the reader until the answer comes, so it lives to the end.
    static ClipboardReader& reader = *new ClipboardReader;
    // The reader is shared by successive calls, so the flag of an earlier paste must be cleared
    // before asking again.
    reader.done = false;
    // The answer may come later as an FL_PASTE event, so the event loop has to run until the
    // reader sets done.
    Fl::paste(reader, 1);
    double waited = 0;
    while (!reader.done && waited < kClipboardWait) {
        Fl::wait(kTrackWait);
        waited += kTrackWait;
    }
    if (!reader.done)
        return false;
    *text = reader.text;
    return true;
}

FltkSystemDriver::FltkSystemDriver() = default;

FltkSystemDriver::~FltkSystemDriver()
{
    EndPrintJob();
}

// Ends the open job, if there is one, and drops the printer. Calling it again does nothing.
void FltkSystemDriver::EndPrintJob()
{
    if (printer_)
        printer_->end_job();
    printer_.reset();
}

bool FltkSystemDriver::RunPrintDialog()
{
    EndPrintJob();
    auto printer = std::make_unique<Fl_Printer>();
    if (printer->start_job(1) != 0)
        return false;
    // Kept just after the job has started, so a non-null printer_ means an open job. A cancelled
    // dialog leaves it null.
    printer_ = std::move(printer);
    return true;
}

// Prints the single page of the job that RunPrintDialog opened. The job ends here whether or not
// the page succeeded, so another page needs the dialog again.
bool FltkSystemDriver::PrintPage(int16_t width, int16_t height, const std::vector<DrawCall>& calls)
{
    if (!printer_)
        return false;
    bool printed = printer_->start_page() == 0;
    if (printed) {
        // Shrunk to the printable part of the page, never enlarged.
        int pageWidth = 0, pageHeight = 0;
        printer_->printable_rect(&pageWidth, &pageHeight);
        // A 600 by 800 drawing on a 300 by 600 printable area gives min(1, 0.5, 0.75), so both
        // directions shrink by 0.5 and the proportions stay. The max calls keep a zero size from
        // dividing by zero.
        float scale = std::min(
            {1.0f, float(pageWidth) / std::max<int16_t>(width, 1), float(pageHeight) / std::max<int16_t>(height, 1)});
        printer_->scale(scale, scale);
        for (const DrawCall& call : calls)
            FLTK_Paint(call);
        printed = printer_->end_page() == 0;
    }
    EndPrintJob();
    return printed;
}
