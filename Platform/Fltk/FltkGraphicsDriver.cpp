// Canvases of native windows.
#include "FltkGraphicsDriver.h"

#include "FltkPainter.h"
#include "FltkTreeDump.h"
#include "FltkWindow.h"
#include "FltkWindowDriver.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

void FltkGraphicsDriver::Draw(ResObject* window, const DrawCall& call)
{
    // Keeping the shown texts costs a walk of them per call: only for a dump.
    if (FltkWindow* native = windows_.Find(window);
        native && native->Paint([&] { FLTK_Paint(call); }) && FLTK_DumpAsked())
        native->NoteShownText(call);
}

void FltkGraphicsDriver::Flush(ResObject*)
{
    Fl::flush();
}

void FltkGraphicsDriver::MeasureText(const std::string& font, int32_t size, const std::string& text, int16_t* width,
                                     int16_t* height)
{
    FLTK_SelectFont(font, size);
    const int n = static_cast<int>(text.size());
    // The advance can end on the last glyph's ink (a "]" does), so what is framed or set
    // beside the text would cover it: the extent reaches past the ink by one blank column,
    // as a bitmap font's cells hold one.
    double w = fl_width(text.c_str(), n);
    if (n > 0) {
        int dx = 0, dy = 0, inkWidth = 0, inkHeight = 0;
        fl_text_extents(text.c_str(), n, dx, dy, inkWidth, inkHeight);
        w = std::max(std::ceil(w), double(dx + inkWidth)) + 1;
    }
    *width = static_cast<int16_t>(std::clamp(std::ceil(w), 0.0, 32767.0));
    *height = static_cast<int16_t>(std::clamp(fl_height(), 0, 32767));
}
