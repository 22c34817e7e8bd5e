// With TESSORAND_FLTK_DUMP naming a file, writes FLTK's windows and widgets
// there (replacing it) whenever the program waits for input: one line per
// window, widget and menu item, for tests that read what FLTK shows.
#pragma once

void FLTK_DumpTreeIfAsked();
