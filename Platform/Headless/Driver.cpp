// The headless test driver.
#include "Driver.h"

#include "Backend.h"
#include "EVENT.h"
#include "HeadlessGraphicsDriver.h"
#include "HeadlessSystemDriver.h"
#include "HeadlessWindowDriver.h"
#include "MBAR.h"
#include "PlatformFailure.h"
#include "ResObject.h"
#include "WIN.h"

namespace {

// Runs the model without a display: it installs the headless drivers as the back end, turns
// clicks, keys and resizes into posted events, and stores the answers the system driver gives when
// a dialog opens. Posted input takes effect when Step, RunUntilIdle or the program's own loop
// processes it, so an answer must be stored before the event that opens its dialog is run. Buttons
// held down stay in held_ from one call to the next. The back end and the event queue are global,
// so this pointer admits one driver at a time.
Driver* current = nullptr;

int32_t ButtonBit(int32_t button)
{
    // Any other button number gives no bit and leaves held_ as it was.
    return button == 1 ? EVENT_BUTTON1 : (button == 2 ? EVENT_BUTTON2 : (button == 3 ? EVENT_BUTTON3 : 0));
}

} // namespace

Driver::Driver()
    : window_(std::make_unique<HeadlessWindowDriver>()),
      graphics_(std::make_unique<HeadlessGraphicsDriver>()),
      system_(std::make_unique<HeadlessSystemDriver>())
{
    if (current)
        PLATFORM_Fail("only one headless driver runs at a time");
    current = this;
    Backend::Install(window_.get(), graphics_.get(), system_.get());
    // Giving the clock a value switches ClockMillis from the real time to this one, which moves
    // only by the clock calls, the clock step and Pause.
    system_->clock = 0;
    EVENT_ClearQueue();
}

Driver::~Driver()
{
    // Dropped first, so that a wait reached while the windows terminate runs no leftover script
    // step and asks no responder.
    system_->script.clear();
    system_->responder = {};
    // The handles are collected before any window ends, so that terminating one cannot shift the
    // indexes still to be read.
    std::vector<RES_Obj> windows;
    for (int32_t i = 0; i < WIN_GetNumWindows(); ++i)
        windows.push_back(WIN_GetNthWindow(i));
    for (RES_Obj window : windows)
        WIN_SelfTerminate(window);
    EVENT_ClearQueue();
    // Comes after the windows are gone, as they may still call the drivers, and before the members
    // are destroyed, so that the back end keeps no pointer to them.
    Backend::Install(nullptr, nullptr, nullptr);
    current = nullptr;
}

bool Driver::Step()
{
    if (!EVENT_IsPending())
        return false;
    return EVENT_ProcessNext();
}

int32_t Driver::RunUntilIdle(int32_t turnLimit)
{
    int32_t turns = 0;
    while (EVENT_IsPending()) {
        // Tested only while an event is pending: with a limit of 3, three events that empty the
        // queue return 3, and a fourth one fails.
        if (turns == turnLimit)
            PLATFORM_Fail("the loop is not idle after " + std::to_string(turnLimit) + " events");
        EVENT_ProcessNext();
        ++turns;
    }
    return turns;
}

void Driver::WhenWaiting(std::function<void()> step)
{
    // The steps run in the order added, one for each wait for input.
    system_->script.push_back(std::move(step));
}

void Driver::WhenIdle(std::function<void()> step)
{
    // Holds a single step, and a new one replaces it. It is not used up: it runs at every main
    // loop wait that neither the script nor the responder serves.
    system_->idle = std::move(step);
}

int32_t Driver::PendingSteps() const
{
    return static_cast<int32_t>(system_->script.size());
}

RES_Obj Driver::Window(RES_Obj window) const
{
    // Null stands for the active window. The handle is tested for life before Find looks at its
    // kind.
    RES_Obj found = window ? window : WIN_GetActiveWin();
    if (!found)
        PLATFORM_Fail("the driver found no window to send input to");
    if (!ResObject::IsLive(found) || ResObject::Find(found)->kind != ResKind::Window)
        PLATFORM_Fail("the driver was given an object that is not a window");
    return found;
}

RES_Obj Driver::Named(const std::string& name, RES_Obj window) const
{
    RES_Obj win = Window(window);
    ResObject* widget = ResObject::Find(win)->FindDescendant(name);
    if (!widget)
        PLATFORM_Fail("the window " + ResObject::Find(win)->name + " has no widget " + name);
    return widget->handle;
}

void Driver::ClickAt(RES_Obj window, RES_Obj widget)
{
    ResObject* live = ResObject::Check(widget, "the driver");
    // Starts at the widget's middle and adds the offsets of the widget and its parents up to the
    // window, whose own box is left out. A 40 by 20 widget at (10, 30) in a group at (5, 5) is
    // clicked at (35, 45). The window must be a real handle here, as null would never stop the
    // walk before the window's box is added; PressButton and TypeInto resolve it first.
    int x = live->box.w / 2, y = live->box.h / 2;
    for (ResObject* o = live; o && o->handle != window; o = o->parent) {
        x += o->box.x;
        y += o->box.y;
    }
    MouseDown(static_cast<int16_t>(x), static_cast<int16_t>(y), 1, 0, window);
    MouseUp(static_cast<int16_t>(x), static_cast<int16_t>(y), 1, 0, window);
}

