// One monkey run on the headless back end, in this process: the program with
// sample documents open, fed random input (or a recorded list) whenever it
// waits, and every standard dialog answered so that the run goes on.
#include "Monkey.h"

#include "AApplication.h"
#include "ARGS.h"
#include "AStartupRegistrar.h"
#include "ATessorandApplication.h"
#include "Driver.h"
#include "ERR.h"
#include "EVENT.h"
#include "GMemory.h"
#include "MBAR.h"
#include "MENU.h"
#include "PlatformFailure.h"
#include "RES.h"
#include "RLIB.h"
#include "SYS.h"
#include "WGT.h"
#include "WIN.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The keys a user presses, with the character each sends.
struct KeyChoice {
    int32_t code;
    // 0 for a key that sends no character. Both numbers go into the key record, so a replay does
    // not depend on this table.
    char ascii;
};
constexpr KeyChoice kKeys[] = {
    {EVENT_KEY_RETURN, '\r'},  {EVENT_KEY_TAB, '\t'},    {EVENT_KEY_BACKSPACE, '\b'}, {EVENT_KEY_ESCAPE, 27},
    {EVENT_KEY_DELETE, 127},   {EVENT_KEY_HOME, 0},      {EVENT_KEY_END, 0},          {EVENT_KEY_LEFT, 0},
    {EVENT_KEY_RIGHT, 0},      {EVENT_KEY_UP, 0},        {EVENT_KEY_DOWN, 0},         {EVENT_KEY_PAGE_UP, 0},
    {EVENT_KEY_PAGE_DOWN, 0},  {EVENT_KEY_BACKTAB, 0},   {EVENT_KEY_ENTER, '\r'},     {EVENT_KEY_F1, 0},
};
// What a typed text is made of: numbers, names and expressions.
constexpr const char kTyped[] = "0123456789.-+*/()eExyzLayerMsh_ ,";
// Letters that, with Ctrl, end the run (Quit) or leave the program.
constexpr const char kNoCtrl[] = "qQ";

// Time of the last idle turn in NowMillis units. The program's thread sets it in Input and the
// Watch thread reads it, hence the atomic.
std::atomic<int64_t> gLastTurn{0};

// The steady clock does not jump when the system time is set, which could otherwise look like a
// hang.
int64_t NowMillis()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class HeadlessMonkey {
public:
    HeadlessMonkey(const MonkeyRun& run, Driver& driver)
        : run_(run), driver_(driver), random_(run.seed), log_(std::fopen(run.logPath.c_str(), "w"))
    {
        if (run.replay)
            replay_ = ReadMonkeyList(run.replayPath);
        std::fprintf(log_, "# tessorand monkey, headless, seed %llu\n", static_cast<unsigned long long>(run.seed));
        std::fflush(log_);
    }
    ~HeadlessMonkey()
    {
        if (log_)
            std::fclose(log_);
    }

    // The sample documents the run opens, copied into the temporary folder.
    std::vector<std::string> Documents()
    {
        std::vector<std::string> names;
        if (run_.replay) {
            // The open record is taken off the list here, so this must run before the first Input,
            // which would take it for an action.
            if (!replay_.empty() && replay_.front().verb == "open") {
                names = replay_.front().words;
                replay_.pop_front();
            }
        } else {
            std::vector<std::string> all;
            for (const auto& entry : fs::directory_iterator(run_.examples))
                if (entry.path().extension() == ".tsb")
                    all.push_back(entry.path().filename().string());
            // Directory order is unspecified; sorting first lets the same seed and samples give
            // the same choice.
            std::sort(all.begin(), all.end());
            std::shuffle(all.begin(), all.end(), random_);
            // Five samples give a count of 1 to 3. With none, Below(0) is 0 and the count is 1,
            // which the min in the next line brings down to 0.
            size_t count = 1 + Below(static_cast<uint32_t>(std::min<size_t>(all.size(), 3)));
            names.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size())));
        }
        // Written in a replay too, so the new log is a complete list that can be replayed itself.
        Write(MonkeyRecord{"open", names});
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            fs::path copy = fs::path(run_.temp) / name;
            std::error_code ignored;
            fs::copy_file(fs::path(run_.examples) / name, copy, fs::copy_options::overwrite_existing, ignored);
            paths.push_back(copy.string());
        }
        return paths;
    }

    // The callbacks keep this object's address, so it must stay where it is for as long as the
    // driver may call them. Input feeds events; the others answer a request at once and log the
    // answer.
    Driver::Responder Responder()
    {
        Driver::Responder r;
        r.input = [this](WaitKind kind) { return Input(kind); };
        r.alert = [this](const AlertRequest& request) { return Alert(request); };
        r.question = [this](const QuestionRequest& request) { return Question(request); };
        r.fileChooser = [this](const FileChooserRequest& request) { return FileChooser(request); };
        r.popup = [this](const std::vector<Driver::PopupEntry>& entries) { return Popup(entries); };
        r.print = [this] { return Print(); };
        return r;
    }

    void Note(const std::string& text)
    {
        std::fprintf(log_, "# %s\n", text.c_str());
        // Flushed line by line, because ReportFailure and Watch leave through _Exit, which does
        // not write out open streams.
        std::fflush(log_);
    }

