// Headless drawing: every window's drawing is kept twice, as the list of calls
// and in a raster of the window's size.
#pragma once

#include "GraphicsDriver.h"
#include "Raster.h"

#include <map>
#include <vector>

class HeadlessGraphicsDriver : public GraphicsDriver {
public:
    // The call list keeps the latest calls of a window up to this many.
    static constexpr size_t kMaxCalls = 100000;

    void Draw(ResObject* window, const DrawCall& call) override;
    void Take(ResObject* window, DrawCall&& call) override;
    void Forget(ResObject* window) override;

    struct Canvas {
        Raster raster;
        std::vector<DrawCall> calls;
    };
    // The window's canvas; null when nothing was drawn in it.
    const Canvas* Find(const ResObject* window) const;
    void Clear(const ResObject* window);

private:
    std::map<const ResObject*, Canvas> canvases_;
};
