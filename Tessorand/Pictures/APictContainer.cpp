/*
 * Holds and owns picture objects, some of which may be containers themselves, and passes drawing,
 * hit testing, selection, export and streaming on to them. The children are kept in serial order,
 * which decides who is drawn and hit first. Each child also sits either in the spatial index or,
 * without finite bounds, in the loose list, so that searches need not ask everyone; this holds
 * only if changes of bounds reach ChildBoundsChanged. Drags and transfers work on lists made from
 * the current selection.
 */
#include "APictContainer.h"

#include <algorithm>
#include <cmath>

#include "AChart.h"
#include "ALayer.h"
#include "AObjectRecord.h"
#include "APictArc.h"
#include "APictChart.h"
#include "APictCircle.h"
#include "APictExtData.h"
#include "APictImage.h"
#include "APictObjectList.h"
#include "APictPolygon.h"
#include "APictText.h"
#include "AScaleManager.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "GMemory.h"

namespace {

// Every picture kind registers here, beside the container that reads them, so
// that a program linking the container can read them all.
AStreamClassRegistrar gContainer(APictContainer::CreateForStream, MakeClassTag("PcCo"));
AStreamClassRegistrar gPolygon(APictPolygon::CreateForStream, MakeClassTag("Pcpg"));
// This tag and the one APictArc::GetTag returns must change together. The same goes for the
// circle, picture chart, name and image entries.
AStreamClassRegistrar gArc(APictArc::CreateForStream, MakeClassTag("Pcar"));
AStreamClassRegistrar gCircle(APictCircle::CreateForStream, MakeClassTag("Pccr"));
AStreamClassRegistrar gText(APictText::CreateForStream, MakeClassTag("PcTx"));
AStreamClassRegistrar gPictChart(APictChart::CreateForStream, MakeClassTag("Pcch"));
AStreamClassRegistrar gChart(AChart::CreateForStream, MakeClassTag("ChVB"));
AStreamClassRegistrar gName(APictExtData::CreateForStream, MakeClassTag("PcED"));
AStreamClassRegistrar gImage(APictImage::CreateForStream, MakeClassTag("PcIm"));

// The modes of FindPart in which a selected inner container answers itself.
constexpr int32_t kFirstInnerMode = 2;
constexpr int32_t kLastInnerMode = 6;
// Pixels around a redraw rectangle within which an object's drawn bounds can
// lie: the bounds' margin plus the rounding of both conversions.
constexpr int32_t kRedrawSlack = APictObject::kBoundsMargin + 3;

// One infinite or NaN edge is enough to keep a child out of the spatial index.
bool IsFinite(const ARect& r)
{
    return std::isfinite(r.GetX()) && std::isfinite(r.GetY()) && std::isfinite(r.GetMaxX()) &&
           std::isfinite(r.GetMaxY());
}

// This order serves both the binary search in Place and the sort in Candidates. Serials must be
// distinct and stay fixed while an object is in the container, or Place would look in the wrong
// spot.
bool BySerial(const APictObject* a, const APictObject* b)
{
    return a->GetSerial() < b->GetSerial();
}

} // namespace

APictContainer::APictContainer()
{
    SetKind(kContainerKind);
}

APictContainer::~APictContainer()
{
    for (APictObject* child : fChildren) {
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        delete child;
    }
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    // Still set only when a Read stopped between reading a child and handing it over.
    delete fReading;
}

int32_t APictContainer::GetChildCount()
{
    return int32_t(fChildren.size());
}

APictObject* APictContainer::GetChild(int32_t index)
{
    return index >= 0 && index < GetChildCount() ? fChildren[size_t(index)] : nullptr;
}

// Gives the first position whose serial is not below the object's, which may be the end or another
// object. Callers must compare the pointer found there before treating the object as present.
std::vector<APictObject*>::iterator APictContainer::Place(APictObject* object)
{
    return std::lower_bound(fChildren.begin(), fChildren.end(), object, BySerial);
}

// On true the container owns the object; on false, for null, itself or a child it already has,
// nothing changes and the caller keeps it.
bool APictContainer::AddItem(APictObject* object)
{
    if (!object || object == this)
        return false;
    auto at = Place(object);
    if (at != fChildren.end() && *at == object)
        return false;
    // Inserting at the position found keeps the serial order: a new 5 goes between 3 and 8.
    fChildren.insert(at, object);
    object->SetContainer(this);
    IndexChild(object);
    return true;
}

