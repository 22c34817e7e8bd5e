/*
 * Turns each request of a display test into a shell command, mostly xdotool, and reads the answer
 * from the command's output or from files in folder_. Start leaves a background shell that writes
 * pid at once and status when the program ends; WaitForEnd and the destructor rely on those two
 * files. The dump in tree.txt is polled as text, then cut down by WindowPart and searched line by
 * line, with indentation telling the nesting level. Input goes to a window id, which WaitForWindow
 * supplies, and most waits are bounded by a timeout.
 */
#include "ProgramSession.h"

#include "DisplayShell.h"

#include <sstream>

namespace {

// The text between the first two quotes after from.
std::string QuotedAt(const std::string& line, size_t from = 0)
{
    // A missing first or second quote gives an empty string, and from may be npos, since find then
    // finds nothing.
    size_t open = line.find('"', from);
    size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool StartsWith(const std::string& line, const std::string& prefix)
{
    return line.compare(0, prefix.size(), prefix) == 0;
}

std::string Repeated(const std::string& key, int count)
{
    // Each key is followed by a space, so results can be joined directly; a count of zero adds
    // nothing.
    std::string keys;
    for (int i = 0; i < count; ++i)
        keys += key + " ";
    return keys;
}

} // namespace

ProgramSession::ProgramSession(std::filesystem::path folder) : folder_(std::move(folder))
{
    std::filesystem::create_directories(folder_);
}

ProgramSession::~ProgramSession()
{
    if (!std::filesystem::exists(folder_ / "status") && std::filesystem::exists(folder_ / "pid"))
        Shell("kill " + Trim(ReadFile(folder_ / "pid")) + " 2>/dev/null");
}

void ProgramSession::Start(const std::string& arguments)
{
    // A status left by an earlier run would make WaitForEnd return at once with the old result.
    for (const char* file : {"status", "pid", "tree.txt"})
        std::filesystem::remove(folder_ / file);
    std::string folder = folder_.string();
    // The program is stopped after 120 seconds by timeout, whose own exit status then lands in
    // status. The log is appended to, so it survives a second Start.
    Shell("cd '" + folder +
          "' && (env -u TESSORAND_BACKEND TESSORAND_RESOURCES=" RESOURCE_FILE
          " LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS " TESSORAND_FLTK_DUMP='" +
          folder + "/tree.txt' timeout 120 " TESSORAND_PROGRAM " " + arguments +
          " >> program.log 2>&1 & echo $! > pid; wait $!; echo $? > status) > /dev/null 2>&1 &");
}

int ProgramSession::WaitForEnd(int seconds)
{
    // The test is -s, not -e, because the shell creates status empty before echo fills it.
    ShellRun wait = Shell("cd '" + folder_.string() + "' && timeout " + std::to_string(seconds) +
                          " sh -c 'while [ ! -s status ]; do sleep 0.1; done'");
    if (wait.status != 0)
        return -1;
    return std::atoi(ReadFile(folder_ / "status").c_str());
}

std::string ProgramSession::Log() const
{
    return ReadFile(folder_ / "program.log");
}

std::string ProgramSession::WaitForWindow(const std::string& title, int seconds) const
{
    // The title stands inside a regular expression, so a dot in it matches any character; the
    // anchors keep out longer titles.
    return Trim(Shell("timeout " + std::to_string(seconds) + " xdotool search --sync --onlyvisible --name '^" + title +
                      "$' 2>/dev/null | head -1")
                    .output);
}

std::string ProgramSession::WaitForTree(const std::string& text, int seconds) const
{
    std::string tree;
    // Twenty seconds means 200 reads. After a timeout the caller still gets a dump, so it must
    // search the result again.
    for (int tenth = 0; tenth < seconds * 10; ++tenth) {
        tree = ReadFile(folder_ / "tree.txt");
        if (tree.find(text) != std::string::npos)
            return tree;
        Shell("sleep 0.1");
    }
    return tree;
}

std::string ProgramSession::WindowPart(const std::string& tree, const std::string& title)
{
    std::string part;
    bool inside = false;
    for (const std::string& line : Lines(tree)) {
        // Any unindented window or popup line ends the previous part. The closing quote is
        // compared too, so an empty title selects only windows without one.
        if (StartsWith(line, "window ") || StartsWith(line, "popup"))
            inside = StartsWith(line, "window \"" + title + "\"");
        if (inside)
            part += line + "\n";
    }
    return part;
}

std::vector<std::string> ProgramSession::ShownTexts(const std::string& windowPart, const std::string& widget)
{
    std::vector<std::string> texts;
    const std::string prefix = "text \"" + widget + "\" ";
    for (const std::string& line : Lines(windowPart)) {
        // The prefix must be the first thing after the indentation. The search for the shown text
        // starts behind it, so the widget's own quotes are not taken for the text.
        size_t at = line.find(prefix);
        if (at != std::string::npos && line.find_first_not_of(' ') == at)
            texts.push_back(QuotedAt(line, line.find('"', at + prefix.size())));
    }
    return texts;
}

std::vector<std::string> ProgramSession::PopupLabels(const std::string& tree)
{
    std::vector<std::string> labels;
    bool inside = false;
    for (const std::string& line : Lines(tree)) {
        if (StartsWith(line, "popup"))
            inside = true;
        else if (inside && StartsWith(line, "  item "))
            labels.push_back(QuotedAt(line));
    }
    return labels;
}

bool ProgramSession::ChooseMenuItem(const std::string& window, const std::string& title, const std::string& menu,
                                    long id) const
{
    // The click has the menus updated and dumped as they open. The bar's titles stand two
    // levels down, their items three: FLTK's arrow keys pass over inactive items.
    std::filesystem::remove(folder_ / "tree.txt");
    // The old dump is removed first, so the tree read next was written after that removal.
    Click(window, 20, 12);
    std::string tree = WaitForTree("window \"" + title + "\"");
    int titles = 0, menuIndex = -1, activeBefore = 0;
    std::string keys;
    for (const std::string& line : Lines(WindowPart(tree, title))) {
        if (StartsWith(line, "    item ")) {
            ++titles;
            if (QuotedAt(line) == menu)
                menuIndex = titles - 1;
            else if (menuIndex >= 0)
                break;
        } else if (menuIndex >= 0 && StartsWith(line, "      item ")) {
            // The number starts after the 11 characters of the item prefix. With the menu second
            // on the bar and two active items before the match, the keys are Right, three Downs
            // and Return.
            if (std::atol(line.c_str() + 11) == id) {
                keys = Repeated("Right", menuIndex) + Repeated("Down", activeBefore + 1) + "Return";
                break;
            }
            if (line.find(" inactive") == std::string::npos)
                ++activeBefore;
        }
    }
    // Keys sent before the menu's window is up would miss it, even though the dump already lists
    // the items.
    WaitForMenuShown();
    Shell("xdotool key --delay 80 " + (keys.empty() ? std::string("Escape") : keys));
    return !keys.empty();
}

void ProgramSession::WaitForMenuShown(int seconds)
{
    // The root window has no name either.
    Shell("timeout " + std::to_string(seconds) +
          " sh -c \"while [ \\$(xdotool search --onlyvisible --maxdepth 1 --name '^\\$' 2>/dev/null | wc -l) -lt 2 ]; "
          "do sleep 0.1; done\"");
}

void ProgramSession::Click(const std::string& window, int x, int y, int menuBar) const
{
    Shell("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y + menuBar) +
          " sleep 0.1 click 1");
}

void ProgramSession::PressAndMove(const std::string& window, int x0, int y0, int x1, int y1) const
{
    constexpr int kSteps = 4;
    std::string moves = "xdotool mousemove --window " + window + " " + std::to_string(x0) + " " + std::to_string(y0) +
                        " sleep 0.1 mousedown 1";
    // Multiplying before dividing makes the last step land exactly on the target: from 0 to 10 the
    // stops are 2, 5, 7 and 10.
    for (int step = 1; step <= kSteps; ++step)
        moves += " sleep 0.1 mousemove --window " + window + " " + std::to_string(x0 + (x1 - x0) * step / kSteps) +
                 " " + std::to_string(y0 + (y1 - y0) * step / kSteps);
    Shell(moves);
}

void ProgramSession::Release() const
{
    Shell("xdotool mouseup 1");
}

void ProgramSession::Keys(const std::string& window, const std::string& keys) const
{
    // The keys are left unquoted so that the shell splits them into separate xdotool key names.
    Shell("xdotool windowfocus --sync " + window + " 2>/dev/null; xdotool key --delay 60 " + keys);
}

void ProgramSession::Type(const std::string& window, const std::string& text) const
{
    // The text sits in single quotes, so it must not contain one itself.
    Shell("xdotool windowfocus --sync " + window + " 2>/dev/null; xdotool type --delay 60 '" + text + "'");
}

void ProgramSession::Retype(const std::string& window, int x, int y, const std::string& text) const
{
    Click(window, x, y);
    Shell("sleep 0.2");
    // Deleting backwards from the end clears at most 24 characters, which limits how long the old
    // text may be.
    Keys(window, "End " + Repeated("BackSpace", 24));
    Type(window, text);
}
