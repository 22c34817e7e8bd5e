/*
 * Turns failures into C++ exceptions that travel along a linked chain of error frames. Raise
 * records code and text in the globals here and throws; the frame that catches the failure marks
 * itself through ERR_Catched, which passes the text to the report proc at most once. After that
 * ERR_Recover ends the failure, or leaving the frame throws it on to the next one outward. Frames
 * have to be left innermost first, since leaving one that is not on top aborts the program.
 */
#include "ERR.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

ERR_FrameRecord gMaster;
ERR_FrameRecord* gTop = &gMaster;

// The failure between its raise and the frame that catches it.
bool gInFlight = false;
int32_t gCode = 1;
std::string* gReportText = nullptr; // plain heap: frames may run during static destruction
bool gReported = false;

void DefaultReport(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
}

ERR_ReportProc gReportProc = DefaultReport;

std::string& ReportText()
{
    if (!gReportText)
        gReportText = new std::string;
    return *gReportText;
}

// Looks outward from the given frame, so a silent frame further out also mutes a failure caught
// deep inside it.
bool SilentFromHere(const ERR_FrameRecord* frame)
{
    for (; frame; frame = frame->link)
        if (frame->reportSilent)
            return true;
    return false;
}

[[noreturn]] void Raise(const char* text)
{
    gCode = 1;
    ReportText() = text ? text : "";
    gReported = false;
    gInFlight = true;
    throw ERR_Failure{gCode};
}

} // namespace

ERR_FrameRecord* ERR_Master()
{
    return &gMaster;
}

void ERR_Init()
{
    gMaster = ERR_FrameRecord{};
    gTop = &gMaster;
    gInFlight = false;
    gCode = 1;
    ReportText().clear();
    gReported = false;
}

void ERR_FailSilent()
{
    Raise(nullptr);
}

void ERR_Fail(const char* text)
{
    Raise(text);
}

// Passing on is the default: passOn stays set until ERR_Recover clears it, so a handler that does
// nothing lets the failure go outward.
void ERR_Catched(ERR_FrameRecord* frame, int32_t code)
{
    frame->passOn = 1;
    frame->caught = 1;
    frame->code = code;
    gInFlight = false;
    if (!gReported && !ReportText().empty()) {
        // A report-silent frame swallows the report for good, also when the
        // failure goes on outward.
        gReported = true;
        if (!SilentFromHere(frame))
            gReportProc(ReportText().c_str());
    }
}

void ERR_Recover(ERR_FrameRecord* frame)
{
    frame->passOn = 0;
    frame->handled = 1;
    gInFlight = false;
    ReportText().clear();
    gReported = false;
}

void ERR_Propagate()
{
    gInFlight = true;
    throw ERR_Failure{gCode};
}

void ERR_FatalOut(ERR_FrameRecord* frame)
{
    std::fprintf(stderr, "Error frame of %s (%s, line %d) left while not innermost\n", frame->className, frame->file,
                 static_cast<int>(frame->line));
    std::abort();
}

void ERR_SetReportSilent(ERR_FrameRecord* frame)
{
    frame->reportSilent = 1;
}

// True from the throw to the catch, and after that while a frame still on the chain has caught a
// failure without recovering.
bool ERR_InError()
{
    if (gInFlight)
        return true;
    for (const ERR_FrameRecord* frame = gTop; frame; frame = frame->link)
        if (frame->caught && !frame->handled)
            return true;
    return false;
}

void ERR_SetReportProc(ERR_ReportProc proc)
{
    gReportProc = proc ? proc : DefaultReport;
}

ERR_FrameRecord* ERR_Top()
{
    return gTop == &gMaster ? nullptr : gTop;
}

ERR_Frame::ERR_Frame(const char* sourceFile, int32_t sourceLine, const char* name) noexcept
    : onChain(true), uncaughtAtEntry(std::uncaught_exceptions())
{
    file = sourceFile;
    line = sourceLine;
    className = name;
    link = gTop;
    gTop = this;
}

ERR_Frame::~ERR_Frame() noexcept(false)
{
    if (!onChain)
        return;
    // Compared with the count at entry, because a frame may be built while another exception
    // already unwinds: 1 at entry and 1 now is a normal exit, 2 now is not. Throwing during
    // unwinding would terminate the program.
    bool unwinding = std::uncaught_exceptions() > uncaughtAtEntry;
    onChain = false;
    if (gTop != this)
        ERR_FatalOut(this);
    gTop = link;
    if (passOn && !unwinding)
        ERR_Propagate();
}

void ERR_Frame::Catch(const ERR_Failure& failure)
{
    ERR_Catched(this, failure.code);
}

bool ERR_Frame::BeginHandler()
{
    if (caught)
        return true;
    Leave();
    return false;
}

void ERR_Frame::Leave()
{
    if (!onChain)
        return;
    // Cleared before the rethrow, so the destructor that this exception runs does not take the
    // frame off a second time.
    onChain = false;
    if (gTop != this)
        ERR_FatalOut(this);
    gTop = link;
    if (passOn)
        ERR_Propagate();
}

// Runs body and swallows whatever it throws, returning true if something was dropped. The failure
// state is saved first and put back last, so this can be called while another failure is being
// handled without losing that one's text.
bool ERR_DropFailure(const std::function<void()>& body)
{
    const bool inFlight = gInFlight;
    const int32_t code = gCode;
    const std::string text = ReportText();
    const bool reported = gReported;
    bool dropped = false;
    try {
        ERR_FRAME(frame, "ERR_DropFailure") {
            ERR_SetReportSilent(&frame);
            body();
        }
        ERR_ON_FAILURE(frame) {
            dropped = true;
            ERR_Recover(&frame);
        }
    } catch (...) {
        dropped = true;
    }
    gInFlight = inFlight;
    gCode = code;
    ReportText() = text;
    gReported = reported;
    return dropped;
}
