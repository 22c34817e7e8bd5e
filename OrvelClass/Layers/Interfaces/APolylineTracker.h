#pragma once
// Builds a polyline vertex by vertex, one click per vertex. A click within 3
// pixels of the last vertex ends it, one within 3 pixels of the first closes
// it there; mouse button 3, Delete, Backspace and "d" take the last vertex
// back, and taking back the only vertex cancels. Tracks across presses in the
// one-phase mode of the tracking loop and holds its view's lock meanwhile.
// Subclasses build their shape from the points in Do, nothing when cancelled.

#include "APointList.h"
#include "ARubberLineTracker.h"
#include "YBlock.h"

class APolylineTracker : public ARubberLineTracker {
public:
    APolylineTracker(ALayer* view, const AScreenPoint& start, bool closing, bool checking, bool undoable,
                     bool changesTarget);

    // Default yes.
    virtual bool AcceptVertex(const APoint& world);
    // Answers whether the vertex was taken; a taken vertex is drawn at once.
    virtual bool AddVertex(const AScreenPoint& point);
    virtual bool ShowsVertexMarkers();

    bool IsTrackingDone() override;
    // Against the state this tracker saw last: the loop's own flag misses a
    // release that follows a press made before tracking began.
    bool ButtonStateChanged() override;
    // Snaps about the last vertex.
    void ConstrainPoint(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous, AScreenPoint* current,
                        int32_t changed) override;
    void DrawFeedback(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous,
                      const AScreenPoint& current, int32_t changed, int32_t draw) override;
    ACommand* TrackMouse(int32_t phase, AScreenPoint* anchor, AScreenPoint* previous, AScreenPoint* current,
                         int32_t changed) override;
    void DrawTrace(AInterfaceObject* view) override;
    void RedrawFeedback(ALayerView* layer, const AScreenRect& rect) override;
    APenHandle GetFeedbackPen() override;
    // The pen of the closing line back to the first vertex; the feedback pen
    // unless a subclass has one of its own.
    virtual APenHandle GetClosingLinePen();

    const APointList& GetPoints() const { return points; }
    const YBlock<AScreenPoint>& GetScreenPoints() const { return screenPoints; }
    const AScreenPoint& GetLastVertex() const { return lastVertex; }
    bool IsClosing() const { return closing; }
    bool IsFinished() const { return finished; }
    bool IsCancelled() const { return cancelled; }

protected:
    // Draws what the vertex at the index added to the trace on screen: its
    // segment and the markers that segment may have crossed, so that the
    // picture is that of the whole trace.
    virtual void DrawAddedVertex(int32_t index);

private:
    void Click(const AScreenPoint& point);
    void EndLine();
    void HandleRemovalKey();
    void RemoveLastVertex();
    void DrawMarker(int32_t index);
    // Draws again the segments and markers of the trace that meet the areas.
    void DrawTraceMeeting(const AScreenRect* areas, int32_t count);
    static AScreenRect MarkerRect(const AScreenPoint& vertex);

    APointList points;
    YBlock<AScreenPoint> screenPoints;
    AScreenPoint lastVertex;
    bool closing = false;
    bool checking = false;
    bool finished = false;
    bool cancelled = false;
    bool buttonWasUp = true;
    bool noPressYet = true;
    AScreenPoint drawnLastVertex;
    int32_t drawnCount = 0;
};
