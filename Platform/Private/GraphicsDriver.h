// Back-end interface: drawing on a window's canvas and measuring text.
#pragma once

#include "DrawCall.h"

#include <cstddef>
#include <cstdint>
#include <string>

class ResObject;

class GraphicsDriver {
public:
    virtual ~GraphicsDriver() = default;
    // One primitive on the window's canvas (coordinates and clip in window pixels).
    virtual void Draw(ResObject*, const DrawCall&) {}
    // The same, for a call the caller has no more use for: a back end that keeps calls may take it.
    virtual void Take(ResObject* window, DrawCall&& call) { Draw(window, call); }
    // Lines with the prototype's context, from ends[2i] to ends[2i + 1]: as each taken in turn.
    virtual void TakeLines(ResObject* window, const DrawCall& prototype, const DrawPoint* ends, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            DrawCall line = prototype;
            line.points = {ends[2 * i], ends[2 * i + 1]};
            Take(window, std::move(line));
        }
    }
    // The window's canvas is no longer needed (the window is freed).
    virtual void Forget(ResObject*) {}
    // Shows what was drawn so far.
    virtual void Flush(ResObject*) {}
    // A fixed-pitch measure: a character is 7/12 and a line 4/3 of the size.
    virtual void MeasureText(const std::string&, int32_t size, const std::string& text, int16_t* width, int16_t* height)
    {
        if (size < 1)
            size = 12;
        int64_t w = int64_t(text.size()) * (size * 7 / 12);
        *width = static_cast<int16_t>(w > 32767 ? 32767 : w);
        *height = static_cast<int16_t>(size * 4 / 3);
    }
};
