// Back-end interface: waiting for input, the display, the bell, the
// standard dialogs (alerts, questions, file choosers, popup menus), and what
// a test back end replaces: the clock, the free-space answer and failures of
// file operations.
#pragma once

#include "DrawCall.h"

#include <cstdint>
#include <string>
#include <vector>

class ResObject;

// The numbers are the toolkit's (ALRTW_KIND_ and FILEW_MODE_).
enum class AlertKind : int32_t { Information = 0, Confirmation = 1, Warning = 2, Error = 3 };
enum class FileChooserMode : int32_t { Open = 0, Save = 2 };

struct AlertRequest {
    AlertKind kind = AlertKind::Information;
    std::string text;
    std::vector<std::string> labels; // the buttons, in order
    std::vector<int32_t> answers;    // the answer of each button
    int32_t defaultAnswer = 0;
    int32_t cancelAnswer = 0;
};

struct QuestionRequest {
    std::string prompt;
    std::string message; // the second text of a question with a message; else empty
};

struct FileFilter {
    std::string label;   // "Tessorand Files (*.tsb)"
    std::string pattern; // "*.tsb"
    std::string type;    // four-character file type, or empty
};

struct FileChooserRequest {
    std::string prompt;
    std::string defaultName;
    FileChooserMode mode = FileChooserMode::Open;
    std::vector<FileFilter> filters;
};

// The file operations a back end can make fail.
enum class FileStep {
    Open,   // opening or creating a file
    Write,  // a write of a file's bytes
    Sync,   // storing a file's bytes on the disk (fsync)
    Rename, // a rename
    Count,
};

// What the model waits for input for.
enum class WaitKind {
    NextEvent, // EVENT_ProcessNext found nothing queued
    Modal,     // a modal loop runs
    Tracking,  // a tracking phase wants its next report
};

class SystemDriver {
public:
    virtual ~SystemDriver() = default;
    // The model waits for input (what names it for messages); the back end
    // queues some and answers true, or answers false when none will come.
    virtual bool WaitForInput(WaitKind, const std::string&) { return false; }
    // Between two repeated tracking reports (automatic scrolling): takes the
    // input that came meanwhile, waiting at most millis for it.
    virtual void PollInput(int32_t) {}
    virtual void Beep() {}
    virtual void DisplayExtent(int16_t* width, int16_t* height)
    {
        *width = 1024;
        *height = 768;
    }
    // Answers one of the request's answers; cancelAnswer when dismissed.
    virtual int32_t RunAlert(const AlertRequest& request) { return request.cancelAnswer; }
    virtual bool RunQuestion(const QuestionRequest&, std::string&) { return false; }
    virtual bool RunFileChooser(const FileChooserRequest&, std::string&) { return false; }
    // The chosen item of the open popup menu as its index, followed by its
    // index in the submenu for an item of a submenu; empty when none.
    virtual std::vector<int32_t> RunPopupMenu(ResObject*) { return {}; }
    // The clipboard's text; false when it cannot be written or read.
    virtual bool SetClipboard(const std::string&) { return false; }
    virtual bool GetClipboard(std::string*) { return false; }
    // The print dialog; false when cancelled.
    virtual bool RunPrintDialog() { return false; }
    // Prints one page of the size with the drawing; false when it failed.
    virtual bool PrintPage(int16_t, int16_t, const std::vector<DrawCall>&) { return false; }

    // Milliseconds of the layer's clock: by default the monotonic system
    // clock since its first reading.
    virtual int64_t ClockMillis();
    // A pause of the model (EVENT_Wait): by default the thread sleeps.
    virtual void Pause(int32_t millis);
    // Free bytes, for an unprivileged user, of the file system that holds path
    // (the nearest existing ancestor when path does not exist yet); false when
    // the query fails.
    virtual bool QueryDiskFree(const std::string& path, uint64_t* bytes);
    // The errno value the file operation about to run fails with; 0 lets it run.
    virtual int FileFault(FileStep) { return 0; }
};
