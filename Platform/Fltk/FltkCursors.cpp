// Stock cursors: 0 the arrow, 1 the watch; the others by the shape they name.
#include "FltkCursors.h"

#include <array>
#include <cstddef>

Fl_Cursor FLTK_CursorOf(int32_t stock)
{
    static constexpr std::array<Fl_Cursor, 11> kCursors = {
        FL_CURSOR_DEFAULT, FL_CURSOR_WAIT, FL_CURSOR_CROSS, FL_CURSOR_INSERT, FL_CURSOR_HAND, FL_CURSOR_MOVE,
        FL_CURSOR_NS,      FL_CURSOR_WE,   FL_CURSOR_NWSE,  FL_CURSOR_NESW,   FL_CURSOR_HELP};
    if (stock < 0 || stock >= static_cast<int32_t>(kCursors.size()))
        return FL_CURSOR_DEFAULT;
    return kCursors[static_cast<size_t>(stock)];
}
