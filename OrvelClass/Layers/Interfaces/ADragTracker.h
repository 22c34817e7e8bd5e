#pragma once
// Moves the selected parts of a layer by the pointer's displacement through
// the drag protocol of the interaction handler found under the press point:
// the dragged bounds stay inside the view, the handler draws the feedback,
// and the move is an undoable command ("Drag") unless the drag was set up by
// the detach command. The drag token belongs to the tracker.

#include "APoint.h"
#include "ATracker.h"

class AGraphicItem;
class AInteractionHandler;
class ALayer;

class ADragTracker : public ATracker {
public:
    ADragTracker() = default;
    ~ADragTracker() override;
    ADragTracker(const ADragTracker&) = delete;
    ADragTracker& operator=(const ADragTracker&) = delete;

    // Undoable and changing its target unless from the detach command;
    // holds the view's lock.
    virtual void InitDrag(int16_t number, ACommandHandler* handler, ALayer* view, const AScreenPoint& press,
                          AInteractionHandler* interaction, AGraphicItem* part, int32_t partCode, bool fromDetach);

    void ConstrainPoint(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous, AScreenPoint* current,
                        int32_t changed) override;
    void DrawFeedback(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous,
                      const AScreenPoint& current, int32_t changed, int32_t draw) override;
    ACommand* TrackMouse(int32_t phase, AScreenPoint* anchor, AScreenPoint* previous, AScreenPoint* current,
                         int32_t changed) override;
    int32_t AllowsCursorUpdate() override;
    // Moves when the handler agrees; the drag ends in any case.
    void Do() override;
    // Takes back only what Do moved.
    void Undo() override;
    void Redo() override;
    String GetName() override;

    const AScreenPoint& GetDisplacement() const { return displacement; }
    bool HasMovedParts() const { return movedParts; }

private:
    // Keeps one coordinate of the current point so that the dragged bounds
    // stay inside the view's.
    static int32_t KeepInside(int32_t current, int32_t anchor, int32_t dragLow, int32_t dragSize, int32_t viewLow,
                              int32_t viewSize);

    ALayer* layer = nullptr;
    AInteractionHandler* interaction = nullptr;
    AGraphicItem* part = nullptr;
    int32_t partCode = 0;
    AObject* token = nullptr;
    AScreenPoint displacement;
    APoint worldDisplacement;
    AScreenRect dragBounds;
    bool boundsKnown = false;
    bool movedParts = false;
};
