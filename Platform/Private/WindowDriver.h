// Back-end interface: the native windows that mirror the model's windows.
// The model calls it; a back end never calls the model from inside it.
#pragma once

#include <cstdint>
#include <string>

class ResObject;

class WindowDriver {
public:
    virtual ~WindowDriver() = default;
    virtual void Open(ResObject*) {}  // the window is shown the first time
    virtual void Close(ResObject*) {} // the window is terminated
    virtual void SetVisible(ResObject*, bool) {}
    virtual void SetTitle(ResObject*, const std::string&) {}
    virtual void SetFrame(ResObject*) {} // box or state changed
    virtual void Raise(ResObject*) {}
    virtual void SetCursor(ResObject*, int32_t) {} // 0 normal, 1 wait
    virtual void WidgetChanged(ResObject*) {}      // a widget's state to mirror
};
