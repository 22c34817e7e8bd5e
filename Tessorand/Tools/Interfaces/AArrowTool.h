#pragma once
// The default tool of every layer kind: a click selects (Shift toggles), a
// double click shows the object's information, a drag moves the selection
// or, on nothing or with Shift, stretches a selection rectangle.

#include "ATool.h"

class ADragTracker;
class AGraphicItem;
class AInteractionHandler;
class ALayer;

class AArrowTool : public ATool {
public:
    // The layer's interaction part asked for what lies under the pointer.
    enum FindMode : int32_t {
        kClickMode = 0,
        kDragMode = 2,
        kShiftDragMode = 3,
        kDoubleClickMode = 5,
        kCursorMode = 6
    };

    AArrowTool(AToolManager* manager, AToolRecord* record);

    void OnAdjustCursor(const AScreenPoint& point) override;
    // Always handled.
    int32_t OnClick(const AScreenPoint& point) override;
    int32_t OnDrag(const AScreenPoint& point) override;
    int32_t OnDoubleClick(const AScreenPoint& point) override;

    static ATool* Create(AToolManager* manager, AToolRecord* record);

protected:
    // The part under the point: its handler (the layer when none answers),
    // the part or null, and the part code.
    struct Hit {
        AInteractionHandler* handler = nullptr;
        AGraphicItem* part = nullptr;
        int32_t code = 0;
    };
    Hit FindAt(ALayer* layer, const AScreenPoint& point, int32_t mode);
    ALayer* AttachedLayer();

private:
    void ClickWithShift(ALayer* layer, const Hit& hit);
    void ClickAlone(ALayer* layer, const Hit& hit, const AScreenPoint& point);
    void PostDrag(ALayer* layer, const AScreenPoint& point, ADragTracker** drag);
};
