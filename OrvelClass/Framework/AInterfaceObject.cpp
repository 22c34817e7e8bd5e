/*
 * Forms the tree of interface nodes that draw, take input and pass commands inside a toolkit
 * widget. Questions a node cannot answer, such as the widget, window or scroller, climb through
 * the parents, while drawing, events, commands and geometry go down through the children. Three
 * coordinate systems meet here: logical, toolkit (16-bit, relative to the widget) and absolute.
 * UpdateGeometry stores each node's origin and extent, and the conversions and Draw rely on those
 * stored values.
 */
#include "AInterfaceObject.h"

#include "AScroller.h"
#include "DRAW.h"

namespace {

// One region serves every node's clip query, for the whole run.
RGN_Obj SharedClipRegion()
{
    static RGN_Obj region = RGN_New();
    return region;
}

} // namespace

// A node owns its children. This destructor does not take the node out of its parent's list, so a
// child deleted on its own has to go through RemoveChild first.
AInterfaceObject::~AInterfaceObject()
{
    children.DeleteAll();
}

// Children get the command before the node itself does.
void AInterfaceObject::DoCommand(int16_t number)
{
    for (int32_t i = 0; i < children.Count(); ++i)
        children.Item(i)->OfferCommand(number);
    ACommandHandler::DoCommand(number);
}

void AInterfaceObject::OfferCommand(int16_t number)
{
    // The children are reached from DoCommand, so a node that is not editable keeps the command
    // from its whole subtree too.
    if (IsEditable())
        ACommandHandler::OfferCommand(number);
}

void AInterfaceObject::UpdateMenus()
{
    for (int32_t i = 0; i < children.Count(); ++i)
        children.Item(i)->OfferMenuUpdate();
    ACommandHandler::UpdateMenus();
}

void AInterfaceObject::OfferMenuUpdate()
{
    if (IsEditable())
        ACommandHandler::OfferMenuUpdate();
}

void AInterfaceObject::Attach(ACommandHandler* nodeOwner, AInterfaceObject* nodeParent, AScreenPoint logical)
{
    logicalOrigin = logical;
    // Without a parent the node becomes or stays a root; the owner is set in either case, as it is
    // independent of the parent.
    if (nodeParent)
        nodeParent->AddChild(this);
    SetOwner(nodeOwner);
}

void AInterfaceObject::SetOwner(ACommandHandler* nodeOwner)
{
    owner = nodeOwner;
}

void AInterfaceObject::SetParent(AInterfaceObject* nodeParent)
{
    parent = nodeParent;
}

// Takes over ownership. The child must not be in another node's list any more, or both nodes would
// delete it.
void AInterfaceObject::AddChild(AInterfaceObject* child)
{
    children.InsertAt(child, -1);
    child->SetParent(this);
}

// Hands the child back to the caller undeleted. The notice in ChildRemoved then climbs from this
// node to the root, so nodes above can drop what they hold about the child.
void AInterfaceObject::RemoveChild(AInterfaceObject* child)
{
    int32_t index = children.Find(child);
    if (index >= 0)
        children.RemoveAt(index);
    child->SetParent(nullptr);
    ChildRemoved(child);
}

// Returns the child's former index, or -1 if it is not a child of this node.
int32_t AInterfaceObject::MoveChild(AInterfaceObject* child, int32_t index)
{
    int32_t old = children.Find(child);
    if (old < 0)
        return -1;
    // Removed first, so the new index refers to the list without the child. With four children
    // three remain: -1 becomes 3, the end, and -4 becomes 0. Values beyond either end are clamped.
    children.RemoveAt(old);
    if (index < 0)
        index = children.Count() + 1 + index;
    if (index < 0)
        index = 0;
    if (index > children.Count())
        index = children.Count();
    children.InsertAt(child, index);
    return old;
}

void AInterfaceObject::ChildRemoved(AInterfaceObject* child)
{
    if (parent)
        parent->ChildRemoved(child);
}

