// The window instances in front-to-back order, the active window and the
// running modal loops.
#pragma once

#include "RES.h"

#include <cstdint>
#include <vector>

class ResObject;

struct ModalFrame {
    RES_Obj window = nullptr;
    bool done = false;
    int32_t value = 0;
};

class WindowList {
public:
    static WindowList& Get();

    void Add(ResObject* window); // a loaded window, at the back
    void Remove(ResObject* window);
    void Raise(ResObject* window); // to the front
    const std::vector<ResObject*>& Windows() const { return order_; }

    ResObject* Active() const { return active_; }
    // Recomputes the active window and sends 118 and 117 when it changed.
    void UpdateActive();
    // The window is going away: it is active no more and hears nothing.
    void Forget(ResObject* window);

    std::vector<ModalFrame*>& Modal() { return modal_; }
    // True when a modal loop runs for a window other than this one or its
    // child windows, so that its input is refused.
    bool IsBlocked(ResObject* window) const;

private:
    std::vector<ResObject*> order_;
    ResObject* active_ = nullptr;
    std::vector<ModalFrame*> modal_;
};
