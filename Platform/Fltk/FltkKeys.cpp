// Keys, buttons and modifiers.
#include "FltkKeys.h"

#include "EVENT.h"

#include <FL/Fl.H>

// Translates the FLTK event being dispatched into the toolkit's modifier bits, key code and
// character. The functions read FLTK's current event state, so their results hold only while that
// event is handled. FLTK_EventKeyCode matches named keys first and falls back on FLTK_EventAscii
// to tell a character key from one that yields nothing.
int32_t FLTK_EventMods()
{
    int state = Fl::event_state();
    int32_t mods = 0;
    if (state & FL_BUTTON1)
        mods |= EVENT_BUTTON1;
    if (state & FL_BUTTON2)
        mods |= EVENT_BUTTON2;
    if (state & FL_BUTTON3)
        mods |= EVENT_BUTTON3;
    if (state & FL_SHIFT)
        mods |= EVENT_MOD_SHIFT;
    if (state & FL_CTRL)
        mods |= EVENT_MOD_CTRL;
    if (state & FL_ALT)
        mods |= EVENT_MOD_ALT;
    if (state & FL_META)
        mods |= EVENT_MOD_META;
    return mods;
}

int32_t FLTK_EventKeyCode()
{
    int key = Fl::event_key();
    bool shift = Fl::event_state() & FL_SHIFT, ctrl = Fl::event_state() & FL_CTRL;
    // FL_F + 1 is F1, so F3 gives EVENT_KEY_F1 + 2; this needs the toolkit's twelve codes to be
    // consecutive.
    if (key >= FL_F + 1 && key <= FL_F + 12)
        return EVENT_KEY_F1 + (key - FL_F - 1);
    switch (key) {
    case FL_Escape:
        return EVENT_KEY_ESCAPE;
    case FL_BackSpace:
        return EVENT_KEY_BACKSPACE;
    case FL_Tab:
        return shift ? EVENT_KEY_BACKTAB : EVENT_KEY_TAB;
    case FL_Enter:
        return ctrl ? EVENT_KEY_ACCEPT : EVENT_KEY_RETURN;
    case FL_KP_Enter:
        return EVENT_KEY_ENTER;
    case FL_Delete:
        return EVENT_KEY_DELETE;
    case FL_Insert:
        return EVENT_KEY_INSERT;
    case FL_Home:
        return EVENT_KEY_HOME;
    case FL_End:
        return EVENT_KEY_END;
    case FL_Page_Up:
        return EVENT_KEY_PAGE_UP;
    case FL_Page_Down:
        return EVENT_KEY_PAGE_DOWN;
    case FL_Left:
        return EVENT_KEY_LEFT;
    case FL_Right:
        return EVENT_KEY_RIGHT;
    case FL_Up:
        return EVENT_KEY_UP;
    case FL_Down:
        return EVENT_KEY_DOWN;
    default:
        break;
    }
    return FLTK_EventAscii() ? EVENT_KEY_CHAR : EVENT_KEY_NONE;
}

char FLTK_EventAscii()
{
    int key = Fl::event_key();
    switch (key) {
    case FL_Escape:
        return '\x1b';
    case FL_BackSpace:
        return '\b';
    case FL_Tab:
        return '\t';
    case FL_Enter:
    case FL_KP_Enter:
        return '\r';
    default:
        break;
    }
    // With Ctrl or Alt the key's own character, as the model's shortcuts test it.
    if ((Fl::event_state() & (FL_CTRL | FL_ALT)) && key >= 32 && key < 127) {
        // event_key reports the unshifted key, so Shift is applied here, to letters only:
        // Ctrl+Shift+S comes in as 's' and returns 'S', while Ctrl+Shift+1 stays '1'.
        char c = static_cast<char>(key);
        if ((Fl::event_state() & FL_SHIFT) && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        return c;
    }
    const char* text = Fl::event_text();
    // Text of several bytes, such as an accented letter in UTF-8, gives 0, as does a key without
    // text.
    if (Fl::event_length() == 1 && static_cast<unsigned char>(text[0]) >= 32 && text[0] != 127)
        return text[0];
    return 0;
}
