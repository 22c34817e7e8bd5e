#pragma once
// The interface through which tools and mouse trackers work on what a layer
// shows: find the part under the pointer, select and deselect parts, choose
// the cursor, take the selection out for Cut and put it back for Undo, and
// drag parts. A layer's handler usually holds no parts itself: it delegates
// to the content behind its owner link (or an overridden GetTopOwner), so a
// tool always talks to the layer and the layer's content answers.
//
// A part is a graphic item with a part kind whose meaning belongs to the
// handler that found it. Containers of taken or remembered parts and drag
// tokens are objects the holder makes and interprets.

#include <cstdint>

#include "ACursorHandle.h"
#include "APoint.h"
#include "ARect.h"
#include "AScreenPoint.h"
#include "AScreenRect.h"
#include "YBlock.h"

class AGraphicItem;
class ALayerView;
class AObject;
class APointList;

class AInteractionHandler {
public:
    AInteractionHandler() = default;
    AInteractionHandler(const AInteractionHandler&) = default;
    AInteractionHandler& operator=(const AInteractionHandler&) = default;
    virtual ~AInteractionHandler() = default;

    // Answers non-zero when a part was found. The default asks the top owner;
    // a handler that is its own top finds nothing unless it overrides this.
    virtual int32_t FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode, AInteractionHandler** handler,
                             AGraphicItem** part, int32_t* kind);
    virtual void DeselectAllParts(ALayerView* view, int32_t kind);
    virtual void SelectAllParts(ALayerView* view);
    virtual bool IsPartSelected(AGraphicItem* part, int32_t kind);
    virtual void SelectPart(ALayerView* view, AGraphicItem* part, int32_t kind);
    virtual void DeselectPart(ALayerView* view, AGraphicItem* part, int32_t kind);
    virtual void SelectPartsInRect(ALayerView* view, const AScreenRect& rect, int32_t kind);
    virtual void TogglePartsInRect(ALayerView* view, const AScreenRect& rect, int32_t kind);
    // The lasso: its closed path on screen and in world units, the bounding
    // rectangle of each, whether to toggle, and the part kind.
    virtual void SelectPartsInPolygon(ALayerView* view, const YBlock<AScreenPoint>& path, const APointList& polygon,
                                      const AScreenRect& rect, const ARect& worldRect, int32_t toggle, int32_t kind);
    virtual ACursorHandle GetCursor(ALayerView* view, AGraphicItem* part, int32_t kind);
    virtual AInteractionHandler* GetTopOwner();
    virtual int32_t GetItemCount();
    virtual AGraphicItem* GetItemAt(int32_t index);
    virtual int32_t GetPartCount();
    virtual int32_t GetSelectedCount();
    // A container of the selected parts, made before an import or a paste or
    // to remember a selection.
    virtual AObject* CreateTransferContainer(ALayerView* view);
    virtual void RemoveTransferred(ALayerView* view, AObject* container);
    virtual AObject* CutSelection(ALayerView* view, AObject* container);
    // Takes the selected parts out into an owning container (made from the
    // selection when none is given) and answers it.
    virtual AObject* TakeSelection(ALayerView* view, AObject* container);
    // Puts the parts back; a holder that gives the container itself back
    // clears the caller's reference.
    virtual void RestoreTaken(ALayerView* view, AObject*& container);
    virtual int32_t GetKind();
    virtual void TransferDone(ALayerView* view, AObject* container, int32_t undone);
    // The drag protocol: a token from BeginDrag, its bounds, feedback drawn
    // and erased per step, the move and its undo, and the end.
    virtual AObject* BeginDrag(ALayerView* view, AGraphicItem* part, int32_t kind, const AScreenPoint& point);
    virtual void GetDragBounds(AScreenRect* out, ALayerView* view, AObject* token);
    virtual void DrawDragFeedback(ALayerView* view, AObject* token, const AScreenPoint& displacement, int32_t draw);
    virtual bool CanMoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement);
    virtual void MoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement, const APoint& world,
                        int32_t undo);
    virtual void EndDrag(ALayerView* view, AObject* token, int32_t undo);
    virtual int32_t OfferMeshTo(ALayerView* view, AObject* token);
    virtual void ClickSelectedPart(ALayerView* view, AGraphicItem* part, int32_t kind, const AScreenPoint& point);
    virtual void ShowPartInfo(ALayerView* view, AGraphicItem* part, int32_t kind, const AScreenPoint& point);

    // Set by the class that embeds the handler.
    void SetOwner(AInteractionHandler* next) { owner = next; }
    AInteractionHandler* GetOwner() const { return owner; }
    void SetKind(int32_t value) { kind = value; }

    // Loads the default cursor ("crDefaultCursor" of "TessorandMod").
    static void LoadDefaultCursor();

private:
    AInteractionHandler* owner = nullptr;
    int32_t kind = 0;
};
