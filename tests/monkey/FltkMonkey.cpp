// The monkey on the real program in FLTK windows on $DISPLAY: X input only,
// through xdotool, at the windows and widgets of the dump the FLTK back end
// writes (TESSORAND_FLTK_DUMP) at every idle turn. File choosers are answered
// with names in the run's temporary folder or cancelled; a crash, a sanitizer
// report or a dump that stops coming after input fails the run.
#include "Monkey.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Drives the program as a separate process and sends it input through xdotool. FltkMonkey forks
// the program and from then on knows it only by the dump file, the exit status and the captured
// output. Run loops over Next, which makes or replays a record, Write, which logs it, and Do,
// which turns it into X input; Responds checks at intervals that the dump still changes. Start
// must succeed before the loop, and program_ tells Ended and Stop whether a child is left to wait
// for.
struct Box {
    std::string label;
    int x = 0, y = 0, w = 0, h = 0;
};
struct Shown {
    Box frame;
    std::vector<Box> widgets; // in screen points
};

// The dump's top-level windows with their shown widgets, front first.
std::vector<Shown> ReadDump(const std::string& path)
{
    std::vector<Shown> windows;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // The indentation is the nesting depth. Only a window at depth 0 opens a new entry; a
        // nested window is kept like a widget of the entry before it.
        size_t depth = line.find_first_not_of(' ');
        if (depth == std::string::npos)
            continue;
        std::string rest = line.substr(depth);
        bool window = rest.rfind("window \"", 0) == 0, widget = rest.rfind("widget \"", 0) == 0;
        if (!window && !widget)
            continue;
        size_t open = rest.find('"'), close = rest.find('"', open + 1);
        if (close == std::string::npos || rest.find(" hidden") != std::string::npos)
            continue;
        Box box;
        box.label = rest.substr(open + 1, close - open - 1);
        std::istringstream numbers(rest.substr(close + 1));
        // Numbers that cannot be read leave a zero size, and the test below then drops such a
        // widget. A widget at 5, 6 in a window at 100, 200 ends up at 105, 206 on the screen.
        numbers >> box.x >> box.y >> box.w >> box.h;
        if (window && depth == 0) {
            windows.push_back({box, {}});
        } else if (!windows.empty() && box.w > 0 && box.h > 0) {
            // FLTK places a window's children in its own points.
            box.x += windows.back().frame.x;
            box.y += windows.back().frame.y;
            windows.back().widgets.push_back(box);
        }
    }
    return windows;
}

// Callers compare stamps only for being different. The inode is added to the time in nanoseconds
// so that a dump replaced by a new file shows up too; -1 means there is no file.
int64_t Stamp(const std::string& path)
{
    struct stat s {};
    if (stat(path.c_str(), &s) != 0)
        return -1;
    return int64_t(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec + int64_t(s.st_ino);
}

// The arguments are pasted into a shell command, so Do tests keys, texts and file names for
// unwanted characters before they get here. The call returns when xdotool is done, which keeps the
// actions in order.
void X(const std::string& arguments)
{
    std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        // A window that went away under the pointer: the next action goes on.
    }
}

// Key names as xdotool takes them, Prior and Next being Page Up and Page Down. A new name may hold
// only letters, digits, plus and underscore, or Do will not send it.
constexpr const char* kKeys[] = {"Return", "Tab", "BackSpace", "Escape", "Delete", "Home", "End", "Left", "Right",
                                 "Up", "Down", "Prior", "Next", "shift+Tab", "shift+Left", "shift+End", "ctrl+a",
                                 "ctrl+z", "ctrl+c", "ctrl+v", "F1", "1", "0", "period", "minus", "x", "e"};
// Also the set Do accepts for a recorded text. It must not hold a single quote, because the text
// is put between single quotes in the command.
constexpr const char kTyped[] = "0123456789.-+*/eExyz";

// FLTK's file chooser: its title is the request's prompt ("Choose file to open:").
bool IsFileChooser(const Shown& window)
{
    std::string title = window.frame.label;
    // The cast matters: tolower is undefined for the negative values a plain char can have.
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::tolower(c); });
    if (title.find("file") != std::string::npos || (!title.empty() && title.back() == ':'))
        return true;
    for (const Box& widget : window.widgets)
        if (widget.label == "Filename:" || widget.label == "Show:")
            return true;
    return false;
}