void Driver::ChooseMenuItem(int16_t id, RES_Obj window)
{
    EVENT_PostMenu(Window(window), id);
}

void Driver::PressButton(const std::string& name, RES_Obj window)
{
    RES_Obj win = Window(window);
    ClickAt(win, Named(name, win));
}

void Driver::TypeInto(const std::string& field, const std::string& text, RES_Obj window)
{
    RES_Obj win = Window(window);
    // Posted ahead of the keys, so the field is clicked before the first character arrives.
    ClickAt(win, Named(field, win));
    Type(text, 0, win);
}

void Driver::Type(const std::string& text, int32_t mods, RES_Obj window)
{
    RES_Obj win = Window(window);
    for (char c : text) {
        // Four control characters have key codes of their own; the rest go as EVENT_KEY_CHAR.
        // "a\n" posts the character a, then Return with '\r' as its character.
        int32_t code = EVENT_KEY_CHAR;
        switch (c) {
        case '\n':
            code = EVENT_KEY_RETURN;
            c = '\r';
            break;
        case '\t':
            code = EVENT_KEY_TAB;
            break;
        case '\b':
            code = EVENT_KEY_BACKSPACE;
            break;
        case '\x1b':
            code = EVENT_KEY_ESCAPE;
            break;
        default:
            break;
        }
        EVENT_PostKey(win, code, c, std::string(1, c), mods | held_);
    }
}

void Driver::Key(int32_t keyCode, char ascii, int32_t mods, RES_Obj window)
{
    // A zero ascii gives an empty text, not a text holding one null character.
    EVENT_PostKey(Window(window), keyCode, ascii, ascii ? std::string(1, ascii) : std::string(), mods | held_);
}

void Driver::MouseDown(int16_t x, int16_t y, int32_t button, int32_t mods, RES_Obj window)
{
    // Set before posting, so the press already reports its own button as held.
    held_ |= ButtonBit(button);
    EVENT_PostButton(Window(window), true, x, y, button, mods | held_);
}

void Driver::Wheel(int16_t x, int16_t y, int32_t notches, int32_t mods, RES_Obj window)
{
    EVENT_PostWheel(Window(window), x, y, 0, notches, mods | held_);
}

void Driver::MouseMove(int16_t x, int16_t y, int32_t mods, RES_Obj window)
{
    EVENT_PostMotion(Window(window), x, y, mods | held_);
}

void Driver::MouseUp(int16_t x, int16_t y, int32_t button, int32_t mods, RES_Obj window)
{
    // Cleared before posting, so the release no longer reports its button, while other held
    // buttons remain.
    held_ &= ~ButtonBit(button);
    EVENT_PostButton(Window(window), false, x, y, button, mods | held_);
}

void Driver::Drag(int16_t fromX, int16_t fromY, int16_t toX, int16_t toY, int32_t steps, int32_t button, int32_t mods,
                  RES_Obj window)
{
    RES_Obj win = Window(window);
    MouseDown(fromX, fromY, button, mods, win);
    // Even a drag of zero or negative steps makes one move, and the division below never meets
    // zero.
    if (steps < 1)
        steps = 1;
    // Multiplying before dividing makes the last move land exactly on the target: from 10 to 20 in
    // 3 steps gives 13, 16 and 20. The button shows in each move through held_.
    for (int32_t i = 1; i <= steps; ++i)
        MouseMove(static_cast<int16_t>(fromX + (toX - fromX) * i / steps),
                  static_cast<int16_t>(fromY + (toY - fromY) * i / steps), mods, win);
    MouseUp(toX, toY, button, mods, win);
}

void Driver::Close(RES_Obj window)
{
    EVENT_PostClose(Window(window));
}

void Driver::Resize(int16_t width, int16_t height, RES_Obj window)
{
    EVENT_PostResize(Window(window), width, height);
}

void Driver::About()
{
    EVENT_PostAbout();
}

void Driver::AnswerAlert(const std::string& buttonLabel)
{
    // Without a number, RunAlert looks the label up among the alert's buttons.
    system_->alertAnswers.push_back({buttonLabel, std::nullopt, nullptr});
}

void Driver::AnswerAlertWith(int32_t answer)
{
    // The number goes back to the program as it is, without a check against the alert's answers.
    system_->alertAnswers.push_back({std::string(), answer, nullptr});
}

void Driver::AnswerAlertWith(int32_t answer, std::function<void()> afterwards)
{
    // The function runs when the alert takes this answer, just before RunAlert returns it.
    system_->alertAnswers.push_back({std::string(), answer, std::move(afterwards)});
}

void Driver::AnswerQuestion(const std::string& text)
{
    system_->questionAnswers.push_back(text);
}

void Driver::CancelQuestion()
{
    // An empty optional is a stored cancel. It differs from an empty text, which is an answer, and
    // from an empty queue, which fails if no responder is set.
    system_->questionAnswers.push_back(std::nullopt);
}