// Gives the object back without deleting it, so the caller becomes responsible for it. It has to
// leave the index and the loose list too, or later searches would return an object that is no
// longer a child.
bool APictContainer::RemoveItem(APictObject* object)
{
    auto at = Place(object);
    if (!object || at == fChildren.end() || *at != object)
        return false;
    fChildren.erase(at);
    fIndex.Remove(object);
    auto loose = std::find(fLoose.begin(), fLoose.end(), object);
    if (loose != fLoose.end()) {
        *loose = fLoose.back();
        // Filling the gap with the last entry avoids shifting the rest. The loose list needs no
        // order, since Candidates sorts its result.
        fLoose.pop_back();
    }
    object->SetContainer(nullptr);
    return true;
}

// Puts the child in exactly one of the index and the loose list, according to its present bounds.
// It also runs for a child already filed, and moves it across when its bounds become finite or
// stop being so.
void APictContainer::IndexChild(APictObject* child)
{
    ARect bounds;
    auto loose = std::find(fLoose.begin(), fLoose.end(), child);
    if (child->GetWorldBounds(&bounds) && IsFinite(bounds)) {
        if (loose != fLoose.end()) {
            *loose = fLoose.back();
            fLoose.pop_back();
        }
        fIndex.Insert(child, bounds);
        return;
    }
    fIndex.Remove(child);
    if (loose == fLoose.end())
        fLoose.push_back(child);
}

// Objects that are not children here are ignored, so a stray notice cannot put one into the index.
void APictContainer::ChildBoundsChanged(APictObject* child)
{
    auto at = Place(child);
    if (at != fChildren.end() && *at == child)
        IndexChild(child);
}

// Collects every child that may touch the box; callers still have to test each one. Loose children
// are always included, as their position is unknown. The final sort restores the serial order, so
// callers meet the children in the same order as in a walk over all of them.
void APictContainer::Candidates(const ARect& box, std::vector<APictObject*>* out)
{
    out->clear();
    fIndex.Query(box, out);
    out->insert(out->end(), fLoose.begin(), fLoose.end());
    std::sort(out->begin(), out->end(), BySerial);
}

APictObject* APictContainer::FindObjectAt(ALayer* view, const AScreenPoint& screen, const APoint& world,
                                          double tolerance)
{
    // Every kind with world bounds is hit only within them grown by the
    // tolerance; the slack covers the rounding of the distance tests.
    const double grow = std::fabs(tolerance) * (1 + 1e-9) + 1e-12 * (std::fabs(world.x) + std::fabs(world.y)) + 1e-300;
    std::vector<APictObject*> candidates;
    // Even with a tolerance of 0 the box has some width: at (1000, 0) it reaches about 1e-9 to
    // each side.
    Candidates(ARect(world.x - grow, world.y - grow, world.x + grow, world.y + grow), &candidates);
    // This pass runs over all candidates before the next begins, so a child that answers
    // HitTestPoint wins over an earlier one that only answers HitTest. Within a pass the lowest
    // serial wins.
    for (APictObject* child : candidates)
        if (child->HitTestPoint(view, screen, world, tolerance))
            return child;
    for (APictObject* child : candidates)
        if (child->HitTest(view, screen, world, tolerance))
            return child;
    return nullptr;
}

// Uses the same test as ExportChildren, so true means that a call there with the same arguments
// exports at least one child. A change to one condition belongs in both.
bool APictContainer::AnyExportable(bool exactForm, bool selectedOnly)
{
    for (APictObject* child : fChildren)
        if ((!selectedOnly || child->IsSelected()) && child->CanExport(exactForm, selectedOnly))
            return true;
    return false;
}

void APictContainer::ExportChildren(std::ostream& out, ALayer* layer, bool exactForm, bool selectedOnly)
{
    for (APictObject* child : fChildren)
        if ((!selectedOnly || child->IsSelected()) && child->CanExport(exactForm, selectedOnly))
            child->ExportText(out, layer, exactForm, selectedOnly);
}

