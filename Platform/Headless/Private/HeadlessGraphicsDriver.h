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
    // The pixels of every line; of the calls, those the list keeps, as Take would keep them.
    void TakeLines(ResObject* window, const DrawCall& prototype, const DrawPoint* ends, size_t count) override;
    void Forget(ResObject* window) override;

    struct Canvas {
        Raster raster;
        std::vector<DrawCall> calls;
    };
    // The window's canvas; null when nothing was drawn in it.
    const Canvas* Find(const ResObject* window) const;
    void Clear(const ResObject* window);

private:
    Canvas& CanvasOf(ResObject* window);

    std::map<const ResObject*, Canvas> canvases_;
};
