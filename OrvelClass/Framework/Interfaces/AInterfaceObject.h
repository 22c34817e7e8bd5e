#pragma once
// A node of the visual tree: widgets, panels, windows, dialogs, the scroller
// and the layers. A node knows its owner (the document or application behind
// it), its parent and its children in order, and owns the children. Points go
// down the tree in logical coordinates; invalidation climbs up in toolkit
// coordinates to the node that owns a drawing area.

#include <cstdint>

#include "ACommandHandler.h"
#include "AScreenPoint.h"
#include "AScreenPoint16.h"
#include "AScreenRect.h"
#include "AScreenRect16.h"
#include "RES.h"
#include "RGN.h"
#include "YBlock.h"

class ASOverView;
class AWindow;

class AInterfaceObject : public ACommandHandler {
public:
    AInterfaceObject() = default;
    // A copy is an empty node; assignment copies nothing.
    AInterfaceObject(const AInterfaceObject&) : ACommandHandler() {}
    AInterfaceObject& operator=(const AInterfaceObject&) { return *this; }
    // Deletes every child still in the array.
    ~AInterfaceObject() override;

    // Offers the number to every child, then handles it as a command handler.
    void DoCommand(int16_t number) override;
    void OfferCommand(int16_t number) override;
    void UpdateMenus() override;
    void OfferMenuUpdate() override;

    // Places the node: stores the logical origin, joins the parent (none for
    // a root) and stores the owner.
    virtual void Attach(ACommandHandler* owner, AInterfaceObject* parent, AScreenPoint logicalOrigin);
    virtual void SetOwner(ACommandHandler* owner);
    virtual void SetParent(AInterfaceObject* parent);
    virtual void AddChild(AInterfaceObject* child);
    virtual void RemoveChild(AInterfaceObject* child);
    // Moves the child to the index (negative counts from the end, -1
    // appends); answers its old index, or -1 and no change for a stranger.
    virtual int32_t MoveChild(AInterfaceObject* child, int32_t index);
    virtual void ChildRemoved(AInterfaceObject* child);
    virtual int32_t GetChildCount();
    virtual AInterfaceObject* GetChild(int32_t index);
    virtual AInterfaceObject* GetParent();

    virtual void DrawSelf(const AScreenRect& clip);
    // Clips to the node's rectangle, draws the children from the last to the
    // first and then the node itself; nothing when the clip is empty.
    virtual void Draw();
    virtual void DrawOverlay();
    // The children from the last to the first, then the node's own overlay.
    virtual void Refresh();
    virtual void GetClipBounds(AScreenRect* out);
    virtual void GetToolkitClipBounds(AScreenRect16* out);
    virtual void GetClipRegion(RGN_Obj region);
    virtual void InvalidateRect(const AScreenRect16& rect);
    // The toolkit widget the node draws into: the parent's, none at a root.
    virtual RES_Obj GetToolkitWidget();

    virtual void ToolkitToLogical(AScreenPoint16 point, AScreenPoint* out);
    virtual void ToolkitToLogicalRect(const AScreenRect16& rect, AScreenRect* out);
    virtual void LogicalToToolkit(const AScreenPoint& point, AScreenPoint16* out);
    virtual void LogicalToToolkitRect(const AScreenRect& rect, AScreenRect16* out);
    virtual void GetBounds(AScreenRect* out);
    // The scroller above the node; with directOnly, only a parent that is one.
    virtual AInterfaceObject* GetScroller(int32_t directOnly);
    // The overview linked to the scroller above the node, or null.
    virtual ASOverView* GetScrollerOverview();
    // Absolute coordinates are relative to the toolkit container two levels
    // above the drawing widget.
    virtual void LogicalToAbsolute(AScreenPoint* point);
    virtual void AbsoluteToLogical(AScreenPoint* point);
    virtual void TrackPointMoved(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous,
                                 AScreenPoint* current, int32_t changed);
    virtual void GetChildExtent(AScreenPoint* size);
    virtual ACommandHandler* GetOwner();
    virtual bool IsEditable();
    virtual int32_t DefaultQuery(intptr_t a, intptr_t b, intptr_t c, intptr_t d);
    virtual AWindow* GetWindow();
    virtual AWindow* GetTopWindow();
    virtual void UpdateGeometry();
    virtual void GetOrigin(AScreenPoint* out);
    virtual void GetChildOrigin(AScreenPoint* out);
    virtual void GetExtent(AScreenPoint* size);
    // The node's origin in the root's coordinates.
    virtual void LocalToRoot(AScreenPoint* out);
    virtual int32_t MouseDown(const AScreenPoint& point);
    virtual int32_t MouseDoubleClick(const AScreenPoint& point);
    virtual int32_t NotifyChildren(int32_t word);
    virtual int32_t MouseMoved(const AScreenPoint& point);
    virtual int32_t MouseExited();
    virtual int32_t HandleKey(int32_t keyCode, char character);
    virtual void PropagateInvalidate(const AScreenRect16& rect);

    const AScreenPoint& GetNodeOrigin() const { return origin; }
    const AScreenPoint& GetNodeExtent() const { return extent; }
    const AScreenPoint& GetLogicalOrigin() const { return logicalOrigin; }

protected:
    void SetNodeOrigin(const AScreenPoint& point) { origin = point; }
    void SetNodeExtent(const AScreenPoint& size) { extent = size; }
    void SetLogicalOrigin(const AScreenPoint& point) { logicalOrigin = point; }

private:
    AScreenPoint origin;
    AScreenPoint extent; // width in x, height in y
    AScreenPoint logicalOrigin;
    ACommandHandler* owner = nullptr;
    AInterfaceObject* parent = nullptr;
    YBlock<AInterfaceObject*> children;
};
