// The toolkit's handling of text edits.
#include "TextEditClass.h"

#include "DRAW.h"
#include "EVENT.h"
#include "ResObject.h"
#include "TED.h"
#include "WGT.h"

void TextEditClass::DefaultNotify(ResObject* edit, int32_t code) const
{
    switch (code) {
    case NFY_CLOSE_QUERY:
        WGT_GainFocus(HandleOf(edit));
        WGT_FocusHandled(HandleOf(edit));
        break;
    case NFY_KEY: {
        int32_t key = EVENT_GetKeyCode();
        unsigned char c = static_cast<unsigned char>(EVENT_GetKbAsciiChar());
        int32_t first = 0, end = 0;
        TED_QuerySelRange(HandleOf(edit), &first, &end);
        if (key == EVENT_KEY_RETURN || key == EVENT_KEY_ENTER) {
            WGT_KeyHandled(HandleOf(edit));
            RES_Notify(HandleOf(edit), NFY_TED_ACCEPT);
        } else if (key == EVENT_KEY_BACKSPACE) {
            if (first == end && first > 0)
                TED_SelectRange(HandleOf(edit), first - 1, 1);
            TED_InsertStr(HandleOf(edit), std::string());
            WGT_KeyHandled(HandleOf(edit));
        } else if (key == EVENT_KEY_CHAR && c >= 0x20 && c != 0x7f &&
                   !(EVENT_GetKbMods() & (EVENT_MOD_CTRL | EVENT_MOD_META))) {
            TED_InsertStr(HandleOf(edit), EVENT_GetKbStr());
            WGT_KeyHandled(HandleOf(edit));
        }
        break;
    }
    case NFY_KEY_SPECIAL: {
        int32_t key = EVENT_GetKeyCode();
        int32_t first = 0, end = 0, length = TED_GetStrLen(HandleOf(edit));
        TED_QuerySelRange(HandleOf(edit), &first, &end);
        int32_t to = -1;
        if (key == EVENT_KEY_LEFT)
            to = first == end ? std::max(0, first - 1) : first;
        else if (key == EVENT_KEY_RIGHT)
            to = first == end ? std::min(length, end + 1) : end;
        else if (key == EVENT_KEY_HOME)
            to = 0;
        else if (key == EVENT_KEY_END)
            to = length;
        if (to >= 0) {
            TED_SelectRange(HandleOf(edit), to, 0);
            WGT_KeyHandled(HandleOf(edit));
        }
        break;
    }
    default:
        break;
    }
}

void TextEditClass::Redraw(ResObject* edit) const
{
    RES_Box frame{0, 0, edit->box.w, edit->box.h};
    DRAW_Rect(HandleOf(edit), &frame);
    RES_Box inside{3, 1, static_cast<int16_t>(edit->box.w - 6), static_cast<int16_t>(edit->box.h - 2)};
    int32_t justif = TED_GetJustif(HandleOf(edit));
    int16_t align = justif == 1 ? DRAW_ALIGN_HCENTRE : (justif == 2 ? DRAW_ALIGN_RIGHT : DRAW_ALIGN_LEFT);
    DRAW_MultiLineText(HandleOf(edit), TED_GetStr(HandleOf(edit)), &inside,
                       static_cast<int16_t>(align | DRAW_ALIGN_VCENTRE));
}
