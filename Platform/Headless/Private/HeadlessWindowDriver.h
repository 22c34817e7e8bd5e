// Headless windows: nothing is shown; what the model asks is counted.
#pragma once

#include "WindowDriver.h"

#include <map>

class HeadlessWindowDriver : public WindowDriver {
public:
    void Open(ResObject* window) override;
    void Close(ResObject* window) override;
    void SetCursor(ResObject* window, int32_t cursor) override;

    int32_t OpenCount() const { return opened_; }
    int32_t CloseCount() const { return closed_; }
    // The cursor the window shows now (0 normal, 1 wait).
    int32_t Cursor(ResObject* window) const;

private:
    int32_t opened_ = 0;
    int32_t closed_ = 0;
    std::map<const ResObject*, int32_t> cursors_;
};