int32_t AInterfaceObject::GetChildCount()
{
    return children.Count();
}

AInterfaceObject* AInterfaceObject::GetChild(int32_t index)
{
    return children.Item(index);
}

AInterfaceObject* AInterfaceObject::GetParent()
{
    return parent;
}

void AInterfaceObject::DrawSelf(const AScreenRect&) {}

// Children are drawn from last to first, so child 0 lies on top of its siblings; it is also the
// first to be offered the mouse. The node's own DrawSelf comes after all of them.
void AInterfaceObject::Draw()
{
    AScreenPoint corner;
    LocalToRoot(&corner);
    AScreenRect16 clip;
    LogicalToToolkitRect(AScreenRect{corner.x, corner.y, extent.x, extent.y}, &clip);
    RES_Obj widget = GetToolkitWidget();
    RES_Box box;
    box.x = clip.x;
    box.y = clip.y;
    box.w = clip.width;
    box.h = clip.height;
    // A failed clip ends the drawing of the children as well; DRAW_ClipEnd is reached only after a
    // clip that was set.
    if (!widget || !DRAW_ClipRect(widget, &box))
        return;
    for (int32_t i = children.Count() - 1; i >= 0; --i)
        children.Item(i)->Draw();
    AScreenRect bounds;
    // Has to be asked while the clip is still in force, before DRAW_ClipEnd.
    GetClipBounds(&bounds);
    DrawSelf(bounds);
    DRAW_ClipEnd(widget);
}

void AInterfaceObject::DrawOverlay() {}

void AInterfaceObject::GetClipBounds(AScreenRect* out)
{
    AScreenRect16 bounds;
    GetToolkitClipBounds(&bounds);
    ToolkitToLogicalRect(bounds, out);
}

void AInterfaceObject::GetToolkitClipBounds(AScreenRect16* out)
{
    // The region is shared by all nodes and overwritten by the next query, so the box is copied
    // out at once.
    RGN_Obj region = SharedClipRegion();
    GetClipRegion(region);
    RES_Box box;
    RGN_QueryBounds(region, &box);
    *out = AScreenRect16{box.x, box.y, box.w, box.h};
}

void AInterfaceObject::GetClipRegion(RGN_Obj region)
{
    if (RES_Obj widget = GetToolkitWidget())
        DRAW_QueryClipRgn(widget, region);
}

void AInterfaceObject::Refresh()
{
    for (int32_t i = children.Count() - 1; i >= 0; --i)
        children.Item(i)->Refresh();
    // After the children, so that the overlay lies above what they drew.
    DrawOverlay();
}

void AInterfaceObject::InvalidateRect(const AScreenRect16& rect)
{
    PropagateInvalidate(rect);
}

RES_Obj AInterfaceObject::GetToolkitWidget()
{
    // The nearest ancestor that supplies a widget answers; a root that does not replace this
    // method gives null.
    return parent ? parent->GetToolkitWidget() : nullptr;
}

// Adds origin minus logicalOrigin for this node and every ancestor. For a root with origin 100 and
// logicalOrigin 20, toolkit x 5 becomes logical 85.
void AInterfaceObject::ToolkitToLogical(AScreenPoint16 point, AScreenPoint* out)
{
    AScreenPoint result{point.x, point.y};
    if (parent)
        parent->ToolkitToLogical(point, &result);
    result.x += origin.x - logicalOrigin.x;
    result.y += origin.y - logicalOrigin.y;
    *out = result;
}

void AInterfaceObject::ToolkitToLogicalRect(const AScreenRect16& rect, AScreenRect* out)
{
    AScreenPoint corner;
    // Only the corner is converted: there is no scaling, so the size stays the same.
    ToolkitToLogical(AScreenPoint16{rect.x, rect.y}, &corner);
    *out = AScreenRect{corner.x, corner.y, rect.width, rect.height};
}

