#pragma once

#include <vector>

#include "APictIndex.h"
#include "APictObject.h"

class APictObjectList;

// The content of a picture layer: owns its children, kept without duplicates
// in the order of their creation serials, which is the order of drawing, of
// hit priority, of the text export and of the record. It answers every
// selection, transfer and drag request of the layer. Children with world
// bounds are found through a spatial index; the others are tested on every
// query, and the candidates are taken in the container's order, so that the
// answers are those of a pass over every child. Stored under "PcCo".
class APictContainer : public APictObject {
public:
    // The interaction kind of a container: the top of its layer's chain.
    static constexpr int32_t kContainerKind = 1;
    APictContainer();
    ~APictContainer() override;

    virtual int32_t GetChildCount();
    virtual APictObject* GetChild(int32_t index);
    // The first child whose point test answers, else the first whose hit test does.
    virtual APictObject* FindObjectAt(ALayer* view, const AScreenPoint& screen, const APoint& world, double tolerance);
    // False for an object already held.
    virtual bool AddItem(APictObject* object);
    // False for an object not held.
    virtual bool RemoveItem(APictObject* object);
    virtual bool AnyExportable(bool exactForm, bool selectedOnly);
    virtual void ExportChildren(std::ostream& out, ALayer* layer, bool exactForm, bool selectedOnly);

    // Called by a child whose world extent changed.
    void ChildBoundsChanged(APictObject* child);

    bool IsContainer() override;
    void Draw(ALayerView* view, intptr_t context) override;
    void DrawIfInRect(ALayerView* view, intptr_t context, const AScreenRect& update) override;
    void DrawOverview(ALayerView* view) override;

    // AInteractionHandler.
    int32_t FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode, AInteractionHandler** handler,
                     AGraphicItem** part, int32_t* kind) override;
    void DeselectAllParts(ALayerView* view, int32_t kind) override;
    void SelectAllParts(ALayerView* view) override;
    void SelectPartsInRect(ALayerView* view, const AScreenRect& rect, int32_t kind) override;
    void TogglePartsInRect(ALayerView* view, const AScreenRect& rect, int32_t kind) override;
    void SelectPartsInPolygon(ALayerView* view, const YBlock<AScreenPoint>& path, const APointList& polygon,
                              const AScreenRect& rect, const ARect& worldRect, int32_t toggle, int32_t kind) override;
    int32_t GetItemCount() override;
    AGraphicItem* GetItemAt(int32_t index) override;
    int32_t GetPartCount() override;
    int32_t GetSelectedCount() override;
    AObject* CreateTransferContainer(ALayerView* view) override;
    void RemoveTransferred(ALayerView* view, AObject* container) override;
    AObject* TakeSelection(ALayerView* view, AObject* container) override;
    void RestoreTaken(ALayerView* view, AObject*& container) override;
    void TransferDone(ALayerView* view, AObject* container, int32_t undone) override;
    AObject* BeginDrag(ALayerView* view, AGraphicItem* part, int32_t kind, const AScreenPoint& point) override;
    void GetDragBounds(AScreenRect* out, ALayerView* view, AObject* token) override;
    void DrawDragFeedback(ALayerView* view, AObject* token, const AScreenPoint& displacement, int32_t draw) override;
    bool CanMoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement) override;
    using APictObject::MoveBy;
    void MoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement, const APoint& world,
                int32_t undo) override;
    void EndDrag(ALayerView* view, AObject* token, int32_t undo) override;

    // The base record, the child count and a reference per child.
    void Write(AStreamBase& stream) override;
    // A negative count, or one the rest of the file cannot hold, fails.
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

private:
    // Position of the first child whose serial is not less than the object's.
    std::vector<APictObject*>::iterator Place(APictObject* object);
    void IndexChild(APictObject* child);
    // The children whose world bounds meet the box, and every child without
    // such bounds, in the container's order.
    void Candidates(const ARect& box, std::vector<APictObject*>* out);
    APictObjectList* SelectedList();

    std::vector<APictObject*> fChildren;
    APictIndex fIndex;
    // Children without world bounds, in no order.
    std::vector<APictObject*> fLoose;
    // The child whose record is being read, owned until it is added.
    APictObject* fReading = nullptr;
};
