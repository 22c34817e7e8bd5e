// The dump of FLTK's widget tree.
#include "FltkTreeDump.h"

#include "FltkWindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A widget without a label has a null text, which is written as an empty pair of quotes.
std::string Quoted(const char* text)
{
    return std::string("\"") + (text ? text : "") + "\"";
}

// A menu label as it shows, without FLTK's shortcut marks.
std::string Shown(const char* label)
{
    std::string shown;
    // Undoes the doubling done in FltkMenus::Add: "Save && Exit" becomes "Save & Exit". A lone "&"
    // at the very end has nothing to mark and is kept.
    for (size_t i = 0; label && label[i]; ++i) {
        // "&x" shows x, "&&" shows "&".
        if (label[i] == '&' && label[i + 1] != '\0')
            ++i;
        shown += label[i];
    }
    return shown;
}

// Writes one level of a menu array, up to the entry without text, indenting two spaces for each
// level of depth.
void DumpMenu(std::FILE* out, const Fl_Menu_Item* item, int depth)
{
    // next() steps over the contents of a submenu to its sibling, so nested items are written just
    // by the recursion below.
    for (; item && item->text; item = item->next()) {
        std::fprintf(out, "%*sitem %ld %s%s%s\n", depth * 2, "", item->argument(),
                     Quoted(Shown(item->text).c_str()).c_str(), item->value() ? " checked" : "",
                     item->active() ? "" : " inactive");
        // A submenu's items start right after its own entry, the layout that FltkMenus builds.
        if (item->submenu())
            DumpMenu(out, item + 1, depth + 1);
    }
}

// Writes the widget's line, then its menu items, tip and shown texts, then its children one level
// deeper. FLTK gives a window inside no other in screen coordinates, and a plain widget relative
// to its window.
void DumpWidget(std::FILE* out, Fl_Widget* widget, int depth)
{
    std::fprintf(out, "%*s%s %s %d %d %d %d%s\n", depth * 2, "", widget->as_window() ? "window" : "widget",
                 Quoted(widget->label()).c_str(), widget->x(), widget->y(), widget->w(), widget->h(),
                 widget->visible() ? "" : " hidden");
    if (auto* menu = dynamic_cast<Fl_Menu_*>(widget))
        DumpMenu(out, menu->menu(), depth + 1);
    if (auto* window = dynamic_cast<FltkWindow*>(widget); window && !window->Tip().empty())
        std::fprintf(out, "%*stip %s\n", depth * 2 + 2, "", Quoted(window->Tip().c_str()).c_str());
    if (auto* window = dynamic_cast<FltkWindow*>(widget))
        for (const FltkShownText& shown : window->ShownTexts())
            std::fprintf(out, "%*stext %s %d %d %s\n", depth * 2 + 2, "", Quoted(shown.widget.c_str()).c_str(), shown.x,
                         shown.y, Quoted(shown.text.c_str()).c_str());
    if (Fl_Group* group = widget->as_group())
        for (int i = 0; i < group->children(); ++i)
            DumpWidget(out, group->child(i), depth + 1);
}

} // namespace

bool FLTK_DumpAsked()
{
    // The environment is read once, at the first call, so that the repeated checks while tracking
    // stay cheap.
    static const bool asked = [] {
        const char* path = std::getenv("TESSORAND_FLTK_DUMP");
        return path && *path;
    }();
    return asked;
}

// Writes the shown windows, and the given popup menu after them, since its items belong to no
// widget in the tree. Without a path, or when the file cannot be opened, nothing is written.
void FLTK_DumpTreeIfAsked(const Fl_Menu_Item* popup)
{
    const char* path = std::getenv("TESSORAND_FLTK_DUMP");
    if (!path || !*path)
        return;
    // The dump is written beside its target and renamed when closed, so a reader that polls the
    // path doesn't meet a half-written file.
    std::string temporary = std::string(path) + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (!out)
        return;
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window))
        DumpWidget(out, window, 0);
    if (popup) {
        std::fprintf(out, "popup\n");
        DumpMenu(out, popup, 1);
    }
    std::fclose(out);
    std::rename(temporary.c_str(), path);
}
