// The test driver of the headless back end. Constructing it installs the
// headless drivers with a clock that stands still until the test moves it, a
// display of 1024 x 768 and the real free-space answer; destroying it
// terminates every window, drops the queue and restores all of that.
//
// Input calls only queue events (as a back end would); Step and RunUntilIdle
// process them, and so does any modal loop or tracking phase that runs. A
// step given to WhenWaiting runs when the model would otherwise wait for
// input; a wait, an alert, a question, a file chooser or a popup menu that no
// script answers fails at once with a message.
#pragma once

#include "DrawCall.h"
#include "RES.h"
#include "SystemDriver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class HeadlessWindowDriver;
class HeadlessGraphicsDriver;
class HeadlessSystemDriver;

class Driver {
public:
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // The loop.
    bool Step();
    // Processes events until none is queued; answers the number processed.
    // Raises the layer's failure after turnLimit events.
    int32_t RunUntilIdle(int32_t turnLimit = 10000);
    void WhenWaiting(std::function<void()> step);
    // Runs whenever the main loop finds no event and no script step (to end
    // a program's loop, for example); an empty function removes it.
    void WhenIdle(std::function<void()> step);
    int32_t PendingSteps() const;

    // Input. A null window means the front window; a missing window or
    // widget raises the layer's failure.
    void ChooseMenuItem(int16_t id, RES_Obj window = nullptr);
    void PressButton(const std::string& name, RES_Obj window = nullptr);
    // Clicks into the field, then types the text.
    void TypeInto(const std::string& field, const std::string& text, RES_Obj window = nullptr);
    // Types characters: "\n" as Return, "\t" as Tab, "\b" as Backspace, "\x1b" as Escape.
    void Type(const std::string& text, int32_t mods = 0, RES_Obj window = nullptr);
    void Key(int32_t keyCode, char ascii, int32_t mods = 0, RES_Obj window = nullptr);
    void MouseDown(int16_t x, int16_t y, int32_t button = 1, int32_t mods = 0, RES_Obj window = nullptr);
    void MouseMove(int16_t x, int16_t y, int32_t mods = 0, RES_Obj window = nullptr);
    void MouseUp(int16_t x, int16_t y, int32_t button = 1, int32_t mods = 0, RES_Obj window = nullptr);
    // Press at from, move in steps to to, release there.
    void Drag(int16_t fromX, int16_t fromY, int16_t toX, int16_t toY, int32_t steps = 4, int32_t button = 1,
              int32_t mods = 0, RES_Obj window = nullptr);
    // Turns the wheel at x, y by notches (positive away from the top: down).
    void Wheel(int16_t x, int16_t y, int32_t notches, int32_t mods = 0, RES_Obj window = nullptr);
    void Close(RES_Obj window = nullptr);
    void Resize(int16_t width, int16_t height, RES_Obj window = nullptr);
    void About();

    // Answers for the next alert (by button label or by answer number),
    // question, file chooser and popup menu, in order.
    void AnswerAlert(const std::string& buttonLabel);
    void AnswerAlertWith(int32_t answer);
    // The same, and then runs the step as the alert returns (to queue input that the code after
    // the alert meets, such as a Ctrl-C during the work it confirmed).
    void AnswerAlertWith(int32_t answer, std::function<void()> afterwards);
    void AnswerQuestion(const std::string& text);
    void CancelQuestion();
    void AnswerFileChooser(const std::string& name);
    void CancelFileChooser();
    // One label: an item of the menu or, when it has none of the label, the
    // first of the label in a submenu. Two: an item and the item of its submenu.
    void ChoosePopupItem(const std::string& label);
    void ChoosePopupItem(const std::string& label, const std::string& subLabel);
    void DismissPopup();

    // For runs that answer whatever comes, such as a random run: each function, when set, is
    // asked for what the script and the queued answers leave unanswered. input queues input
    // for a wait of the kind and answers whether it did; alert answers a button's index;
    // question and fileChooser the text, none for cancelled; popup the path of the chosen
    // item (its index and, in a submenu, the sub-item's), empty to dismiss; print whether to print.
    struct PopupEntry {
        std::string label; // empty for a separator
        bool enabled = false;
        std::vector<std::string> submenu; // its items' labels, empty for separators and disabled items
    };
    struct Responder {
        std::function<bool(WaitKind)> input;
        std::function<size_t(const AlertRequest&)> alert;
        std::function<std::optional<std::string>(const QuestionRequest&)> question;
        std::function<std::optional<std::string>(const FileChooserRequest&)> fileChooser;
        std::function<std::vector<int32_t>(const std::vector<PopupEntry>&)> popup;
        std::function<bool()> print;
    };
    void Respond(Responder responder);

    // What was asked.
    const std::vector<AlertRequest>& Alerts() const;
    const std::vector<QuestionRequest>& Questions() const;
    const std::vector<FileChooserRequest>& FileChoosers() const;
    int32_t PopupCount() const;
    // What the model waited for when the script had run out.
    const std::string& LastWait() const;