bool APictContainer::IsContainer()
{
    return true;
}

void APictContainer::Draw(ALayerView* view, intptr_t context)
{
    for (APictObject* child : fChildren)
        child->Draw(view, context);
}

void APictContainer::DrawIfInRect(ALayerView* view, intptr_t context, const AScreenRect& update)
{
    ALayer* layer = AsLayer(view);
    // Without a layer the rectangle cannot be converted to world coordinates, so every child is
    // asked.
    if (!layer) {
        for (APictObject* child : fChildren)
            child->DrawIfInRect(view, context, update);
        return;
    }
    const AScreenRect grown{update.x - kRedrawSlack, update.y - kRedrawSlack, update.width + 2 * kRedrawSlack,
                            update.height + 2 * kRedrawSlack};
    std::vector<APictObject*> candidates;
    Candidates(layer->ScreenRectToWorld(grown), &candidates);
    // The children get the original rectangle and decide for themselves; the grown one only
    // selects whom to ask.
    for (APictObject* child : candidates)
        child->DrawIfInRect(view, context, update);
}

void APictContainer::DrawOverview(ALayerView* view)
{
    for (APictObject* child : fChildren)
        child->DrawOverview(view);
}

// Answers with the child under the point, this container as its handler, and 1 for a hit or 0 for
// a miss. Each output pointer may be null. In the inner modes a hit on a selected container is
// passed down, and the inner call overwrites all outputs, so the result can be 0 with a null part
// although the outer search found something.
int32_t APictContainer::FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode,
                                 AInteractionHandler** handler, AGraphicItem** part, int32_t* kind)
{
    ALayer* layer = AsLayer(view);
    APictObject* found = nullptr;
    if (layer) {
        AScaleManager* scale = layer->GetScaleManager();
        const double tolerance = scale ? scale->GetTickPixels() : 0.0;
        found = FindObjectAt(layer, point, layer->ScreenToWorld(point), tolerance);
    }
    if (handler)
        *handler = this;
    if (part)
        *part = found;
    if (kind)
        *kind = 0;
    // The cast below relies on IsContainer: a class that returns true there must derive from
    // APictContainer.
    if (found && mode >= kFirstInnerMode && mode <= kLastInnerMode && found->IsSelected() && found->IsContainer())
        return static_cast<APictContainer*>(found)->FindPart(view, point, mode, handler, part, kind);
    return found ? 1 : 0;
}

void APictContainer::DeselectAllParts(ALayerView* view, int32_t)
{
    for (APictObject* child : fChildren)
        child->Deselect(view);
}

void APictContainer::SelectAllParts(ALayerView* view)
{
    for (APictObject* child : fChildren)
        child->Select(view);
}

// Only adds to the selection; children outside the rectangle keep their state.
void APictContainer::SelectPartsInRect(ALayerView* view, const AScreenRect& rect, int32_t)
{
    for (APictObject* child : fChildren)
        if (child->IsInsideRect(view, rect))
            child->Select(view);
}

void APictContainer::TogglePartsInRect(ALayerView* view, const AScreenRect& rect, int32_t)
{
    for (APictObject* child : fChildren)
        if (child->IsInsideRect(view, rect))
            child->ToggleSelection(view);
}

// Only the world polygon is used for the test, which needs a layer; without one the selection
// stays as it is.
void APictContainer::SelectPartsInPolygon(ALayerView* view, const YBlock<AScreenPoint>&, const APointList& polygon,
                                          const AScreenRect&, const ARect&, int32_t toggle, int32_t)
{
    ALayer* layer = AsLayer(view);
    if (!layer)
        return;
    for (APictObject* child : fChildren) {
        if (!child->IsInsidePolygon(layer, polygon))
            continue;
        if (toggle)
            child->ToggleSelection(view);
        else
            child->Select(view);
    }
}

int32_t APictContainer::GetItemCount()
{
    return GetChildCount();
}

AGraphicItem* APictContainer::GetItemAt(int32_t index)
{
    return GetChild(index);
}

int32_t APictContainer::GetPartCount()
{
    return GetChildCount();
}

int32_t APictContainer::GetSelectedCount()
{
    return int32_t(std::count_if(fChildren.begin(), fChildren.end(), [](APictObject* c) { return c->IsSelected(); }));
}

