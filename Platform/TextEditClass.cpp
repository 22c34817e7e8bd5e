// The toolkit's handling of text edits.
#include "TextEditClass.h"

#include "DRAW.h"
#include "EVENT.h"
#include "ObjectState.h"
#include "ResObject.h"
#include "TED.h"
#include "WGT.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Moves the insertion point to `to`; with extend (Shift held) the selection's
// other end stays where it was.
void MoveCaret(ResObject* edit, int32_t to, bool extend)
{
    int32_t first = 0, end = 0;
    TED_QuerySelRange(HandleOf(edit), &first, &end);
    // Must follow the query above, which creates the state if the edit had none.
    TextState& s = *STATE_Of(edit).textEdit;
    if (!extend) {
        TED_SelectRange(HandleOf(edit), to, 0);
        s.caretAtStart = false;
        return;
    }
    // The anchor is the end opposite the insertion point. With 3 to 7 selected and the insertion
    // point at 3, moving to 2 keeps 7 and selects 2 to 7.
    const int32_t anchor = s.caretAtStart ? end : first;
    TED_SelectRange(HandleOf(edit), std::min(anchor, to), std::abs(to - anchor));
    // Moving past the anchor swaps the roles of the two ends.
    s.caretAtStart = to < anchor;
}

// Backspace and Delete: the selection, else the byte before or after the insertion point.
void Erase(ResObject* edit, bool forward)
{
    int32_t first = 0, end = 0;
    TED_QuerySelRange(HandleOf(edit), &first, &end);
    // With nothing selected, one byte is selected first, so both cases end in the same
    // replacement. At the edge of the text nothing is selected and nothing is removed.
    if (first == end) {
        if (forward && end < TED_GetStrLen(HandleOf(edit)))
            TED_SelectRange(HandleOf(edit), first, 1);
        else if (!forward && first > 0)
            TED_SelectRange(HandleOf(edit), first - 1, 1);
    }
    // Inserting an empty string deletes the selection.
    TED_InsertStr(HandleOf(edit), std::string());
    STATE_Of(edit).textEdit->caretAtStart = false;
}

} // namespace

// Keys without a branch here, such as other command combinations, are not marked handled.
void TextEditClass::DefaultNotify(ResObject* edit, int32_t code) const
{
    switch (code) {
    case NFY_CLOSE_QUERY:
        WGT_GainFocus(HandleOf(edit));
        // Lets code that asks WGT_IsFocusHandled see that the edit dealt with the focus.
        WGT_FocusHandled(HandleOf(edit));
        break;
    case NFY_KEY:
    case NFY_KEY_SPECIAL: {
        const int32_t key = EVENT_GetKeyCode();
        const unsigned char c = static_cast<unsigned char>(EVENT_GetKbAsciiChar());
        const int32_t mods = EVENT_GetKbMods();
        const bool shift = mods & EVENT_MOD_SHIFT, command = mods & (EVENT_MOD_CTRL | EVENT_MOD_META);
        int32_t first = 0, end = 0, length = TED_GetStrLen(HandleOf(edit));
        TED_QuerySelRange(HandleOf(edit), &first, &end);
        // The moving end of the selection; arrow keys step from here.
        const int32_t caret = STATE_Of(edit).textEdit->caretAtStart ? first : end;
        // Stays negative unless a movement key sets a target, as 0 is a valid one.
        int32_t to = -1;
        if (key == EVENT_KEY_RETURN || key == EVENT_KEY_ENTER) {
            // Marked before the notification, so a handler already sees the key as handled, and
            // the edit isn't touched after the handler has run.
            WGT_KeyHandled(HandleOf(edit));
            RES_Notify(HandleOf(edit), NFY_TED_ACCEPT);
        } else if (key == EVENT_KEY_BACKSPACE || key == EVENT_KEY_DELETE) {
            Erase(edit, key == EVENT_KEY_DELETE);
            WGT_KeyHandled(HandleOf(edit));
        } else if (key == EVENT_KEY_CHAR && command && !shift && (c == 'a' || c == 'A' || c == 1)) {
            TED_SelectRange(HandleOf(edit), 0, length);
            STATE_Of(edit).textEdit->caretAtStart = false;
            WGT_KeyHandled(HandleOf(edit));
        } else if (key == EVENT_KEY_CHAR && c >= 0x20 && c != 0x7f && !command) {
            // Inserts the event's whole string, not just the byte tested above.
            TED_InsertStr(HandleOf(edit), EVENT_GetKbStr());
            STATE_Of(edit).textEdit->caretAtStart = false;
            WGT_KeyHandled(HandleOf(edit));
        } else if (key == EVENT_KEY_LEFT) {
            // Without Shift, a selection collapses to its left edge instead of stepping: 3 to 7
            // selected gives 3. With nothing selected, or with Shift, it moves one byte and stops
            // at 0.
            to = first != end && !shift ? first : std::max(0, caret - 1);
        } else if (key == EVENT_KEY_RIGHT) {
            // The mirror case: a selection collapses to its right edge, and a step stops at the
            // text's length.
            to = first != end && !shift ? end : std::min(length, caret + 1);
        } else if (key == EVENT_KEY_HOME) {
            to = 0;
        } else if (key == EVENT_KEY_END) {
            to = length;
        }
        if (to >= 0) {
            MoveCaret(edit, to, shift);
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
    // Keeps the text off the frame, with 3 pixels free at each side and 1 above and below.
    RES_Box inside{3, 1, static_cast<int16_t>(edit->box.w - 6), static_cast<int16_t>(edit->box.h - 2)};
    int32_t justif = TED_GetJustif(HandleOf(edit));
    int16_t align = justif == 1 ? DRAW_ALIGN_HCENTRE : (justif == 2 ? DRAW_ALIGN_RIGHT : DRAW_ALIGN_LEFT);
    DRAW_MultiLineText(HandleOf(edit), TED_GetStr(HandleOf(edit)), &inside,
                       static_cast<int16_t>(align | DRAW_ALIGN_VCENTRE));
}
