// Headless input and standard dialogs.
#include "HeadlessSystemDriver.h"

#include "PlatformFailure.h"
#include "Raster.h"
#include "ResObject.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include <unistd.h>

// Plays the user's part: waits and dialogs are served from queues the test fills, or by the
// responder's functions when the queue is empty. A dialog that neither can answer fails through
// PLATFORM_Fail, while a wait that nothing serves returns false. Alerts, questions and file
// choosers are recorded before they are answered, so the test can inspect them later. The clock,
// the free disk space and file errors can be set by the test in the same object.
bool HeadlessSystemDriver::WaitForInput(WaitKind kind, const std::string& what)
{
    if (script.empty()) {
        lastWait = what;
        if (responder.input && responder.input(kind))
            return true;
        // Only the main loop idles; a modal loop or a tracking phase must be answered.
        if (kind == WaitKind::NextEvent && idle) {
            idle();
            return true;
        }
        return false;
    }
    // Taken off the queue before it runs, since a step may itself lead to another wait, which must
    // get the next step and not this one again.
    std::function<void()> step = std::move(script.front());
    script.pop_front();
    step();
    return true;
}

// Only a responder gives input between repeats: a script's steps wait for the model to wait.
void HeadlessSystemDriver::PollInput(int32_t)
{
    // The responder's result is dropped, because a poll has nothing to report back.
    if (script.empty() && responder.input)
        responder.input(WaitKind::Tracking);
}

void HeadlessSystemDriver::DisplayExtent(int16_t* width, int16_t* height)
{
    *width = width_;
    *height = height_;
}

int32_t HeadlessSystemDriver::RunAlert(const AlertRequest& request)
{
    alerts.push_back(request);
    if (alertAnswers.empty() && responder.alert && !request.answers.empty()) {
        // The responder gives a button's index, and one out of range means the first button: with
        // two buttons, 5 returns answers[0].
        size_t button = responder.alert(request);
        return request.answers[button < request.answers.size() ? button : 0];
    }
    if (alertAnswers.empty())
        PLATFORM_Fail("an alert asks \"" + request.text + "\" and no script answers it");
    // Removed before its function runs, so that an alert opened from there takes the next answer.
    Choice choice = std::move(alertAnswers.front());
    alertAnswers.pop_front();
    if (choice.afterwards)
        choice.afterwards();
    if (choice.number)
        return *choice.number;
    // A label's position picks the answer at the same position: with labels Yes and No and answers
    // 1 and 0, "No" returns 0. The two lists must therefore match in length and order.
    auto it = std::find(request.labels.begin(), request.labels.end(), choice.label);
    if (it == request.labels.end())
        PLATFORM_Fail("the alert \"" + request.text + "\" has no button \"" + choice.label + "\"");
    return request.answers[static_cast<size_t>(it - request.labels.begin())];
}

bool HeadlessSystemDriver::RunQuestion(const QuestionRequest& request, std::string& answer)
{
    questions.push_back(request);
    // The responder's reply goes through the queue, so both sources share the code below.
    if (questionAnswers.empty() && responder.question)
        questionAnswers.push_back(responder.question(request));
    if (questionAnswers.empty())
        PLATFORM_Fail("a question asks \"" + request.prompt + "\" and no script answers it");
    std::optional<std::string> given = std::move(questionAnswers.front());
    questionAnswers.pop_front();
    // On a cancel, the caller's text is left untouched.
    if (!given)
        return false;
    answer = *given;
    return true;
}

bool HeadlessSystemDriver::RunFileChooser(const FileChooserRequest& request, std::string& name)
{
    fileChoosers.push_back(request);
    if (fileAnswers.empty() && responder.fileChooser)
        fileAnswers.push_back(responder.fileChooser(request));
    if (fileAnswers.empty())
        PLATFORM_Fail("a file chooser asks \"" + request.prompt + "\" and no script answers it");
    std::optional<std::string> given = std::move(fileAnswers.front());
    fileAnswers.pop_front();
    // As with a question, a cancel leaves the caller's name as it was.
    if (!given)
        return false;
    name = *given;
    return true;
}

