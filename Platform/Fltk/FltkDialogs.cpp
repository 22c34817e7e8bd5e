// Alerts, questions and the file chooser.
#include "FltkDialogs.h"

#include "FltkTreeDump.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// Shows alerts, one-line questions and a file chooser, each call returning only once the user has
// finished with the window. The alert and the chooser run their own Fl::wait loop while their
// window is shown, so other events of the program are dispatched meanwhile. An alert's buttons
// write their answer into a record on the alert's stack and hide the window, which ends the loop.
// The question and the chooser return false on cancel and leave the caller's string alone.
constexpr int kMargin = 10;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 8;
constexpr const char* kTitle = "Tessorand";

struct AlertAnswer {
    Fl_Window* window = nullptr;
    int32_t answer = 0;
};

// What one button answers.
struct ButtonAnswer {
    AlertAnswer* alert;
    int32_t answer;
};

void Answered(Fl_Widget*, void* data)
{
    auto* button = static_cast<ButtonAnswer*>(data);
    button->alert->answer = button->answer;
    button->alert->window->hide();
}

int ButtonWidth(const std::string& label)
{
    // fl_width measures in the current font, so the font is set first.
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
    return std::max(80, static_cast<int>(fl_width(label.c_str())) + 24);
}

// The file name field of a shown window, searched through its groups.
Fl_File_Input* FileNameField(Fl_Group* group)
{
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        if (auto* field = dynamic_cast<Fl_File_Input*>(child))
            return field;
        if (Fl_Group* inner = child->as_group())
            if (Fl_File_Input* field = FileNameField(inner))
                return field;
    }
    return nullptr;
}

// FLTK's chooser makes a relative name absolute at each keystroke and puts the
// cursor back, scrambling a name typed over its selected path; the field holds
// the folder with the proposed name, of which only the name is selected, so what
// is typed stays absolute.
void SelectBaseName(const char* title, const std::string& directory, const std::string& name)
{
    // The chooser's window is found by its title, so it has to be shown already; the first match
    // with a file name field is taken.
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
        Fl_File_Input* field =
            window->label() && std::string(window->label()) == title ? FileNameField(window) : nullptr;
        if (!field)
            continue;
        std::string path = field->value() ? field->value() : "";
        if (name.empty()) {
            path = directory + "/";
            field->value(path.c_str());
        }
        size_t slash = path.rfind('/');
        int start = slash == std::string::npos ? 0 : static_cast<int>(slash + 1);
        // The cursor goes to the end and the mark behind the last slash. For /tmp/a.png the slash
        // is at 4, so 5 to 10 is selected, which is a.png; a path ending in a slash gets no
        // selection.
        field->position(static_cast<int>(path.size()), start);
        return;
    }
}

} // namespace

int32_t FLTK_RunAlert(const AlertRequest& request)
{
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
    // fl_measure takes textW as the width to wrap at and returns the width used in it.
    int textW = 360, textH = 0;
    fl_measure(request.text.c_str(), textW, textH);
    int buttonsW = 0;
    for (const std::string& label : request.labels)
        buttonsW += ButtonWidth(label) + kButtonGap;
    int width = std::max(textW, buttonsW) + 2 * kMargin, height = textH + kButtonHeight + 3 * kMargin + 10;
    // The window owns and deletes the widgets made inside it.
    Fl_Window window(width, height, kTitle);
    // Starts as the cancel answer, which is what closing the window without a button returns.
    AlertAnswer answer{&window, request.cancelAnswer};
    auto* text = new Fl_Box(kMargin, kMargin, width - 2 * kMargin, textH + 10);
    text->copy_label(request.text.c_str());
    text->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_WRAP);
    std::vector<ButtonAnswer> answers;
    // The buttons keep pointers into this vector, so it must not reallocate while they are added.
    answers.reserve(request.labels.size());
    // buttonsW counts a gap after the last button too, which is given back here. Two buttons of 80
    // make 176; in a window 380 wide x starts at 202 and the second button ends at 370, the
    // margin.
    int x = width - kMargin - buttonsW + kButtonGap, y = height - kMargin - kButtonHeight;
    for (size_t i = 0; i < request.labels.size(); ++i) {
        int w = ButtonWidth(request.labels[i]);
        // The answers run parallel to the labels, so there must be at least as many.
        bool isDefault = request.answers[i] == request.defaultAnswer;
        Fl_Button* button =
            isDefault ? new Fl_Return_Button(x, y, w, kButtonHeight) : new Fl_Button(x, y, w, kButtonHeight);
        button->copy_label(request.labels[i].c_str());
        answers.push_back({&answer, request.answers[i]});
        button->callback(Answered, &answers.back());
        x += w + kButtonGap;
    }
    window.end();
    window.callback([](Fl_Widget* w, void*) { w->hide(); });
    window.set_modal();
    window.show();
    FLTK_DumpTreeIfAsked();
    while (window.shown())
        Fl::wait();
    return answer.answer;
}

bool FLTK_RunQuestion(const QuestionRequest& request, std::string& answer)
{
    fl_message_title(kTitle);
    std::string prompt = request.message.empty() ? request.prompt : request.prompt + "\n" + request.message;
    // Passing the prompt through "%s" keeps a percent sign in it from being read as a format.
    const char* typed = fl_input("%s", answer.c_str(), prompt.c_str());
    if (!typed)
        return false;
    answer = typed;
    return true;
}

bool FLTK_RunFileChooser(const FileChooserRequest& request, std::string& name)
{
    std::string patterns;
    for (const FileFilter& filter : request.filters) {
        // A label without a parenthesis gets its pattern added: Images with *.png becomes "Images
        // (*.png)". Tabs separate the filters.
        std::string label =
            filter.label.find('(') == std::string::npos ? filter.label + " (" + filter.pattern + ")" : filter.label;
        patterns += (patterns.empty() ? "" : "\t") + label;
    }
    if (patterns.empty())
        patterns = "*";
    int type = request.mode == FileChooserMode::Save ? Fl_File_Chooser::CREATE : Fl_File_Chooser::SINGLE;
    std::string directory = std::filesystem::current_path().string();
    Fl_File_Chooser chooser(directory.c_str(), patterns.c_str(), type,
                            request.prompt.empty() ? kTitle : request.prompt.c_str());
    if (!request.defaultName.empty())
        chooser.value(request.defaultName.c_str());
    chooser.show();
    SelectBaseName(chooser.label(), directory, request.defaultName);
    while (chooser.shown())
        Fl::wait();
    if (!chooser.value())
        return false;
    name = chooser.value();
    return true;
}