void Driver::AnswerFileChooser(const std::string& name)
{
    system_->fileAnswers.push_back(name);
}

void Driver::CancelFileChooser()
{
    system_->fileAnswers.push_back(std::nullopt);
}

void Driver::ChoosePopupItem(const std::string& label)
{
    // A single label may also name an item inside a submenu, when no item of the menu itself has
    // it.
    system_->popupAnswers.push_back(std::vector<std::string>{label});
}

void Driver::ChoosePopupItem(const std::string& label, const std::string& subLabel)
{
    system_->popupAnswers.push_back(std::vector<std::string>{label, subLabel});
}

void Driver::DismissPopup()
{
    system_->popupAnswers.push_back(std::nullopt);
}

void Driver::Respond(Responder responder)
{
    system_->responder = std::move(responder);
}

const std::vector<AlertRequest>& Driver::Alerts() const
{
    return system_->alerts;
}

const std::vector<QuestionRequest>& Driver::Questions() const
{
    return system_->questions;
}

const std::vector<FileChooserRequest>& Driver::FileChoosers() const
{
    return system_->fileChoosers;
}

int32_t Driver::PopupCount() const
{
    return system_->popups;
}

const std::string& Driver::LastWait() const
{
    return system_->lastWait;
}

RES_Obj Driver::FrontWindow() const
{
    return WIN_GetActiveWin();
}

std::vector<RES_Obj> Driver::OpenWindows() const
{
    std::vector<RES_Obj> shown;
    for (int32_t i = 0; i < WIN_GetNumWindows(); ++i)
        if (WIN_IsVisible(WIN_GetNthWindow(i)))
            shown.push_back(WIN_GetNthWindow(i));
    return shown;
}

std::string Driver::Title(RES_Obj window) const
{
    return WIN_GetLabel(Window(window));
}

RES_Obj Driver::Widget(const std::string& name, RES_Obj window) const
{
    return HandleOf(ResObject::Find(Window(window))->FindDescendant(name));
}

std::string Driver::FieldText(const std::string& field, RES_Obj window) const
{
    return ResObject::Find(Named(field, window))->text;
}

Driver::MenuItemState Driver::MenuItem(int16_t id, RES_Obj window) const
{
    MenuItemState state;
    RES_Obj bar = WIN_GetMenuBar(Window(window));
    RES_Obj menu = nullptr;
    int32_t index = -1;
    // Without a menu bar or an item of this id, the state goes back as it was constructed.
    if (!bar || !MBAR_FindItem(bar, id, &menu, &index))
        return state;
    // Inside this class MenuItem names the method, so the model's type needs the leading colons.
    const ::MenuItem& item = ResObject::Find(menu)->items[static_cast<size_t>(index)];
    state.found = true;
    state.enabled = item.enabled;
    state.checked = item.checked;
    state.visible = item.visible;
    state.label = item.label;
    return state;
}

int32_t Driver::BeepCount() const
{
    return system_->beeps_;
}

int32_t Driver::Cursor(RES_Obj window) const
{
    return window_->Cursor(ResObject::Find(Window(window)));
}

void Driver::SetClock(int64_t millis)
{
    system_->clock = millis;
}

void Driver::AdvanceClock(int64_t millis)
{
    *system_->clock += millis;
}

void Driver::SetClockStep(int64_t step)
{
    // A negative step counts as 0, so reading the time never moves the clock back.
    system_->clockStep = step < 0 ? 0 : step;
}

int64_t Driver::Clock() const
{
    return *system_->clock;
}

const std::vector<int32_t>& Driver::Pauses() const
{
    return system_->pauses;
}

void Driver::ClearPauses()
{
    system_->pauses.clear();
}

void Driver::SetDisplaySize(int16_t width, int16_t height)
{
    system_->width_ = width;
    system_->height_ = height;
}

void Driver::SetDiskFree(uint64_t bytes)
{
    // Takes the number by copy, as the function outlives this call. It answers the same for every
    // path.
    system_->diskFree = [bytes](const std::string&, uint64_t* out) {
        *out = bytes;
        return true;
    };
}

void Driver::FailDiskFree()
{
    system_->diskFree = [](const std::string&, uint64_t*) { return false; };
}

void Driver::RestoreDiskFree()
{
    // With no function set, QueryDiskFree goes back to the base class's answer.
    system_->diskFree = nullptr;
}

const std::string& Driver::DiskFreeAsked() const
{
    return system_->diskFreeAsked;
}

void Driver::FailNext(FileStep step, int error)
{
    // There is one slot per step: a second error for the same step replaces one not yet met, and 0
    // takes it back. FileFault empties the slot when it reads it.
    system_->fileFaults[static_cast<size_t>(step)] = error;
}

void Driver::FailNextOpen(int error)
{
    FailNext(FileStep::Open, error);
}

void Driver::FailNextWrite(int error)
{
    FailNext(FileStep::Write, error);
}

void Driver::FailNextSync(int error)
{
    FailNext(FileStep::Sync, error);
}

void Driver::FailNextRename(int error)
{
    FailNext(FileStep::Rename, error);
}
