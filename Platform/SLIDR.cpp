// Sliders.
#include "SLIDR.h"

#include "PlatformFailure.h"
#include "ResObject.h"
#include "SliderClass.h"
#include "WGT.h"
#include "WidgetFamily.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Checks the handle and, while the widget has no state, sets up the range from its properties. The
// value is then pulled into the range, so a stored 150 with the default range of 0 to 100 becomes
// 100.
ResObject* Slider(RES_Obj slider, const char* call)
{
    ResObject* live = WidgetOfFamily<SliderClass>(slider, call, "a slider");
    if (!live->state) {
        ObjectState& state = STATE_Of(live);
        auto number = [&](const char* key, int32_t fallback) {
            auto it = live->props.find(key);
            return it == live->props.end() ? fallback
                                           : static_cast<int32_t>(std::strtol(it->second.c_str(), nullptr, 10));
        };
        state.minimum = number("min", 0);
        // std::clamp needs its low bound not above its high one; a "max" below "min" is raised to
        // "min".
        state.maximum = std::max(state.minimum, number("max", 100));
        live->value = std::clamp(live->value, state.minimum, state.maximum);
    }
    return live;
}

} // namespace

int32_t SLIDR_GetThumbPos(RES_Obj slider)
{
    return Slider(slider, "SLIDR_GetThumbPos")->value;
}

void SLIDR_SetThumbPos(RES_Obj slider, int32_t position)
{
    ResObject* live = Slider(slider, "SLIDR_SetThumbPos");
    live->value = std::clamp(position, live->state->minimum, live->state->maximum);
    WGT_Inval(HandleOf(live), 1);
}

// Takes the ends in either order: 100 and 0 give the range 0 to 100. Setting the thumb to its own
// value again clamps it to the new range and invalidates the slider.
void SLIDR_SetRange(RES_Obj slider, int32_t minimum, int32_t maximum)
{
    ResObject* live = Slider(slider, "SLIDR_SetRange");
    live->state->minimum = std::min(minimum, maximum);
    live->state->maximum = std::max(minimum, maximum);
    SLIDR_SetThumbPos(HandleOf(live), live->value);
}