// The inverse of ToolkitToLogical. Narrowing early does no harm as long as the final value fits 16
// bits, because the wraps cancel: point 40000 with origin 39900 becomes -25536, then -65436, which
// narrows to 100.
void AInterfaceObject::LogicalToToolkit(const AScreenPoint& point, AScreenPoint16* out)
{
    AScreenPoint16 result{static_cast<int16_t>(point.x), static_cast<int16_t>(point.y)};
    if (parent)
        parent->LogicalToToolkit(point, &result);
    result.x = static_cast<int16_t>(result.x + logicalOrigin.x - origin.x);
    result.y = static_cast<int16_t>(result.y + logicalOrigin.y - origin.y);
    *out = result;
}

void AInterfaceObject::LogicalToToolkitRect(const AScreenRect& rect, AScreenRect16* out)
{
    AScreenPoint16 corner;
    LogicalToToolkit(AScreenPoint{rect.x, rect.y}, &corner);
    *out = AScreenRect16{corner.x, corner.y, static_cast<int16_t>(rect.width), static_cast<int16_t>(rect.height)};
}

void AInterfaceObject::GetBounds(AScreenRect* out)
{
    *out = AScreenRect{0, 0, extent.x, extent.y};
}

// Nodes here do not offer themselves; an ancestor that is a scroller has to answer with itself.
// With directOnly set, that ancestor must be the immediate parent, otherwise the result is null.
AInterfaceObject* AInterfaceObject::GetScroller(int32_t directOnly)
{
    if (!parent)
        return nullptr;
    AInterfaceObject* found = parent->GetScroller(0);
    if (directOnly && found != parent)
        return nullptr;
    return found;
}

ASOverView* AInterfaceObject::GetScrollerOverview()
{
    // The cast gives null both for a missing scroller and for one of another class.
    AScroller* scroller = dynamic_cast<AScroller*>(GetScroller(0));
    return scroller ? scroller->GetOverview() : nullptr;
}

namespace {

// The x, y of a toolkit widget's box and of its toolkit parent's box.
void ContainerOffset(RES_Obj widget, int32_t* dx, int32_t* dy)
{
    *dx = 0;
    *dy = 0;
    if (!widget)
        return;
    RES_Box box;
    RES_QueryBox(widget, &box);
    *dx += box.x;
    *dy += box.y;
    if (RES_Obj up = RES_GetParent(widget)) {
        RES_QueryBox(up, &box);
        *dx += box.x;
        *dy += box.y;
    }
}

} // namespace

// Changes the point in place. With the widget's box at 10, 20 and its toolkit parent's at 100,
// 200, toolkit point 5, 5 becomes 115, 225.
void AInterfaceObject::LogicalToAbsolute(AScreenPoint* point)
{
    AScreenPoint16 q;
    LogicalToToolkit(*point, &q);
    int32_t dx = 0;
    int32_t dy = 0;
    ContainerOffset(GetToolkitWidget(), &dx, &dy);
    *point = AScreenPoint{q.x + dx, q.y + dy};
}

void AInterfaceObject::AbsoluteToLogical(AScreenPoint* point)
{
    int32_t dx = 0;
    int32_t dy = 0;
    ContainerOffset(GetToolkitWidget(), &dx, &dy);
    // Taken before the conversion, which writes its result over the input point.
    AScreenPoint16 q{static_cast<int16_t>(point->x - dx), static_cast<int16_t>(point->y - dy)};
    ToolkitToLogical(q, point);
}

void AInterfaceObject::TrackPointMoved(int32_t, const AScreenPoint&, const AScreenPoint&, AScreenPoint*, int32_t) {}

void AInterfaceObject::GetChildExtent(AScreenPoint*) {}

ACommandHandler* AInterfaceObject::GetOwner()
{
    return owner;
}

bool AInterfaceObject::IsEditable()
{
    return true;
}