std::vector<int32_t> HeadlessSystemDriver::RunPopupMenu(ResObject* menu)
{
    ++popups;
    if (popupAnswers.empty() && responder.popup) {
        std::vector<Driver::PopupEntry> entries;
        for (const MenuItem& item : menu->items) {
            // A separator stays as a disabled entry without a label, so that an entry's index is
            // also the item's index in the menu.
            Driver::PopupEntry entry{item.separator ? std::string() : item.label, item.enabled && !item.separator, {}};
            // Submenu entries are bare texts with no enabled flag, so a disabled item is blanked
            // like a separator and still keeps its place.
            if (item.submenu)
                for (const MenuItem& sub : item.submenu->items)
                    entry.submenu.push_back(sub.separator || !sub.enabled ? std::string() : sub.label);
            entries.push_back(std::move(entry));
        }
        std::vector<int32_t> path = responder.popup(entries);
        // A path has one index, or two for a submenu item, each within its list. Anything else
        // counts as dismissing the menu: with three items, {3} becomes an empty path.
        const bool valid = !path.empty() && path.size() <= 2 && path[0] >= 0 && size_t(path[0]) < entries.size() &&
                           (path.size() == 1 || (path[1] >= 0 && size_t(path[1]) < entries[size_t(path[0])].submenu.size()));
        return valid ? path : std::vector<int32_t>{};
    }
    if (popupAnswers.empty())
        PLATFORM_Fail("a popup menu opens and no script chooses from it");
    std::optional<std::vector<std::string>> given = std::move(popupAnswers.front());
    popupAnswers.pop_front();
    if (!given)
        return {};
    std::vector<int32_t> path = PopupPath(*menu, *given);
    // An empty path would look to the program like a dismissed menu, so a label that matches
    // nothing fails here instead.
    if (path.empty())
        PLATFORM_Fail("the popup menu has no item \"" + given->back() + "\"");
    return path;
}

// One label names an item of the menu or, failing that, the first of that
// label in a submenu; two labels an item and the item of its submenu.
std::vector<int32_t> HeadlessSystemDriver::PopupPath(const ResObject& menu, const std::vector<std::string>& labels)
{
    // Gives the first item with the label, or -1; separators never match.
    auto find = [](const ResObject& in, const std::string& label) {
        for (size_t i = 0; i < in.items.size(); ++i)
            if (!in.items[i].separator && in.items[i].label == label)
                return static_cast<int32_t>(i);
        return -1;
    };
    const int32_t first = find(menu, labels.front());
    // In a menu of Open and Recent, where Recent holds A and B, the label B gives {1, 1}, and the
    // labels Recent and A give {1, 0}. An item of the menu itself wins over one of the same label
    // in a submenu.
    if (labels.size() == 1) {
        if (first >= 0)
            return {first};
        for (size_t i = 0; i < menu.items.size(); ++i)
            if (menu.items[i].submenu)
                if (int32_t sub = find(*menu.items[i].submenu, labels.front()); sub >= 0)
                    return {static_cast<int32_t>(i), sub};
        return {};
    }
    if (first < 0 || !menu.items[size_t(first)].submenu)
        return {};
    const int32_t sub = find(*menu.items[size_t(first)].submenu, labels.back());
    return sub < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{first, sub};
}

bool HeadlessSystemDriver::SetClipboard(const std::string& text)
{
    clipboard = text;
    return true;
}

bool HeadlessSystemDriver::GetClipboard(std::string* text)
{
    if (clipboardReadFails)
        return false;
    *text = clipboard;
    return true;
}

bool HeadlessSystemDriver::RunPrintDialog()
{
    if (printAnswers.empty() && responder.print)
        printAnswers.push_back(responder.print());
    if (printAnswers.empty())
        PLATFORM_Fail("a print dialog opens and no script answers it");
    bool print = printAnswers.front();
    printAnswers.pop_front();
    return print;
}

bool HeadlessSystemDriver::PrintPage(int16_t width, int16_t height, const std::vector<DrawCall>& calls)
{
    Raster page(width, height);
    for (const DrawCall& call : calls)
        page.Apply(call);
    std::filesystem::path directory =
        printDirectory.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(printDirectory);
    // The process id keeps test programs running side by side from overwriting each other's pages.
    // Page numbers start at 1.
    std::string path =
        (directory / ("page-" + std::to_string(::getpid()) + "-" + std::to_string(printedPages.size() + 1) + ".ppm"))
            .string();
    if (!page.WritePpm(path))
        return false;
    // Recorded only after the file is written, so a failed page leaves both lists as they were and
    // its number is used again.
    printedPages.push_back(path);
    printedCalls.push_back(calls);
    return true;
}

int64_t HeadlessSystemDriver::ClockMillis()
{
    if (!clock)
        return SystemDriver::ClockMillis();
    // Returns the time before the step is added: at 100 with a step of 5, two calls give 100 and
    // 105. A loop that waits for time to pass can thus end without a real delay.
    int64_t now = *clock;
    *clock += clockStep;
    return now;
}

void HeadlessSystemDriver::Pause(int32_t millis)
{
    // Nothing sleeps here; the length is noted and the test's clock moves on by it, so the program
    // sees the time as passed.
    pauses.push_back(millis);
    if (clock)
        *clock += millis;
}

bool HeadlessSystemDriver::QueryDiskFree(const std::string& path, uint64_t* bytes)
{
    // Noted whichever way the query is answered.
    diskFreeAsked = path;
    return diskFree ? diskFree(path, bytes) : SystemDriver::QueryDiskFree(path, bytes);
}

int HeadlessSystemDriver::FileFault(FileStep step)
{
    // Reading a fault also resets it to 0, which means none, so each one set by the test strikes
    // once.
    return std::exchange(fileFaults[static_cast<size_t>(step)], 0);
}
