#pragma once
// The layer operations that graphic items, tools, trackers and the selection
// commands call on the layer they work in. The layer class derives from it;
// every drawn object takes its view as one of these, so that any layer can
// show it.

#include <cstdint>

#include "AInterfaceObject.h"
#include "AScreenRect.h"

class ACursorHandle;
class ATracker;

class ALayerView : public AInterfaceObject {
public:
    ALayerView() = default;
    ~ALayerView() override = default;

    // Asks for a redraw of a rectangle in the layer's logical coordinates.
    virtual void InvalidateViewRect(const AScreenRect& rect) = 0;
    virtual void SetCursor(const ACursorHandle& cursor) = 0;
    // The tracker that holds the layer; null clears it.
    virtual void SetLock(ATracker* tracker) = 0;
    virtual ATracker* GetLock() = 0;
    // Set after a search found objects.
    virtual void SetFoundFlag(int32_t flag) = 0;
    virtual int32_t GetFoundFlag() = 0;
};
