// Headless input and standard dialogs: a script of steps that run when the
// model waits, and queued answers for alerts, questions, file choosers and
// popup menus. A wait or a dialog that nothing answers fails at once. Its test
// seam replaces the clock, the free-space answer and the outcome of file
// operations; unset, the system's answer.
#pragma once

#include "Driver.h"
#include "SystemDriver.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class HeadlessSystemDriver : public SystemDriver {
public:
    bool WaitForInput(WaitKind kind, const std::string& what) override;
    void PollInput(int32_t millis) override;
    void Beep() override { ++beeps_; }
    void DisplayExtent(int16_t* width, int16_t* height) override;
    int32_t RunAlert(const AlertRequest& request) override;
    bool RunQuestion(const QuestionRequest& request, std::string& answer) override;
    bool RunFileChooser(const FileChooserRequest& request, std::string& name) override;
    std::vector<int32_t> RunPopupMenu(ResObject* menu) override;
    static std::vector<int32_t> PopupPath(const ResObject& menu, const std::vector<std::string>& labels);
    bool SetClipboard(const std::string& text) override;
    bool GetClipboard(std::string* text) override;
    bool RunPrintDialog() override;
    bool PrintPage(int16_t width, int16_t height, const std::vector<DrawCall>& calls) override;
    int64_t ClockMillis() override;
    void Pause(int32_t millis) override;
    bool QueryDiskFree(const std::string& path, uint64_t* bytes) override;
    int FileFault(FileStep step) override;

    // An answer is a button label, or a number given as "#4".
    struct Choice {
        std::string label;
        std::optional<int32_t> number;
        std::function<void()> afterwards; // runs once the answer is taken, before the alert returns
    };

    std::deque<std::function<void()>> script;
    std::function<void()> idle; // runs when the loop finds nothing to do and the script is empty
    Driver::Responder responder; // answers what the script and the queued answers leave unanswered
    std::deque<Choice> alertAnswers;
    std::deque<std::optional<std::string>> questionAnswers; // none: cancelled
    std::deque<std::optional<std::string>> fileAnswers;     // none: cancelled
    // The labels of an item and, for an item of a submenu, of the item in it;
    // none: dismissed.
    std::deque<std::optional<std::vector<std::string>>> popupAnswers;

    std::vector<AlertRequest> alerts;
    std::vector<QuestionRequest> questions;
    std::vector<FileChooserRequest> fileChoosers;
    int32_t popups = 0;
    std::string lastWait; // what the model waited for when the script had run out

    std::string clipboard;
    bool clipboardReadFails = false;
    std::deque<bool> printAnswers; // true: print
    std::string printDirectory;    // pages go there as page-<process>-<n>.ppm; empty: the temporary directory
    std::vector<std::string> printedPages;
    std::vector<std::vector<DrawCall>> printedCalls;

    // The test seam.
    std::optional<int64_t> clock; // stands still but for clockStep at every reading; none: the system clock
    int64_t clockStep = 0;
    std::vector<int32_t> pauses; // the model's pauses, in milliseconds; a standing clock moves on by them
    std::function<bool(const std::string& path, uint64_t* bytes)> diskFree; // empty: the system's answer
    std::string diskFreeAsked;                                              // the last path asked for
    std::array<int, static_cast<size_t>(FileStep::Count)> fileFaults{};     // errno of the next operation of each step

    int32_t beeps_ = 0;
    int16_t width_ = 1024;
    int16_t height_ = 768;
};
