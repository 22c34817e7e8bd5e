// The clipboard text, through the back end.
#include "EVENT.h"

#include "Backend.h"
#include "GraphicsDriver.h"
#include "ResObject.h"
#include "SystemDriver.h"

bool EVENT_SetClipboardStr(RES_Obj, const std::string& text)
{
    return Backend::System().SetClipboard(text);
}

bool EVENT_GetClipboardStr(RES_Obj, std::string* text)
{
    // Reading into a local leaves the caller's string untouched when the back end fails.
    std::string read;
    if (!Backend::System().GetClipboard(&read))
        return false;
    if (text)
        *text = std::move(read);
    return true;
}

void EVENT_Wait(RES_Obj widget, int32_t ticks)
{
    ResObject* live = ResObject::Find(widget);
    if (ResObject* window = live ? live->Window() : nullptr)
        Backend::Graphics().Flush(window);
    // Ticks are sixtieths of a second: 30 ticks pause for 30 * 1000 / 60 = 500 milliseconds.
    if (ticks > 0)
        Backend::System().Pause(ticks * 1000 / 60);
}