private:
    // Zero gives 0 without drawing a number, which keeps the modulo defined for an empty list.
    uint32_t Below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(random_() % n); }
    bool Chance(uint32_t percent) { return Below(100) < percent; }

    void Write(const MonkeyRecord& record)
    {
        std::fprintf(log_, "%s\n", record.Line().c_str());
        std::fflush(log_);
    }

    // The next recorded answer of that verb, or none (the request is then cancelled).
    std::optional<MonkeyRecord> RecordedAnswer(const std::string& verb)
    {
        // A front record with another verb stays where it is, so a dialog the recording did not
        // have uses up nothing.
        if (!replay_.empty() && replay_.front().verb == verb) {
            MonkeyRecord record = replay_.front();
            replay_.pop_front();
            return record;
        }
        return std::nullopt;
    }

    std::string Expand(const std::string& name) const
    {
        // Logs keep the $TMP form, so a list can be replayed in another folder. $TMP/file3.tsb
        // becomes the folder followed by /file3.tsb.
        if (name.rfind("$TMP", 0) == 0)
            return run_.temp + name.substr(4);
        return name;
    }

    size_t Alert(const AlertRequest& request)
    {
        // Answers and labels are read as parallel lists, so an index found in either one can be
        // returned. If no answer equals the cancel answer, the first one stands in for it.
        size_t cancel = 0;
        for (size_t i = 0; i < request.answers.size(); ++i)
            if (request.answers[i] == request.cancelAnswer)
                cancel = i;
        size_t chosen = cancel;
        if (ending_) {
            // Leaving: discard changes where asked.
            for (size_t i = 0; i < request.labels.size(); ++i)
                if (request.labels[i] == "Don't Save")
                    chosen = i;
        } else if (run_.replay) {
            // Without a matching record the cancel answer stays chosen; a negative recorded number
            // counts as 0.
            if (auto record = RecordedAnswer("alert"))
                chosen = static_cast<size_t>(std::max(0, record->Int(0)));
        } else {
            chosen = Below(static_cast<uint32_t>(request.labels.size()));
        }
        // The index is logged in all three cases, also while ending, so the log shows how each
        // alert was left.
        Write(MonkeyRecord{"alert", {std::to_string(chosen)}});
        return chosen;
    }

    std::optional<std::string> Question(const QuestionRequest&)
    {
        std::optional<std::string> answer;
        // While ending the answer stays empty, which cancels the question.
        if (ending_) {
        } else if (run_.replay) {
            // A lone dash is the recorded form of a cancelled question. A question really answered
            // with a dash replays as cancelled.
            if (auto record = RecordedAnswer("question"); record && record->Rest(0) != "-")
                answer = record->Rest(0);
        } else if (Chance(75)) {
            answer = RandomText();
        }
        Write(MonkeyRecord{"question", {answer ? *answer : "-"}});
        return answer;
    }

    // Names in the temporary folder only: the sample copies, names already given, new ones.
    std::optional<std::string> FileChooser(const FileChooserRequest& request)
    {
        std::optional<std::string> answer;
        if (ending_) {
        } else if (run_.replay) {
            if (auto record = RecordedAnswer("file"); record && record->Rest(0) != "-")
                answer = record->Rest(0);
        } else if (Chance(80)) {
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(run_.temp))
                if (entry.is_regular_file() && entry.path().filename().string().rfind("monkey-", 0) != 0)
                    names.push_back(entry.path().filename().string());
            std::sort(names.begin(), names.end());
            // The pattern without its star is the extension: *.tsb gives .tsb. A lone star is too
            // short and falls back to .tsb, while *.a;*.b leaves .a;*.b, which still holds
            // wildcards and becomes .txt below.
            std::string extension = request.filters.empty() || request.filters.front().pattern.size() < 2
                                        ? ".tsb"
                                        : request.filters.front().pattern.substr(1);
            if (extension.find_first_of("*?;") != std::string::npos)
                extension = ".txt";
            // Opening mostly takes a file that exists, saving mostly a new name; the remaining 30
            // percent of saves meet a file already there.
            if (!names.empty() && (request.mode == FileChooserMode::Open ? Chance(85) : Chance(30)))
                answer = "$TMP/" + names[Below(static_cast<uint32_t>(names.size()))];
            else
                answer = "$TMP/file" + std::to_string(Below(20)) + extension;
        }
        // Logged before $TMP is replaced and before the folder test, so a name refused below still
        // appears as it was given.
        Write(MonkeyRecord{"file", {answer ? *answer : "-"}});
        if (!answer)
            return std::nullopt;
        std::string path = Expand(*answer);
        // Nothing outside the folder: a recorded name that leaves it is cancelled.
        if (path.rfind(run_.temp + "/", 0) != 0 || path.find("/../") != std::string::npos)
            return std::nullopt;
        return path;
    }

    std::vector<int32_t> Popup(const std::vector<Driver::PopupEntry>& entries)
    {
        // The path holds the entry's index and, if one was picked, the index inside its submenu.
        // An empty path cancels the popup.
        std::vector<int32_t> path;
        if (ending_) {
        } else if (run_.replay) {
            if (auto record = RecordedAnswer("popup"); record && record->Rest(0) != "-")
                for (size_t i = 0; i < record->words.size(); ++i)
                    path.push_back(record->Int(i));
        } else if (Chance(85)) {
            std::vector<int32_t> enabled;
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].enabled)
                    enabled.push_back(static_cast<int32_t>(i));
            if (!enabled.empty()) {
                int32_t item = enabled[Below(static_cast<uint32_t>(enabled.size()))];
                path.push_back(item);
                std::vector<int32_t> subs;
                // Empty submenu entries are skipped, and the indices kept are those of the full
                // list, as the driver's entries count them.
                for (size_t k = 0; k < entries[size_t(item)].submenu.size(); ++k)
                    if (!entries[size_t(item)].submenu[k].empty())
                        subs.push_back(static_cast<int32_t>(k));
                if (!subs.empty())
                    path.push_back(subs[Below(static_cast<uint32_t>(subs.size()))]);
            }
        }
        MonkeyRecord record{"popup", {}};
        for (int32_t i : path)
            record.words.push_back(std::to_string(i));
        // The dash keeps the record from being without words and is read back above as a cancelled
        // popup.
        if (path.empty())
            record.words.push_back("-");
        Write(record);
        return path;
    }

    bool Print()
    {
        bool print = false;
        if (ending_) {
        } else if (run_.replay) {
            if (auto record = RecordedAnswer("print"))
                print = record->Int(0) != 0;
        } else {
            print = Chance(50);
        }
        Write(MonkeyRecord{"print", {print ? "1" : "0"}});
        return print;
    }

    std::string RandomText()
    {
        std::string text;
        // One to six characters, with no space at either end. A text of space, 4, space becomes
        // 140, and a single space becomes 1.
        for (uint32_t n = 1 + Below(6); n > 0; --n)
            text += kTyped[Below(sizeof kTyped - 1)];
        if (text.front() == ' ')
            text.front() = '1';
        if (text.back() == ' ')
            text.back() = '0';
        return text;
    }

    // The shown windows, in the driver's order.
    std::vector<RES_Obj> Windows() const { return driver_.OpenWindows(); }
    RES_Obj WindowAt(int32_t index) const
    {
        std::vector<RES_Obj> windows = Windows();
        // An index outside the list gives null, which Post takes as a window that is not there.
        return index >= 0 && size_t(index) < windows.size() ? windows[size_t(index)] : nullptr;
    }

    // Visible, enabled widgets of the window with their boxes in window points.
    struct Target {
        RES_Obj widget;
        RES_Box box;
    };
    // x and y are the parent's origin in window points and add up on the way down: a child at 10,
    // 20 in a parent at 100, 50 is stored at 110, 70.
    void Collect(RES_Obj object, int16_t x, int16_t y, std::vector<Target>& out) const
    {
        for (int32_t i = 0; i < RES_GetNumChildren(object); ++i) {
            RES_Obj child = RES_GetNthChild(object, i);
            // An invisible widget hides its whole subtree from the list. One that is disabled or
            // has no area is only left out itself; its children are still visited.
            if (!child || RES_GetKind(child) != ResKind::Widget || !WGT_IsVisible(child))
                continue;
            RES_Box box;
            WGT_GetBox(child, &box);
            box.x = static_cast<int16_t>(box.x + x);
            box.y = static_cast<int16_t>(box.y + y);
            if (WGT_IsEnabled(child) && box.w > 0 && box.h > 0)
                out.push_back({child, box});
            Collect(child, box.x, box.y, out);
        }
    }

    // Enabled command items of the window's menu bar, but Quit.
    void MenuItems(RES_Obj menu, std::vector<int16_t>& out) const
    {
        for (MENU_GoFirst(menu); MENU_IsOk(menu); MENU_GoNext(menu)) {
            if (MENU_CurIsSeparator(menu) || !MENU_CurIsVisible(menu) || !MENU_CurIsEnabled(menu))
                continue;
            if (RES_Obj sub = MENU_CurGetSubMenu(menu)) {
                // The loop walks by the menu's own cursor. Its place is noted before the submenu
                // is walked and set again afterwards, so the loop goes on from the same item
                // whatever the inner walk moved.
                int32_t index = MENU_CurGetIndex(menu);
                MenuItems(sub, out);
                MENU_GoIndex(menu, index);
                continue;
            }
            std::string label = MENU_CurGetLabel(menu);
            // Matching the start also covers longer labels such as Quit with a program name after
            // it. A random choice of such an item would cut the run short.
            if (label.rfind("Quit", 0) == 0 || label.rfind("Exit", 0) == 0)
                continue;
            // Items are chosen by id in Post, so one with id 0 is no candidate.
            if (MENU_CurGetId(menu) != 0)
                out.push_back(MENU_CurGetId(menu));
        }
    }

    MonkeyRecord Generate()
    {
        std::vector<RES_Obj> windows = Windows();
        // The verb none is not logged or posted; Input takes it as a sign to end the run.
        if (windows.empty())
            return {"none", {}};
        // Index 0 stands for the front window and is replaced by its place in the list. With three
        // windows and the front one listed first, it gets 88 + 4 = 92 percent and the others 4
        // each.
        int32_t index = Chance(88) ? 0 : static_cast<int32_t>(Below(static_cast<uint32_t>(windows.size())));
        RES_Obj front = driver_.FrontWindow();
        if (index == 0 && front) {
            auto it = std::find(windows.begin(), windows.end(), front);
            if (it != windows.end())
                index = static_cast<int32_t>(it - windows.begin());
        }
        RES_Obj window = windows[size_t(index)];
        std::string w = std::to_string(index);
        RES_Box frame;
        RES_QueryBox(window, &frame);
        // At least 1 each way, so that a point can be drawn even for a window without area.
        int16_t width = std::max<int16_t>(frame.w, 1), height = std::max<int16_t>(frame.h, 1);
        std::vector<Target> targets;
        Collect(window, 0, 0, targets);
        auto pointIn = [this](const RES_Box& box) {
            return std::pair<int32_t, int32_t>{box.x + static_cast<int32_t>(Below(static_cast<uint32_t>(box.w))),
                                               box.y + static_cast<int32_t>(Below(static_cast<uint32_t>(box.h)))};
        };
        auto anyPoint = [&]() {
            // The other 30 percent fall anywhere in the window, including gaps and disabled
            // widgets.
            if (!targets.empty() && Chance(70))
                return pointIn(targets[Below(static_cast<uint32_t>(targets.size()))].box);
            return pointIn(RES_Box{0, 0, width, height});
        };
        auto mods = [this]() {
            uint32_t roll = Below(100);
            // 80 percent without a modifier, 8 with Shift, 7 with Ctrl and 5 with Alt.
            return roll < 80 ? 0 : roll < 88 ? EVENT_MOD_SHIFT : roll < 95 ? EVENT_MOD_CTRL : EVENT_MOD_ALT;
        };
        // The shares are 36 percent clicks, 8 double clicks, 12 drags, 14 keys, 8 typed texts, 16
        // menu items, 3 closes and 3 resizes.
        uint32_t roll = Below(100);
        if (roll < 36) {
            auto [x, y] = anyPoint();
            int32_t button = Chance(90) ? 1 : 3;
            return {"click", {w, std::to_string(x), std::to_string(y), std::to_string(button), std::to_string(mods())}};
        }
        if (roll < 44) {
            auto [x, y] = anyPoint();
            return {"double", {w, std::to_string(x), std::to_string(y)}};
        }
        if (roll < 56) {
            auto [x0, y0] = anyPoint();
            // About half of the drags are short: Below(61) - 30 runs from -30 to 30, so the end
            // lies within 30 points of the start each way and may fall outside the window.
            auto [x1, y1] = Chance(50) ? anyPoint()
                                       : std::pair<int32_t, int32_t>{x0 + static_cast<int32_t>(Below(61)) - 30,
                                                                     y0 + static_cast<int32_t>(Below(61)) - 30};
            return {"drag",
                    {w, std::to_string(x0), std::to_string(y0), std::to_string(x1), std::to_string(y1), "1",
                     std::to_string(Chance(85) ? 0 : EVENT_MOD_SHIFT)}};
        }
        if (roll < 70) {
            int32_t m = mods();
            if (Chance(50)) {
                char c = kTyped[Below(sizeof kTyped - 1)];
                if (m & EVENT_MOD_CTRL) {
                    // With Ctrl the character is drawn again from the letters, so that it can hit
                    // shortcuts; q is turned into a, since it would quit.
                    c = static_cast<char>('a' + Below(26));
                    if (std::string(kNoCtrl).find(c) != std::string::npos)
                        c = 'a';
                }
                return {"key", {w, std::to_string(EVENT_KEY_CHAR), std::to_string(int(c)), std::to_string(m)}};
            }
            const KeyChoice& key = kKeys[Below(sizeof kKeys / sizeof kKeys[0])];
            return {"key", {w, std::to_string(key.code), std::to_string(int(key.ascii)), std::to_string(m)}};
        }
        if (roll < 78) {
            std::string text = RandomText();
            // Underscores keep the text one word in the record; Post turns them back into spaces.
            for (char& c : text)
                if (c == ' ')
                    c = '_';
            return {"type", {w, text}};
        }
        if (roll < 94) {
            std::vector<int16_t> items;
            if (RES_Obj bar = WIN_GetMenuBar(window))
                for (MBAR_GoFirst(bar); MBAR_IsOk(bar); MBAR_GoNext(bar))
                    if (RES_Obj menu = MBAR_CurGetSubMenu(bar))
                        MenuItems(menu, items);
            if (!items.empty())
                return {"menu", {w, std::to_string(items[Below(static_cast<uint32_t>(items.size()))])}};
            // A window without a menu bar or without a usable item gets an Escape, so the turn
            // still posts something.
            return {"key", {w, std::to_string(EVENT_KEY_ESCAPE), "27", "0"}};
        }
        if (roll < 97)
            return {"close", {w}};
        // Widths run from 200 to 1099 and heights from 150 to 799.
        return {"resize",
                {w, std::to_string(200 + static_cast<int32_t>(Below(900))),
                 std::to_string(150 + static_cast<int32_t>(Below(650)))}};
    }

    // Clamped before the cast, so a large recorded number stays at the edge: 40000 becomes 32767,
    // where a bare cast would wrap to -25536.
    static int16_t S(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

    // Posts the record's input; false when it names no window there is.
    bool Post(const MonkeyRecord& record)
    {
        // A record without a window number gives -1 and so no window.
        RES_Obj window = WindowAt(record.Int(0, -1));
        if (!window)
            return false;
        const std::string& v = record.verb;
        if (v == "click" || v == "double" || v == "drag") {
            // Kept for End, which has to release the pointer where the program last saw it. For a
            // drag that is the end point, in words 3 and 4.
            lastWindow_ = window;
            lastX_ = S(record.Int(v == "drag" ? 3 : 1));
            lastY_ = S(record.Int(v == "drag" ? 4 : 2));
        }
        if (v == "click") {
            driver_.MouseDown(S(record.Int(1)), S(record.Int(2)), record.Int(3, 1), record.Int(4), window);
            driver_.MouseUp(S(record.Int(1)), S(record.Int(2)), record.Int(3, 1), record.Int(4), window);
        } else if (v == "double") {
            // Both pairs are posted without moving the clock between them, so they arrive as one
            // double click.
            for (int i = 0; i < 2; ++i) {
                driver_.MouseDown(S(record.Int(1)), S(record.Int(2)), 1, 0, window);
                driver_.MouseUp(S(record.Int(1)), S(record.Int(2)), 1, 0, window);
            }
        } else if (v == "drag") {
            driver_.Drag(S(record.Int(1)), S(record.Int(2)), S(record.Int(3)), S(record.Int(4)), 4, record.Int(5, 1),
                         record.Int(6), window);
        } else if (v == "key") {
            driver_.Key(record.Int(1), static_cast<char>(record.Int(2)), record.Int(3), window);
        } else if (v == "type") {
            std::string text = record.Rest(1);
            std::replace(text.begin(), text.end(), '_', ' ');
            driver_.Type(text, 0, window);
        } else if (v == "menu") {
            driver_.ChooseMenuItem(static_cast<int16_t>(record.Int(1)), window);
        } else if (v == "close") {
            driver_.Close(window);
        } else if (v == "resize") {
            driver_.Resize(S(record.Int(1)), S(record.Int(2)), window);
        } else {
            // An unknown verb posts nothing; Input then goes on to the next record.
            return false;
        }
        return true;
    }

    // Ends the run: leaves tracking (releasing where the pointer last was, in the
    // tracked view) and dialogs, then lets the loop run dry, which quits.
    bool End(WaitKind kind)
    {
        // From here on the dialog callbacks cancel or discard instead of drawing random answers.
        // Nothing sets the flag back.
        ending_ = true;
        if (kind == WaitKind::NextEvent)
            return false;
        // Counts the turns spent in dialogs and tracking. The limit turns a program that cannot be
        // brought back to its main loop into a reported hang, although its idle turns still come
        // and keep Watch quiet.
        if (++endingTurns_ > 1200) {
            Note("the program holds on to a dialog or a tracking phase after 1200 releases, Escapes and closes");
            std::fprintf(stderr, "monkey: the program does not let go of a dialog or a tracking phase\n");
            std::fflush(stderr);
            std::_Exit(kMonkeyHang);
        }
        RES_Obj front = driver_.FrontWindow();
        if (!front)
            return false;
        if (kind == WaitKind::Tracking) {
            RES_Obj window = ResOrFront(lastWindow_, front);
            // The first 100 turns try the place of the last press; after that the centre of the
            // largest widget is used. A widget at x 10 with width 300 gives 160.
            if (endingTurns_ > 100) {
                // Released outside the view, a drawing goes on scrolling: end it inside.
                std::vector<Target> targets;
                Collect(window, 0, 0, targets);
                // On equal areas the first one collected wins, so a parent comes before a child
                // that fills it.
                auto largest = std::max_element(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
                    return int32_t(a.box.w) * a.box.h < int32_t(b.box.w) * b.box.h;
                });
                if (largest != targets.end()) {
                    lastX_ = static_cast<int16_t>(largest->box.x + largest->box.w / 2);
                    lastY_ = static_cast<int16_t>(largest->box.y + largest->box.h / 2);
                }
            }
            // Clicks can put back the vertex a Delete took, so a drawing that cannot be
            // closed ends by Deletes alone.
            switch (endingTurns_ > 400 ? 3 : endingTurns_ % 4) {
            // The counter is already 1 on the first turn, so the order is release, double click,
            // Delete, Escape, and round again. Past 400 only the last branch runs.
            case 0:
                driver_.Key(EVENT_KEY_ESCAPE, 27, 0, window);
                break;
            case 1:
                // The move comes first, so the release happens at a place the program has already
                // seen the pointer reach.
                driver_.MouseMove(lastX_, lastY_, 0, window);
                driver_.MouseUp(lastX_, lastY_, 1, 0, window);
                break;
            case 2:
                // A click on the last vertex ends a line; a double click ends other drawings.
                for (int i = 0; i < 2; ++i) {
                    driver_.MouseDown(lastX_, lastY_, 1, 0, window);
                    driver_.MouseUp(lastX_, lastY_, 1, 0, window);
                }
                break;
            default:
                // An outline that cannot be closed (its closing side would cross it) loses
                // its vertices one by one.
                driver_.AdvanceClock(100);
                driver_.Key(EVENT_KEY_DELETE, 127, 0, window);
                break;
            }
        } else if (endingTurns_ % 2) {
            // Odd turns send Escape and even turns close the window, because a dialog may react to
            // just one of them.
            driver_.Key(EVENT_KEY_ESCAPE, 27, 0, front);
        } else {
            driver_.Close(front);
        }
        return true;
    }

    RES_Obj ResOrFront(RES_Obj window, RES_Obj front) const
    {
        std::vector<RES_Obj> windows = Windows();
        // The stored handle is only compared, not used, until it is found among the open windows;
        // the window may have closed since the last press.
        return std::find(windows.begin(), windows.end(), window) != windows.end() ? window : front;
    }

    // Called whenever the program waits. True means that input was posted, false that there is
    // none to come.
    bool Input(WaitKind kind)
    {
        // Marks the idle turn first, in every phase of the run, so Watch measures only the time
        // the program spends between its waits.
        gLastTurn = NowMillis();
        if (ending_ || posted_ >= run_.events)
            return End(kind);
        // Goes round again when a record names no open window or an unknown verb, so one useless
        // record does not end the run.
        for (;;) {
            MonkeyRecord record;
            if (run_.replay) {
                while (!replay_.empty() && replay_.front().IsAnswer())
                    replay_.pop_front(); // an answer whose dialog did not come
                if (replay_.empty())
                    return End(kind);
                record = replay_.front();
                replay_.pop_front();
            } else {
                record = Generate();
                if (record.verb == "none")
                    return End(kind);
            }
            // Time passes between a user's actions (no two clicks make a double click by chance).
            driver_.AdvanceClock(record.verb == "double" ? 20 : 700);
            // Logged before it is posted, so the log already holds the action if the program fails
            // while handling it.
            Write(record);
            // Counted even if posting fails, which bounds the loop when record after record finds
            // no window.
            ++posted_;
            if (Post(record))
                return true;
            if (posted_ >= run_.events)
                return End(kind);
        }
    }

    // Held by reference like the driver: both must outlive this object.
    const MonkeyRun& run_;
    Driver& driver_;
    std::mt19937_64 random_;
    std::FILE* log_;
    std::deque<MonkeyRecord> replay_;
    // Counts the records Input takes; dialog answers do not count towards the run's events.
    int32_t posted_ = 0;
    bool ending_ = false;
    int32_t endingTurns_ = 0;
    RES_Obj lastWindow_ = nullptr; // where the last press was
    int16_t lastX_ = 0, lastY_ = 0;
};

