#pragma once
// Error frames of the toolkit layer. A failure is a C++ exception of type
// ERR_Failure that only frames catch; what went wrong travels in the
// pending-error record, not in the exception.
//
// Every frame has the same shape:
//
//     ERR_FRAME(frame, "AClass") {
//         ... body ...
//     } ERR_ON_FAILURE(frame) {
//         ... clean-up; ERR_Recover(&frame) ends the failure here ...
//     }
//
// Leaving the handler part without ERR_Recover (at its end or by return)
// passes the failure on to the enclosing frame. The handler part must not use
// break or continue. No failure may cross a C or back-end callback: such
// entries open a frame that recovers.

#include <cstdint>
#include <functional>
#include <string>

// Frame record, linked from the innermost open frame to the chain head.
struct ERR_FrameRecord {
    ERR_FrameRecord* link = nullptr;
    int32_t passOn = 0;    // leaving passes the failure on
    const char* file = ""; // source of the frame
    int32_t line = 0;
    const char* className = "";
    int32_t handled = 0;      // ERR_Recover ended the failure
    int32_t reportSilent = 0; // failures caught here are not reported by the layer
    int32_t caught = 0;       // the handler part runs
    int32_t code = 0;         // code of the caught failure
};

// The exception that carries a failure from its raiser to the innermost frame.
struct ERR_Failure {
    int32_t code = 1;
};

// Chain head; called once, first in main. ERR_Init right after: no frame open,
// no failure pending.
ERR_FrameRecord* ERR_Master();
void ERR_Init();

// Raises the pending failure (the pending-error record was filled before).
[[noreturn]] void ERR_FailSilent();
// A failure of the layer itself with a text that the layer reports when a
// frame catches it, unless that frame or one around it is report-silent.
[[noreturn]] void ERR_Fail(const char* text);

void ERR_Catched(ERR_FrameRecord* frame, int32_t code);
void ERR_Recover(ERR_FrameRecord* frame);
[[noreturn]] void ERR_Propagate();
// A frame left that is not the innermost one: the chain is broken.
[[noreturn]] void ERR_FatalOut(ERR_FrameRecord* frame);
void ERR_SetReportSilent(ERR_FrameRecord* frame);
// True from a raise until the failure is recovered.
bool ERR_InError();

// Where the layer reports its own failures (the back end shows an alert);
// null restores the default, a line on standard error.
using ERR_ReportProc = void (*)(const char* text);
void ERR_SetReportProc(ERR_ReportProc proc);

// The innermost open frame, or null.
ERR_FrameRecord* ERR_Top();

// Runs body where no failure may escape (a destructor, a clean-up): a failure
// or any other exception it raises ends here unreported. A failure already on
// its way to a frame (the body runs while the stack unwinds) is left as it was.
// Answers true when something was dropped.
bool ERR_DropFailure(const std::function<void()>& body);

// The frame guard: entering links the record as the innermost frame, leaving
// unlinks it and passes an unrecovered failure on.
class ERR_Frame : public ERR_FrameRecord {
public:
    ERR_Frame(const char* file, int32_t line, const char* className) noexcept;
    ~ERR_Frame() noexcept(false);
    ERR_Frame(const ERR_Frame&) = delete;
    ERR_Frame& operator=(const ERR_Frame&) = delete;

    void Catch(const ERR_Failure& failure);
    // Enters the handler part when a failure was caught; otherwise the frame
    // is left at once.
    bool BeginHandler();
    void Leave();

private:
    bool onChain;
    int uncaughtAtEntry;
};

#define ERR_FRAME(frame, className)                   \
    ERR_Frame frame(__FILE__, __LINE__, (className)); \
    try

#define ERR_ON_FAILURE(frame)                  \
    catch (const ERR_Failure& frame##_failure) \
    {                                          \
        frame.Catch(frame##_failure);          \
    }                                          \
    for (bool frame##_handler = frame.BeginHandler(); frame##_handler; frame##_handler = false, frame.Leave())