class FltkMonkey {
public:
    explicit FltkMonkey(const MonkeyRun& run)
        : run_(run), random_(run.seed), log_(std::fopen(run.logPath.c_str(), "w")),
          dump_(run.temp + "/monkey-dump.txt"), output_(run.temp + "/monkey-program.txt")
    {
        if (run.replay)
            replay_ = ReadMonkeyList(run.replayPath);
        std::fprintf(log_, "# tessorand monkey, fltk, seed %llu\n", static_cast<unsigned long long>(run.seed));
    }
    ~FltkMonkey()
    {
        Stop();
        if (log_)
            std::fclose(log_);
    }

    int Run()
    {
        if (!Start())
            return kMonkeyFailedCheck;
        int result = 0;
        for (int32_t n = 0; n < run_.events && result == 0; ++n) {
            // A program that left by itself with status 0 ends the run without a failure.
            if (Ended(&result))
                break;
            MonkeyRecord record = Next();
            if (record.verb.empty())
                break;
            // Logged and flushed before it is sent, so after a crash the last record is the action
            // that came before it.
            Write(record);
            Do(record);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            // The check comes after every tenth event (n = 9, 19, 29), since it can take up to
            // hangSeconds.
            if (n % 10 == 9 && !Responds()) {
                std::fprintf(stderr, "monkey: no idle turn within %d seconds: the program hangs\n", run_.hangSeconds);
                Note("hang");
                result = kMonkeyHang;
            }
        }
        // Ended comes first to pick up a crash after the last event. Stop kills with a signal and
        // reaps the child itself, so that signal is not reported as a crash.
        if (result == 0 && !Ended(&result))
            Stop();
        CopyOutput();
        return result;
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
    void Note(const std::string& text)
    {
        std::fprintf(log_, "# %s\n", text.c_str());
        std::fflush(log_);
    }

    bool Start()
    {
        std::vector<std::string> names;
        // A recorded list starts with the documents it was run on; the record is taken off so that
        // Next begins with the first action.
        if (run_.replay && !replay_.empty() && replay_.front().verb == "open") {
            names = replay_.front().words;
            replay_.pop_front();
        } else if (!run_.replay) {
            for (const auto& entry : fs::directory_iterator(run_.examples))
                if (entry.path().extension() == ".tsb")
                    names.push_back(entry.path().filename().string());
            // Directory order is unspecified, so the names are sorted before the seeded shuffle;
            // otherwise one seed could open different documents.
            std::sort(names.begin(), names.end());
            std::shuffle(names.begin(), names.end(), random_);
            names.resize(std::min<size_t>(names.size(), 1 + Below(2)));
        }
        Write(MonkeyRecord{"open", names});
        std::vector<std::string> arguments{run_.program};
        for (const std::string& name : names) {
            std::error_code ignored;
            fs::copy_file(fs::path(run_.examples) / name, fs::path(run_.temp) / name,
                          fs::copy_options::overwrite_existing, ignored);
            arguments.push_back(run_.temp + "/" + name);
        }
        // Empties the stdio buffers before the fork, so the child does not start with a copy of
        // pending text.
        std::fflush(nullptr);
        program_ = fork();
        if (program_ == 0) {
            // The child leaves through _Exit on failure, so it does not run the exit handlers it
            // inherited from the monkey. Ended reports the 127 as a failing exit.
            if (chdir(run_.temp.c_str()) != 0)
                std::_Exit(127);
            setenv("HOME", run_.temp.c_str(), 1);
            setenv("TMPDIR", run_.temp.c_str(), 1);
            setenv("TESSORAND_FLTK_DUMP", dump_.c_str(), 1);
            unsetenv("TESSORAND_BACKEND");
            // The font and X libraries keep what they allocate until the process ends.
            setenv("LSAN_OPTIONS", "suppressions=" TESSORAND_LSAN_SUPPRESSIONS, 1);
            int out = open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
                close(out);
            }
            // The pointers lead into the strings of arguments, which must stay unchanged until
            // execv. The list has to end with a null pointer.
            std::vector<char*> argv;
            for (std::string& a : arguments)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            std::_Exit(127);
        }
        // 600 turns of 100 ms make the minute named in the message. The first window in the dump
        // shows that the program is ready for input.
        for (int i = 0; i < 600; ++i) {
            if (!ReadDump(dump_).empty())
                return true;
            int ignored = 0;
            if (Ended(&ignored))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::fprintf(stderr, "monkey: the program showed no window within a minute\n");
        return false;
    }

    // True once the program ended; a crash or a failing exit sets the result.
    bool Ended(int* result)
    {
        if (program_ <= 0)
            return true;
        int status = 0;
        // With WNOHANG the call gives 0 while the child still runs, so this test does not block.
        if (waitpid(program_, &status, WNOHANG) != program_)
            return false;
        // Once reaped, the process id may be given to another process; clearing it keeps Stop from
        // killing that one.
        program_ = -1;
        if (WIFSIGNALED(status)) {
            std::fprintf(stderr, "monkey: the program was killed by signal %d\n", WTERMSIG(status));
            *result = kMonkeyFailedCheck;
        } else if (WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "monkey: the program exited with %d\n", WEXITSTATUS(status));
            *result = kMonkeyFailedCheck;
        }
        return true;
    }

