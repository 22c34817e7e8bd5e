// Native windows for the model's windows, opened when first shown.
#pragma once

#include "WindowDriver.h"

#include <map>
#include <memory>

class FltkWindow;

class FltkWindowDriver : public WindowDriver {
public:
    FltkWindowDriver();
    ~FltkWindowDriver() override;
    void Open(ResObject* window) override;
    void Close(ResObject* window) override;
    void SetVisible(ResObject* window, bool visible) override;
    void SetTitle(ResObject* window, const std::string& title) override;
    void SetFrame(ResObject* window) override;
    void Raise(ResObject* window) override;
    void SetCursor(ResObject* window, int32_t cursor) override;
    void WidgetChanged(ResObject* widget) override;

    // The native window of a model window; null when none is open.
    FltkWindow* Find(const ResObject* window) const;

private:
    std::map<const ResObject*, std::unique_ptr<FltkWindow>> windows_;
};
