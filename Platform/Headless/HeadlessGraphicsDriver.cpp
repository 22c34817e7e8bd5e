// Headless canvases.
#include "HeadlessGraphicsDriver.h"

#include "ResObject.h"

void HeadlessGraphicsDriver::Draw(ResObject* window, const DrawCall& call)
{
    Take(window, DrawCall(call));
}

void HeadlessGraphicsDriver::Take(ResObject* window, DrawCall&& call)
{
    Canvas& canvas = canvases_[window];
    if (canvas.raster.Width() != window->box.w || canvas.raster.Height() != window->box.h)
        canvas.raster.Resize(window->box.w, window->box.h);
    canvas.raster.Apply(call);
    // The list's whole room at the first call: a window drawn at all is soon drawn in full, and
    // a list grown by doubling moves every call it holds again and again.
    if (canvas.calls.capacity() == 0)
        canvas.calls.reserve(kMaxCalls);
    if (canvas.calls.size() >= kMaxCalls)
        canvas.calls.erase(canvas.calls.begin(), canvas.calls.begin() + kMaxCalls / 2);
    canvas.calls.push_back(std::move(call));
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
