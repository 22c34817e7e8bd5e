// Stock cursors: 0 the arrow, 1 the watch; the others by the shape they name.
// From 11 on, the numbers are those the resource file gives its tools' cursors;
// one whose shape FLTK lacks (the zoom tool's magnifiers) shows the arrow.
#include "FltkCursors.h"

#include <array>
#include <cstddef>

Fl_Cursor FLTK_CursorOf(int32_t stock)
{
    static constexpr std::array<Fl_Cursor, 11> kCursors = {
        FL_CURSOR_DEFAULT, FL_CURSOR_WAIT, FL_CURSOR_CROSS, FL_CURSOR_INSERT, FL_CURSOR_HAND, FL_CURSOR_MOVE,
        FL_CURSOR_NS,      FL_CURSOR_WE,   FL_CURSOR_NWSE,  FL_CURSOR_NESW,   FL_CURSOR_HELP};
    if (stock >= 0 && stock < static_cast<int32_t>(kCursors.size()))
        return kCursors[static_cast<size_t>(stock)];
    switch (stock) {
    case 12: // the delete-line tool over a line it removes
    case 27: // the magic wand over a contour it picks
        return FL_CURSOR_HAND;
    case 24: // the lasso, whose path follows the pointer's point
        return FL_CURSOR_CROSS;
    case 29: // the detach tool, which drags what it detaches
        return FL_CURSOR_MOVE;
    default: // 11 and 28, the same tools where they act on nothing, and the unused numbers
        return FL_CURSOR_DEFAULT;
    }
}
