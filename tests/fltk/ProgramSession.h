// The built program in real FLTK windows on the display, driven only by X
// events through xdotool and read back from the X server, from the dump of
// FLTK's widgets that the back end writes (TESSORAND_FLTK_DUMP) and from the
// files it writes. A program still running at the end is stopped by its id.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class ProgramSession {
public:
    // The program runs in that folder, which holds its log and dump.
    explicit ProgramSession(std::filesystem::path folder);
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // Starts the program with the arguments (shell words) in the background.
    void Start(const std::string& arguments = "");
    // The exit status once the program ended; -1 when it did not end in time.
    int WaitForEnd(int seconds = 30);
    std::string Log() const;

    // The X window of that exact title, waited for; empty when none comes.
    std::string WaitForWindow(const std::string& title, int seconds = 20) const;
    // The dump once it holds the text (the last dump read when it never does).
    std::string WaitForTree(const std::string& text, int seconds = 20) const;
    // The lines of the dump that describe the window of that title.
    static std::string WindowPart(const std::string& tree, const std::string& title);
    // The texts the window shows on a widget, in the order they were drawn.
    static std::vector<std::string> ShownTexts(const std::string& windowPart, const std::string& widget);
    // The labels of the popup menu open at the dump.
    static std::vector<std::string> PopupLabels(const std::string& tree);

    // Waits until a menu is open on the screen (FLTK's menus are windows without a name).
    static void WaitForMenuShown(int seconds = 20);
    // Chooses the item of that id in the menu of that title of the window's menu bar,
    // by a click on the bar and the arrow keys; false when the dump shows no such item.
    bool ChooseMenuItem(const std::string& window, const std::string& title, const std::string& menu, long id) const;
    // A click at a point of the window's client area (below its menu bar when it has one).
    void Click(const std::string& window, int x, int y, int menuBar = 0) const;
    // A press at the first point, the pointer moved to the second in steps; the button stays down.
    void PressAndMove(const std::string& window, int x0, int y0, int x1, int y1) const;
    void Release() const;
    void Keys(const std::string& window, const std::string& keys) const;
    void Type(const std::string& window, const std::string& text) const;
    // Empties the text field under the point and types the text into it.
    void Retype(const std::string& window, int x, int y, const std::string& text) const;

private:
    std::filesystem::path folder_;
};
