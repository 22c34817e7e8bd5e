// The model's stock cursor numbers as FLTK's cursors.
#pragma once

#include <FL/Enumerations.H>

#include <cstdint>

Fl_Cursor FLTK_CursorOf(int32_t stock);
