// With TESSORAND_FLTK_DUMP naming a file, writes FLTK's windows and widgets
// there (replacing it) whenever the program waits for input: one line per
// window, widget and menu item, and of each text a window's canvas shows, for
// tests that read what FLTK shows. A popup menu about to open is written last.
#pragma once

struct Fl_Menu_Item;

void FLTK_DumpTreeIfAsked(const Fl_Menu_Item* popup = nullptr);
// Whether a dump is asked: only then do windows keep the texts they show.
bool FLTK_DumpAsked();