    void Stop()
    {
        if (program_ <= 0)
            return;
        // The wait after the kill reaps the child, so no zombie is left. A second call, as from
        // the destructor after Run, finds no child and does nothing.
        kill(program_, SIGKILL);
        waitpid(program_, nullptr, 0);
        program_ = -1;
    }

    void CopyOutput()
    {
        std::ifstream in(output_);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Printed through a format of its own, so percent signs in the program's output are plain
        // text.
        std::fprintf(stderr, "%s", text.c_str());
    }

    // Input goes in and the program writes its dump again (it does at each idle turn).
    bool Responds()
    {
        std::vector<Shown> windows = ReadDump(dump_);
        if (windows.empty() || windows.front().frame.label == "Tessorand" || IsFileChooser(windows.front()))
            return true; // FLTK's own dialogs wait without the model's idle turn
        const Box& f = windows.front().frame;
        int64_t before = Stamp(dump_);
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(run_.hangSeconds);
        for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
            // An open menu or popup runs FLTK's own loop: Escape leaves it.
            if (i % 10 == 9) {
                Write(MonkeyRecord{"key", {"Escape"}});
                X("key Escape");
            }
            // Each turn goes to another pixel near the lower left corner, because a pointer that
            // stays put makes no motion event. For a window at 100, 50 with height 400 the first
            // points are 105, 445 and 106, 444.
            X("mousemove " + std::to_string(f.x + 5 + i % 7) + " " + std::to_string(f.y + f.h - 5 - i % 5));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (Stamp(dump_) != before)
                return true;
            int ignored = 0;
            if (Ended(&ignored))
                return true;
        }
        return false;
    }

    MonkeyRecord Next()
    {
        if (run_.replay) {
            // The empty record has no verb, which Run takes as the end of the list.
            if (replay_.empty())
                return {};
            MonkeyRecord record = replay_.front();
            replay_.pop_front();
            return record;
        }
        std::vector<Shown> windows = ReadDump(dump_);
        if (windows.empty())
            return {"key", {"Escape"}};
        // With two windows the front one gets 90 + 5 = 95 percent, since the random pick can hit
        // it as well.
        const Shown& window = windows[Chance(90) ? 0 : Below(static_cast<uint32_t>(windows.size()))];
        if (IsFileChooser(window)) {
            // Names in the temporary folder only.
            if (Chance(40))
                return {"key", {"Escape"}};
            return {"file", {"$TMP/file" + std::to_string(Below(10)) + (Chance(50) ? ".tsb" : ".txt")}};
        }
        auto pointIn = [this](const Box& b) {
            // A size below 1 counts as 1, so the point is then the box's own corner.
            return std::pair<int, int>{b.x + int(Below(uint32_t(std::max(1, b.w)))),
                                       b.y + int(Below(uint32_t(std::max(1, b.h))))};
        };
        auto anyPoint = [&] {
            if (!window.widgets.empty() && Chance(75))
                return pointIn(window.widgets[Below(uint32_t(window.widgets.size()))]);
            return pointIn(window.frame);
        };
        // The shares are 45 percent clicks, 8 double clicks, 12 drags, 25 keys and 10 typed texts.
        uint32_t roll = Below(100);
        if (roll < 45) {
            auto [x, y] = anyPoint();
            return {"xclick", {std::to_string(x), std::to_string(y), Chance(90) ? "1" : "3"}};
        }
        if (roll < 53) {
            auto [x, y] = anyPoint();
            return {"xdouble", {std::to_string(x), std::to_string(y)}};
        }
        if (roll < 65) {
            auto [x0, y0] = anyPoint();
            auto [x1, y1] = anyPoint();
            return {"xdrag", {std::to_string(x0), std::to_string(y0), std::to_string(x1), std::to_string(y1)}};
        }
        if (roll < 90)
            return {"key", {kKeys[Below(sizeof kKeys / sizeof kKeys[0])]}};
        std::string text;
        // One to four characters; sizeof counts the closing null, which the minus 1 leaves out.
        for (uint32_t n = 1 + Below(4); n > 0; --n)
            text += kTyped[Below(sizeof kTyped - 1)];
        return {"xtype", {text}};
    }

    void Do(const MonkeyRecord& r)
    {
        auto at = [&](size_t i) { return std::to_string(r.Int(i)) + " " + std::to_string(r.Int(i + 1)); };
        if (r.verb == "xclick") {
            X("mousemove " + at(0) + " click " + std::to_string(r.Int(2, 1)));
        } else if (r.verb == "xdouble") {
            X("mousemove " + at(0) + " click --repeat 2 --delay 60 1");
        } else if (r.verb == "xdrag") {
            X("mousemove " + at(0) + " mousedown 1");
            // A stop halfway gives the program a motion with the button held, not just a press and
            // a distant release.
            X("mousemove " + std::to_string((r.Int(0) + r.Int(2)) / 2) + " " + std::to_string((r.Int(1) + r.Int(3)) / 2));
            X("mousemove " + at(2) + " mouseup 1");
        } else if (r.verb == "key") {
            // The record may come from a list written by hand, so the name is tested before it
            // goes into the shell command. Ctrl+Q is held back as well.
            std::string key = r.Rest(0);
            if (key.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+_") ==
                    std::string::npos &&
                key.find("ctrl+q") == std::string::npos)
                X("key --clearmodifiers " + key);
        } else if (r.verb == "xtype") {
            std::string text = r.Rest(0);
            if (text.find_first_not_of(kTyped) == std::string::npos)
                X("type --delay 20 '" + text + "'");
        } else if (r.verb == "file") {
            std::string name = r.Rest(0);
            // Only a plain name below the temporary folder is typed: no parent step, and no quote,
            // backslash or space that would break the quoted argument.
            if (name.rfind("$TMP/", 0) == 0 && name.find("..") == std::string::npos &&
                name.find_first_of("'\\\" ") == std::string::npos) {
                // The chooser's name field has the focus: replace its text with the path.
                X("key --clearmodifiers ctrl+a BackSpace");
                // Dropping four characters removes $TMP but keeps the slash, so $TMP/file3.tsb
                // becomes the folder followed by /file3.tsb.
                X("type --delay 10 '" + run_.temp + name.substr(4) + "'");
                X("key Return");
            } else {
                // A refused name still has to answer the chooser, so it is cancelled.
                X("key Escape");
            }
        }
    }

    // Held by reference: the MonkeyRun must outlive this object.
    const MonkeyRun& run_;
    std::mt19937_64 random_;
    std::FILE* log_;
    std::string dump_, output_;
    std::deque<MonkeyRecord> replay_;
    pid_t program_ = -1;
};

} // namespace

int RunFltkMonkey(const MonkeyRun& run)
{
    // Both are tested before the monkey is built, so a machine without them gets no log file and
    // no child process.
    if (!std::getenv("DISPLAY") || std::system("command -v xdotool >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "monkey: the FLTK run needs a display and xdotool\n");
        return kMonkeyFailedCheck;
    }
    FltkMonkey monkey(run);
    return monkey.Run();
}