int32_t AInterfaceObject::DefaultQuery(intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

AWindow* AInterfaceObject::GetWindow()
{
    return parent ? parent->GetWindow() : nullptr;
}

AWindow* AInterfaceObject::GetTopWindow()
{
    // The parent's window, not the parent's top window.
    return parent ? parent->GetWindow() : nullptr;
}

void AInterfaceObject::UpdateGeometry()
{
    // The node comes before its children, because they ask it for their origin and extent and its
    // answers may depend on its own new values.
    GetOrigin(&origin);
    GetExtent(&extent);
    for (int32_t i = 0; i < children.Count(); ++i)
        children.Item(i)->UpdateGeometry();
}

void AInterfaceObject::GetOrigin(AScreenPoint* out)
{
    if (parent)
        parent->GetChildOrigin(out);
    else
        *out = AScreenPoint{};
}

void AInterfaceObject::GetChildOrigin(AScreenPoint* out)
{
    *out = AScreenPoint{};
}

// A parent that does not replace GetChildExtent leaves the size as it was. Only a root measures
// the toolkit widget, and without a widget the size is also left alone.
void AInterfaceObject::GetExtent(AScreenPoint* size)
{
    if (parent) {
        parent->GetChildExtent(size);
        return;
    }
    RES_Obj widget = GetToolkitWidget();
    if (!widget)
        return;
    RES_Box box;
    RES_QueryBox(widget, &box);
    *size = AScreenPoint{box.w, box.h};
}

// Sums the stored origins from this node up to the root, its own included: 10, 5 under a root at
// 100, 0 gives 110, 5.
void AInterfaceObject::LocalToRoot(AScreenPoint* out)
{
    AScreenPoint sum;
    for (AInterfaceObject* node = this; node; node = node->parent) {
        sum.x += node->origin.x;
        sum.y += node->origin.y;
    }
    *out = sum;
}

// The first child that returns non-zero takes the event and the rest are not asked. The point is
// passed on unchanged, so children receive the same coordinates as this node.
int32_t AInterfaceObject::MouseDown(const AScreenPoint& point)
{
    for (int32_t i = 0; i < children.Count(); ++i)
        if (int32_t taken = children.Item(i)->MouseDown(point))
            return taken;
    return 0;
}

int32_t AInterfaceObject::MouseDoubleClick(const AScreenPoint& point)
{
    int32_t answer = 0;
    for (int32_t i = 0; i < children.Count(); ++i)
        answer = children.Item(i)->MouseDoubleClick(point);
    return answer;
}

// Reaches each child without stopping early, unlike MouseDown. The result is the last child's
// answer, or 0 without children.
int32_t AInterfaceObject::NotifyChildren(int32_t word)
{
    int32_t answer = 0;
    for (int32_t i = 0; i < children.Count(); ++i)
        answer = children.Item(i)->NotifyChildren(word);
    return answer;
}

int32_t AInterfaceObject::MouseMoved(const AScreenPoint& point)
{
    for (int32_t i = 0; i < children.Count(); ++i)
        if (int32_t taken = children.Item(i)->MouseMoved(point))
            return taken;
    return 0;
}

// Stops at the first child that answers non-zero, so later children do not hear of the exit.
int32_t AInterfaceObject::MouseExited()
{
    for (int32_t i = 0; i < children.Count(); ++i)
        if (int32_t taken = children.Item(i)->MouseExited())
            return taken;
    return 0;
}

// Children are asked in list order, so a key wanted by several goes to the one with the lowest
// index; 0 means nobody used it.
int32_t AInterfaceObject::HandleKey(int32_t keyCode, char character)
{
    for (int32_t i = 0; i < children.Count(); ++i)
        if (int32_t taken = children.Item(i)->HandleKey(keyCode, character))
            return taken;
    return 0;
}

// Climbs to the root with the rectangle unchanged, still in toolkit coordinates. This version
// marks nothing itself, so a node above has to replace it to cause a redraw.
void AInterfaceObject::PropagateInvalidate(const AScreenRect16& rect)
{
    if (parent)
        parent->PropagateInvalidate(rect);
}
