// The toolkit's handling of sliders.
#include "SliderClass.h"

#include "DRAW.h"
#include "EVENT.h"
#include "ResObject.h"
#include "SLIDR.h"
#include "ToolkitEvent.h"
#include "WGT.h"
#include "WidgetInput.h"

#include <algorithm>

// Maps a press to a value, stores it as the thumb position, and draws the track and thumb from the
// same range. The marks are cleared and the new position is stored before NFY_PRESS goes out, so a
// handler starts with clear marks and reads the new position.
bool SliderClass::MouseDown(ResObject* slider, const ToolkitEvent& event) const
{
    WGT_ClearMarks();
    int32_t dx, dy;
    WGT_OffsetInWindow(slider, &dx, &dy);
    SLIDR_GetThumbPos(HandleOf(slider)); // makes the range
    const ObjectState& s = *slider->state;
    // One less than the width, so the last pixel gives the maximum; at least 1, as it divides
    // below.
    int32_t span = std::max(1, slider->box.w - 1);
    // Half the span is added to round to nearest: range 0 to 100, width 51, press 10 pixels in
    // gives (1000 + 25) / 50 = 20.
    int64_t position = s.minimum + (int64_t(event.x - dx) * (int64_t(s.maximum) - s.minimum) + span / 2) / span;
    SLIDR_SetThumbPos(HandleOf(slider), static_cast<int32_t>(std::clamp<int64_t>(position, s.minimum, s.maximum)));
    RES_Notify(HandleOf(slider), NFY_PRESS);
    return false;
}

void SliderClass::DefaultNotify(ResObject* slider, int32_t code) const
{
    if (code != NFY_DRAW)
        return;
    const ObjectState& s = *slider->state;
    RES_Box track{0, static_cast<int16_t>(slider->box.h / 2), slider->box.w, 1};
    DRAW_Rect(HandleOf(slider), &track);
    // Equal ends would divide by zero.
    int64_t range = std::max<int64_t>(1, int64_t(s.maximum) - s.minimum);
    int16_t x =
        static_cast<int16_t>((int64_t(SLIDR_GetThumbPos(HandleOf(slider))) - s.minimum) * (slider->box.w - 1) / range);
    DRAW_Line(HandleOf(slider), x, 0, x, static_cast<int16_t>(slider->box.h - 1));
}
