// The contour of an information layer as the user sees and edits it: a
// selectable, movable graphic item with a name, stored under "gctr". Its
// values live in the family's contour table, not in the contour.
#pragma once

#include <cstdint>
#include <vector>

#include "AContour.h"
#include "AGraphicItem.h"
#include "AInteractionHandler.h"
#include "AStreamable.h"
#include "GeneralValue.h"
#include "RES.h"
#include "String.h"

class AContourLayer;
class AEvalContext;
class AGraphicContourFamily;
class ALayer;

class AGraphicContour : public AContour, public AGraphicItem, public AInteractionHandler, public AStreamable {
public:
    static constexpr int32_t kDeletedAspect = 2000;
    // A vertex this close to the pointer, in pixels, is a part.
    static constexpr double kVertexPickPixels = 3;
    // FindPart modes of the interaction protocol.
    enum : int32_t { kClickMode = 0, kDragMode = 2, kCursorMode = 6 };

    AGraphicContour();
    explicit AGraphicContour(const APointList& points);
    explicit AGraphicContour(const APoint& point);
    // Tells the dependents (the contour table) first, so that its values go.
    ~AGraphicContour() override;

    // The layer's first contour parameter (kind 16, index 0) for this contour;
    // a valid 0 when the layer has none.
    virtual GeneralValue EvaluateFirstParameter(ALayer* layer);
    // The context's key for this contour: override first, else the key's
    // expression. A valid 0 while a caught failure is being cleaned up.
    virtual GeneralValue EvaluateParameter(AEvalContext& context);
    virtual bool IsHighlighted();
    virtual void SetMark();
    virtual void ClearMark();
    virtual bool IsMarked();
    virtual void SetName(const String& name);
    virtual String GetName() const;

    virtual AScreenPoint VertexToScreen(ALayerView* view, int32_t i);
    virtual void GetScreenPoints(ALayerView* view, std::vector<AScreenPoint>& out);
    // Adds the world offset to every vertex.
    virtual void MoveBy(ALayerView* view, const AScreenPoint& screenOffset, const APoint& worldOffset, int32_t flag);
    virtual RES_Obj GetPen();
    virtual RES_Obj GetFillPattern();
    // The label and icon rectangles, and with the colour flag, while colours
    // show, the whole contour.
    virtual void InvalidateDecorations(ALayerView* view, bool withColor);
    virtual String GetLabel(ALayerView* view);
    virtual AScreenRect LabelRect(ALayerView* view);
    virtual bool ShowsLabel(ALayerView* view);
    virtual bool HasIcon(ALayerView* view);
    virtual AScreenRect IconRect(ALayerView* view);
    // Plain: the unselected look, without selection colours and markers.
    virtual void DrawContour(ALayerView* view, bool plain);

    void GetBounds(ALayerView* view, AScreenRect* out) override;
    void GetHitBounds(ALayerView* view, AScreenRect* out) override;
    // Plain when the layer is not the active one.
    void Draw(ALayerView* view, intptr_t context) override;
    void DrawFeedback(ALayerView* view, const AScreenPoint& displacement) override;
    void DrawOverview(ALayerView* view) override;
    bool IsInsideRect(ALayerView* view, const AScreenRect& rect) override;

    // A vertex within 3 pixels in the drag and the cursor modes.
    int32_t FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode, AInteractionHandler** handler,
                     AGraphicItem** part, int32_t* kind) override;
    bool IsPartSelected(AGraphicItem* part, int32_t kind) override;
    ACursorHandle GetCursor(ALayerView* view, AGraphicItem* part, int32_t kind) override;
    // The token is a vertex mover of the vertex given as the part kind.
    AObject* BeginDrag(ALayerView* view, AGraphicItem* part, int32_t kind, const AScreenPoint& point) override;
    void GetDragBounds(AScreenRect* out, ALayerView* view, AObject* token) override;
    void DrawDragFeedback(ALayerView* view, AObject* token, const AScreenPoint& displacement, int32_t draw) override;
    bool CanMoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement) override;
    void MoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement, const APoint& world,
                int32_t undo) override;
    void EndDrag(ALayerView* view, AObject* token, int32_t undo) override;

    void Write(AStreamBase& stream) override;
    // A vertex count below 1 or a coordinate that is not finite fails the read.
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

    // The family that holds the contour, set while it is a member.
    AGraphicContourFamily* GetFamily() const { return family_; }
    void SetFamily(AGraphicContourFamily* family) { family_ = family; }

protected:
    // The value colour of step 2 of the drawing: none without a colour
    // expression or a colour for the value.
    RES_Obj ValueColor(AContourLayer* layer);
    void DrawSquare(ALayerView* view, const AScreenPoint& centre);
    void DrawLabel(ALayerView* view);
    void DrawIcon(AContourLayer* layer);

private:
    String name_;
    AGraphicContourFamily* family_ = nullptr;
};
