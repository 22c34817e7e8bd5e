// Headless canvases.
#include "HeadlessGraphicsDriver.h"

#include "ResObject.h"

#include <algorithm>
#include <cstddef>

void HeadlessGraphicsDriver::Draw(ResObject* window, const DrawCall& call)
{
    Take(window, DrawCall(call));
}

HeadlessGraphicsDriver::Canvas& HeadlessGraphicsDriver::CanvasOf(ResObject* window)
{
    Canvas& canvas = canvases_[window];
    if (canvas.raster.Width() != window->box.w || canvas.raster.Height() != window->box.h)
        canvas.raster.Resize(window->box.w, window->box.h);
    // The list's whole room at the first call: a window drawn at all is soon drawn in full, and
    // a list grown by doubling moves every call it holds again and again.
    if (canvas.calls.capacity() == 0)
        canvas.calls.reserve(kMaxCalls);
    return canvas;
}

void HeadlessGraphicsDriver::Take(ResObject* window, DrawCall&& call)
{
    Canvas& canvas = CanvasOf(window);
    canvas.raster.Apply(call);
    if (canvas.calls.size() >= kMaxCalls)
        canvas.calls.erase(canvas.calls.begin(), canvas.calls.begin() + kMaxCalls / 2);
    canvas.calls.push_back(std::move(call));
}

void HeadlessGraphicsDriver::TakeLines(ResObject* window, const DrawCall& prototype, const DrawPoint* ends,
                                       size_t count)
{
    Canvas& canvas = CanvasOf(window);
    canvas.raster.ApplyLines(prototype, ends, count);
    // Take drops the older half of a full list before it adds a call: of the old calls and the
    // new ones in a row, the first `dropped` go.
    size_t size = canvas.calls.size(), dropped = 0;
    for (size_t i = 0; i < count; ++i) {
        if (size >= kMaxCalls) {
            size -= kMaxCalls / 2;
            dropped += kMaxCalls / 2;
        }
        ++size;
    }
    const size_t old = canvas.calls.size();
    canvas.calls.erase(canvas.calls.begin(), canvas.calls.begin() + std::ptrdiff_t(std::min(dropped, old)));
    for (size_t i = dropped > old ? dropped - old : 0; i < count; ++i) {
        canvas.calls.push_back(prototype);
        canvas.calls.back().points = {ends[2 * i], ends[2 * i + 1]};
    }
}

void HeadlessGraphicsDriver::Forget(ResObject* window)
{
    canvases_.erase(window);
}

const HeadlessGraphicsDriver::Canvas* HeadlessGraphicsDriver::Find(const ResObject* window) const
{
    auto it = canvases_.find(window);
    return it == canvases_.end() ? nullptr : &it->second;
}

void HeadlessGraphicsDriver::Clear(const ResObject* window)
{
    auto it = canvases_.find(window);
    if (it != canvases_.end())
        it->second.calls.clear();
}