// Lets ReportFailure and Watch, which are handed no monkey, write into the log. It is null outside
// a run.
HeadlessMonkey* gMonkey = nullptr;

void ReportFailure(const char* what, intptr_t)
{
    // Without a text the failure was one that no handler took, and its message is fetched from the
    // platform layer.
    std::string text = what ? what : ("a failure no frame took: " + PLATFORM_LastFailureMessage());
    if (gMonkey)
        gMonkey->Note("failure: " + text);
    std::fprintf(stderr, "monkey: the program reported a failed check: %s\n", text.c_str());
    std::fflush(stderr);
    // Leaves at once, without destructors or exit handlers, which would run on the state the
    // failed check has just found broken.
    std::_Exit(kMonkeyFailedCheck);
}

// No idle turn for that long: the program hangs.
void Watch(int32_t seconds)
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        // The difference is signed: a time set in the future gives a negative value and no alarm.
        // Polling every 250 ms reports a hang about a quarter of a second late at most, if the
        // thread gets its turns.
        if (NowMillis() - gLastTurn.load() > int64_t(seconds) * 1000) {
            std::fprintf(stderr, "monkey: no idle turn within %d seconds: the program hangs\n", seconds);
            if (gMonkey)
                gMonkey->Note("hang");
            std::fflush(stderr);
            std::_Exit(kMonkeyHang);
        }
    }
}

} // namespace

