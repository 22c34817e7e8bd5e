// Text fields: printable characters are appended, Backspace removes the last
// one; both count as handled keys.
#include "FieldClass.h"

#include "EVENT.h"
#include "ResObject.h"
#include "WGT.h"

bool FieldClass::MouseDown(ResObject* field, const ToolkitEvent&) const
{
    WGT_GainFocus(HandleOf(field));
    // The press itself, as widgets that watch for a modified press expect.
    RES_Notify(HandleOf(field), NFY_PRESS);
    return false;
}

void FieldClass::DefaultNotify(ResObject* field, int32_t code) const
{
    if (code != NFY_KEY)
        return;
    int32_t key = EVENT_GetKeyCode();
    unsigned char c = static_cast<unsigned char>(EVENT_GetKbAsciiChar());
    if (key == EVENT_KEY_BACKSPACE) {
        if (!field->text.empty())
            field->text.pop_back();
        WGT_KeyHandled(HandleOf(field));
    } else if (key == EVENT_KEY_CHAR && c >= 0x20 && c != 0x7f &&
               !(EVENT_GetKbMods() & (EVENT_MOD_CTRL | EVENT_MOD_META))) {
        field->text += EVENT_GetKbStr();
        WGT_KeyHandled(HandleOf(field));
    }
}
