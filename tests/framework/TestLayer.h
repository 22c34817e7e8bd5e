#pragma once
// A small layer for the tests of graphic items, tools and trackers: it
// records the rectangles it is asked to redraw, the cursors it is given and
// the tracker that holds it, and carries an interaction handler part.

#include <vector>

#include "ACursorHandle.h"
#include "AInteractionHandler.h"
#include "ALayerView.h"
#include "RES.h"

class TestLayer : public ALayerView, public AInteractionHandler {
public:
    void InvalidateViewRect(const AScreenRect& rect) override { invalidated.push_back(rect); }
    void SetCursor(const ACursorHandle& cursor) override
    {
        cursors.push_back(cursor.GetObject());
        ++cursorCalls;
    }
    void SetLock(ATracker* tracker) override
    {
        lock = tracker;
        ++lockCalls;
    }
    ATracker* GetLock() override { return lock; }
    RES_Obj GetToolkitWidget() override { return widget ? widget : ALayerView::GetToolkitWidget(); }
    void GetBounds(AScreenRect* out) override
    {
        if (hasBounds)
            *out = bounds;
        else
            ALayerView::GetBounds(out);
    }
    void SetLayerBounds(const AScreenRect& rect)
    {
        bounds = rect;
        hasBounds = true;
    }
    void SetFoundFlag(int32_t flag) override { found = flag; }
    int32_t GetFoundFlag() override { return found; }

    std::vector<AScreenRect> invalidated;
    std::vector<RES_Obj> cursors;
    int32_t cursorCalls = 0;
    ATracker* lock = nullptr;
    int32_t lockCalls = 0;
    int32_t found = 0;
    RES_Obj widget = nullptr;
    AScreenRect bounds;
    bool hasBounds = false;
};