    // What is there.
    RES_Obj FrontWindow() const;
    // Shown windows, front first.
    std::vector<RES_Obj> OpenWindows() const;
    std::string Title(RES_Obj window = nullptr) const;
    // A widget of the window by name; null when there is none.
    RES_Obj Widget(const std::string& name, RES_Obj window = nullptr) const;
    std::string FieldText(const std::string& field, RES_Obj window = nullptr) const;
    struct MenuItemState {
        bool found = false;
        bool enabled = false;
        bool checked = false;
        bool visible = false;
        std::string label;
    };
    // The first item of that id in the window's menubar.
    MenuItemState MenuItem(int16_t id, RES_Obj window = nullptr) const;
    int32_t BeepCount() const;
    int32_t Cursor(RES_Obj window = nullptr) const;

    // Lists, combo boxes and sliders, as a user works them. Selecting clicks
    // the cell (scrolling it into view first); editing selects the cell, then
    // types the text and Return.
    void SelectRow(const std::string& list, int32_t row, RES_Obj window = nullptr);
    void SelectCell(const std::string& list, int32_t col, int32_t row, RES_Obj window = nullptr);
    // The same click with modifiers held (EVENT_MOD_ bits), as Ctrl or Shift and a click.
    void ClickCell(const std::string& list, int32_t col, int32_t row, int32_t mods, RES_Obj window = nullptr);
    void EditCell(const std::string& list, int32_t col, int32_t row, const std::string& text, RES_Obj window = nullptr);
    // Answers the combo box's menu with the label, then presses the box.
    void ChooseComboElement(const std::string& box, const std::string& label, RES_Obj window = nullptr);
    // The item of the element's submenu.
    void ChooseComboSubElement(const std::string& box, const std::string& label, const std::string& subLabel,
                               RES_Obj window = nullptr);
    // Moves the thumb at once and sends 104, as a drag that ends there would.
    void SetSlider(const std::string& slider, int32_t position, RES_Obj window = nullptr);

    // What widgets show: the label (a combo box's choice), the text (a list's
    // edited text), the state (a button's value, a slider's position, a combo
    // box's chosen index, a list's current cell).
    std::string Label(const std::string& widget, RES_Obj window = nullptr) const;
    std::string Text(const std::string& widget, RES_Obj window = nullptr) const;
    int32_t State(const std::string& widget, RES_Obj window = nullptr) const;

    // The recorded drawing of a window: the calls since the last clear, and
    // the pixels (0xRRGGBB, white where nothing was drawn).
    const std::vector<DrawCall>& Drawing(RES_Obj window = nullptr) const;
    // Queues an update of the whole window, as when it is uncovered.
    void Expose(RES_Obj window = nullptr);
    uint32_t Pixel(int16_t x, int16_t y, RES_Obj window = nullptr) const;
    void ClearDrawing(RES_Obj window = nullptr);

    // The clipboard; a failing read makes every read fail until restored.
    void SetClipboard(const std::string& text);
    std::string Clipboard() const;
    void FailClipboardRead(bool fail = true);

    // Printing: answers for the next print dialogs, and the pages printed.
    void AnswerPrintDialog(bool print);
    void SetPrintDirectory(const std::string& directory);
    const std::vector<std::string>& PrintedPages() const;
    const std::vector<std::vector<DrawCall>>& PrintedDrawing() const;

    // What the test replaces.
    void SetClock(int64_t millis);
    void AdvanceClock(int64_t millis);
    // Every reading of the clock moves it on by step milliseconds (0, the
    // default, keeps it still), so that code waiting for time to pass ends.
    void SetClockStep(int64_t step);
    int64_t Clock() const;
    // The pauses the model made (EVENT_Wait), in milliseconds, since the last clear.
    const std::vector<int32_t>& Pauses() const;
    void ClearPauses();
    void SetDisplaySize(int16_t width, int16_t height);
    void SetDiskFree(uint64_t bytes);
    void FailDiskFree();
    void RestoreDiskFree();
    // The path of the last free-space query.
    const std::string& DiskFreeAsked() const;
    // The next file operation of the step fails with the errno value.
    void FailNext(FileStep step, int error);
    void FailNextOpen(int error);
    void FailNextWrite(int error);
    void FailNextSync(int error);
    void FailNextRename(int error);

private:
    RES_Obj Window(RES_Obj window) const;
    RES_Obj Named(const std::string& name, RES_Obj window) const;
    void ClickAt(RES_Obj window, RES_Obj widget);
    int32_t Held() const { return held_; }

    std::unique_ptr<HeadlessWindowDriver> window_;
    std::unique_ptr<HeadlessGraphicsDriver> graphics_;
    std::unique_ptr<HeadlessSystemDriver> system_;
    int32_t held_ = 0; // buttons held, as modifier bits
};
