#pragma once

#include <cstdint>
#include <ostream>

#include "AGraphicItem.h"
#include "AInteractionHandler.h"
#include "AObject.h"
#include "APoint.h"
#include "ARect.h"
#include "AScreenPoint.h"
#include "AScreenRect.h"
#include "AStreamable.h"
#include "String.h"

class ALayer;
class APictContainer;
class APictExtData;
class APointList;

// The base of everything on a picture layer: selectable, movable, drawn with
// its handles while its layer is active, hit in its screen rectangle,
// optionally named. Every object gets a creation serial, which orders the
// children of a container: an object read from a file gets its serial in
// reading order, and one taken out and put back returns to its place.
class APictObject : public AObject, public AGraphicItem, public AInteractionHandler, public AStreamable {
public:
    // Handles are squares of this side centred on their point.
    static constexpr int32_t kHandleSize = 4;
    // What the redraw rectangle adds to the hit bounds on every side.
    static constexpr int32_t kBoundsMargin = 5;

    APictObject();
    APictObject(const APictObject&) = delete;
    APictObject& operator=(const APictObject&) = delete;
    ~APictObject() override;

    // The tolerance is a world length.
    virtual bool HitTest(ALayer* view, const AScreenPoint& screen, const APoint& world, double tolerance);
    virtual bool HitTestPoint(ALayer* view, const AScreenPoint& screen, const APoint& world, double tolerance);
    virtual void DrawShape(ALayer* view, bool inactive);
    virtual void DrawSelectionHandles(ALayer* view, bool inactive);
    virtual bool IsContainer();
    // Picture objects move by the world offset; the screen offset is what the
    // drag went in pixels.
    using AInteractionHandler::MoveBy;
    virtual void MoveBy(const AScreenPoint& screenOffset, const APoint& worldOffset);
    virtual bool CanExport(bool exactForm, bool selectedOnly);
    virtual void ExportText(std::ostream& out, ALayer* layer, bool exactForm, bool selectedOnly);
    // The world rectangle the object covers, for the container's index; false
    // when its extent depends on the zoom or is empty.
    virtual bool GetWorldBounds(ARect* out);

    // AGraphicItem.
    void GetBounds(ALayerView* view, AScreenRect* out) override;
    void GetHitBounds(ALayerView* view, AScreenRect* out) override;
    // The context is the toolkit widget; the handles are drawn only while the
    // layer is active.
    void Draw(ALayerView* view, intptr_t context) override;
    void DrawFeedback(ALayerView* view, const AScreenPoint& displacement) override;
    bool IsInPolygon(ALayerView* view, const APointList& polygon) override;

    // The lasso is a world point list; inside when it is closed, does not
    // cross the hit bounds and holds them.
    bool IsInsidePolygon(ALayer* view, const APointList& lasso);
    void SetName(const String& name);
    const APictExtData* GetExtData() const { return fExtData; }
    uint64_t GetSerial() const { return fSerial; }
    // Set by the container that holds the object.
    void SetContainer(APictContainer* container) { fContainer = container; }
    APictContainer* GetContainer() const { return fContainer; }

    // The flag word and the name reference.
    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;

    // The view as the picture layer it is; null for another view.
    static ALayer* AsLayer(ALayerView* view);

protected:
    // To be called after the world extent changed: the container renews its index.
    void BoundsChanged();
    // One item of the plain text form: the count, a blank and the name, one
    // line per point, an empty line.
    void WritePointItem(std::ostream& out, ALayer* layer, const APointList& points);
    // The document's copy arc angle in radians; 18 degrees without a document.
    static double CopyArcAngle(ALayer* layer);
    // The base's drawing of handles and feedback, for the kinds that keep them.
    void DrawCornerHandles(ALayer* view);

private:
    void RestoreDrawState(ALayer* view);

    uint64_t fSerial;
    APictExtData* fExtData = nullptr;
    APictContainer* fContainer = nullptr;
};
