// Default handling of window notifications.
#include "WindowClass.h"

#include "EVENT.h"
#include "ResObject.h"
#include "WIN.h"

// By default a close query turns into NFY_CLOSE, which terminates the window, so it may be gone on
// return.
void WindowClass::DefaultNotify(ResObject* window, int32_t code) const
{
    if (code == NFY_CLOSE_QUERY)
        RES_Notify(HandleOf(window), NFY_CLOSE);
    else if (code == NFY_CLOSE)
        WIN_SelfTerminate(HandleOf(window));
}