int RunHeadlessMonkey(const MonkeyRun& run)
{
    // The working, home and temporary folders are set before the driver and the program start, so
    // whatever looks them up finds the run's folder.
    fs::current_path(run.temp);
    setenv("HOME", run.temp.c_str(), 1);
    setenv("TMPDIR", run.temp.c_str(), 1);
    Driver driver;
    HeadlessMonkey monkey(run, driver);
    // Set before the failure handler and the watch thread are installed, since both read it.
    gMonkey = &monkey;
    // Comes before the loop starts, so its random draws, or the open record of a replay, are
    // always the first ones taken.
    std::vector<std::string> documents = monkey.Documents();
    driver.SetPrintDirectory(run.temp);
    // Code that waits for time to pass sees it pass.
    driver.SetClockStep(1);
    driver.Respond(monkey.Responder());
    SYS_SetReportProcDS(ReportFailure, 0);
    // Must come before the thread starts. From the initial 0 the first check would see the steady
    // clock's whole running time as a hang.
    gLastTurn = NowMillis();
    // Watch has no way out of its loop, so the thread is detached and ends with the process.
    std::thread(Watch, run.hangSeconds).detach();

    ERR_Master();
    ERR_Init();
    GW_LibInstall();
    GW_LibLoadInit();
    std::vector<std::string> arguments{"Tessorand"};
    arguments.insert(arguments.end(), documents.begin(), documents.end());
    // The pointers lead into the strings of arguments, so that list must not change from here on
    // and stays alive until the function returns.
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The count leaves out the closing null pointer but includes the program name, so two
    // documents give 3.
    ARGS_Init(static_cast<int32_t>(arguments.size()), argv.data());

    auto* application = new ("monkey", __LINE__) ATessorandApplication();
    application->SetUp();
    // Without its resource module the program is not run at all; the run counts as failed.
    if (!RLIB_HasModule("TessorandMod")) {
        std::fprintf(stderr, "monkey: %s\n", RLIB_GetLastError().c_str());
        return kMonkeyFailedCheck;
    }
    RunStartupFunctions();
    application->Run();
    // Leaving takes as long as the program needs.
    gLastTurn = NowMillis() + 600000;
    A_DELETE(application);
    GMemory::Finish();
    VGM_LibExit();
    // Cleared while the monkey still exists, because the watch thread goes on running after this
    // function returns.
    gMonkey = nullptr;
    monkey.Note("ended");
    return 0;
}