// Makes a new list for the caller, in serial order. With nothing selected the list is empty, not
// null.
APictObjectList* APictContainer::SelectedList()
{
    APictObjectList* list = A_NEW APictObjectList(this);
    for (APictObject* child : fChildren)
        if (child->IsSelected())
            list->AddItem(child);
    return list;
}

AObject* APictContainer::CreateTransferContainer(ALayerView*)
{
    return SelectedList();
}

void APictContainer::RemoveTransferred(ALayerView* view, AObject* container)
{
    if (APictObjectList* list = dynamic_cast<APictObjectList*>(container))
        list->SelectItems(view);
}

// Given no list, it takes the current selection. An object of another class fails the cast and is
// refused with null, just like a list from another container.
AObject* APictContainer::TakeSelection(ALayerView* view, AObject* container)
{
    APictObjectList* list = container ? dynamic_cast<APictObjectList*>(container) : SelectedList();
    // Only a list of this container's objects that is not taken already.
    if (!list || list->GetOwnerContainer() != this || list->IsTaken())
        return nullptr;
    list->Take(view);
    return list;
}

// The counterpart of TakeSelection. Lists that were not taken, or belong to another container, are
// left alone, so nothing is put back twice.
void APictContainer::RestoreTaken(ALayerView* view, AObject*& container)
{
    APictObjectList* list = dynamic_cast<APictObjectList*>(container);
    if (list && list->GetOwnerContainer() == this && list->IsTaken())
        list->PutBack(view);
}

void APictContainer::TransferDone(ALayerView* view, AObject*, int32_t)
{
    if (ALayer* layer = AsLayer(view))
        layer->RefreshView();
}

// The list made here is the token that the other drag methods receive. It fixes which objects take
// part, so a later change of selection does not alter what moves.
AObject* APictContainer::BeginDrag(ALayerView*, AGraphicItem*, int32_t, const AScreenPoint&)
{
    return SelectedList();
}

void APictContainer::GetDragBounds(AScreenRect* out, ALayerView* view, AObject* token)
{
    APictObjectList* list = dynamic_cast<APictObjectList*>(token);
    *out = list ? list->GetBounds(view) : AScreenRect{};
}

void APictContainer::DrawDragFeedback(ALayerView* view, AObject* token, const AScreenPoint& displacement, int32_t)
{
    if (APictObjectList* list = dynamic_cast<APictObjectList*>(token))
        list->DrawFeedback(view, displacement);
}

bool APictContainer::CanMoveBy(ALayerView*, AObject*, const AScreenPoint&)
{
    return true;
}

void APictContainer::MoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement, const APoint& world,
                            int32_t undo)
{
    // The qualified name bypasses virtual dispatch: the group's own MoveBy runs even if
    // APictObjectList overrides it.
    if (APictObjectList* list = dynamic_cast<APictObjectList*>(token))
        list->AGraphicGroup::MoveBy(view, displacement, world, undo);
}

void APictContainer::EndDrag(ALayerView* view, AObject*, int32_t)
{
    if (ALayer* layer = AsLayer(view))
        layer->RefreshView();
}

// The count comes first because Read needs it to know how many references follow.
void APictContainer::Write(AStreamBase& stream)
{
    APictObject::Write(stream);
    stream.WriteLong(GetChildCount());
    for (APictObject* child : fChildren)
        WriteObjectRef(stream, child);
}

void APictContainer::Read(AStreamBase& stream)
{
    APictObject::Read(stream);
    // Every child takes at least its reference number.
    const int32_t count = stream.ReadCount(AStreamBase::kLongSize);
    for (int32_t i = 0; i < count; ++i) {
        // Reading goes through the member so that a child is not lost if reading breaks off; the
        // destructor deletes what is left there. It is cleared before AddItem, or the child would
        // have two owners. Null references count towards the total but add nothing.
        ReadOwnedObjectRef(stream, fReading);
        APictObject* child = fReading;
        fReading = nullptr;
        if (child)
            AddItem(child);
    }
}

AClassTag APictContainer::GetTag() const
{
    return MakeClassTag("PcCo");
}

AStreamable* APictContainer::CreateForStream()
{
    return A_NEW APictContainer;
}
