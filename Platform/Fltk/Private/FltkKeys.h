// FLTK's keys, buttons and modifiers as the model's codes (EVENT.h).
#pragma once

#include <cstdint>

// The held buttons and modifier keys of the current FLTK event.
int32_t FLTK_EventMods();
// The model's key code of the current key event; EVENT_KEY_NONE for a key
// the model does not see (a modifier key alone).
int32_t FLTK_EventKeyCode();
// The character the current key event types; 0 for none.
char FLTK_EventAscii();
