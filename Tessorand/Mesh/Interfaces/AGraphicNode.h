#pragma once
#include <atomic>
// The mesh node as the mesh layer shows, edits and stores it: a mesh node that
// is a selectable, movable graphic item with a name, a cached screen position
// and a cached boundary answer. Stored under "gnod".
#include <cstdint>

#include "AGraphicItem.h"
#include "AMeshNode.h"
#include "AStreamable.h"
#include "RES.h"
#include "String.h"

class AGraphicElement;
class AGraphicMesh;
class ALayer;
class ALayerView;

class AMeshLayer;

class AGraphicNode : public AMeshNode, public AGraphicItem, public AStreamable {
public:
    // Selectable, movable, visible and drawable.
    static constexpr uint32_t kNewFlags = kSelectable | kMovable | kVisible | kDrawable;
    enum : uint16_t { kScreenPositionValid = 1, kBoundaryValid = 2 };

    AGraphicNode();
    explicit AGraphicNode(const APoint& position);
    explicit AGraphicNode(const AMeshNode& node);
    AGraphicNode(const AGraphicNode&) = delete;
    AGraphicNode& operator=(const AGraphicNode& other);
    // Announces its deletion to the tables that hold values for it.
    ~AGraphicNode() override;

    virtual void InvalidateScreenPosition();
    virtual AScreenPoint GetScreenPosition(ALayerView* view);
    virtual AGraphicElement* GraphicElementAt(int32_t index) const;
    virtual void DeselectItem(ALayerView* view);
    // Whether selected and unselected elements meet here; the selected count
    // reached when the walk stopped goes to `selected`.
    virtual bool IsOnSelectionBorder(int32_t* selected);
    virtual void SetName(const String& name);
    virtual String GetName() const;
    // The name, the number, or the name and the number on two lines, as the
    // mesh layer's name and number flags ask.
    virtual String GetLabel(ALayerView* view);
    virtual bool ShowsLabel(ALayerView* view);
    virtual bool HasIcon(ALayerView* view);
    // False when Draw on the layer is sure to draw nothing: no label, no icon, no marker.
    bool MayDraw(AMeshLayer& layer);
    // What MayDraw asks of the layer, asked once for a whole drawing: the mesh whose icons show
    // is null when no node of it has one.
    struct Shown {
        bool names = false;
        bool numbers = false;
        bool markers = false;
        AGraphicMesh* icons = nullptr;
    };
    static Shown ShownOn(AMeshLayer& layer);
    bool MayDraw(const Shown& shown)
    {
        return ShowsLabelAs(shown.names, shown.numbers) || (shown.icons != nullptr && HasIconIn(*shown.icons)) ||
               (shown.markers && IsSelected());
    }
    virtual AScreenPoint ComputeScreenPosition(ALayerView* view);
    // GetScreenPosition of this class, on a view that is the layer given (null: no layer).
    AScreenPoint ScreenPositionOn(ALayer* layer)
    {
        return (cacheBits_ & kScreenPositionValid) ? screenPosition_ : ComputeScreenPositionOn(layer);
    }
    virtual void DrawLineTo(ALayerView* view, AGraphicNode* other);
    // The label above the node, or below it (top sy + 3) under an icon; the
    // icon centred above the node, its bottom 4 pixels up.
    virtual AScreenRect LabelRect(ALayerView* view);
    virtual AScreenRect IconRect(ALayerView* view);

    void SetPosition(const APoint& position) override;
    void TakeElementsFrom(AMeshNode* other) override;
    void AddElement(AElement* element) override;
    void RemoveElement(AElement* element) override;
    bool IsOnBoundary() const override;

    // A node that still has a selected element stays selected.
    void Deselect(ALayerView* view) override;
    // The 12-pixel box around the marker, united with the label and icon boxes.
    void GetBounds(ALayerView* view, AScreenRect* out) override;
    // The label, the icon, and a selected node's marker with the colour pair
    // swapped on the boundary.
    void Draw(ALayerView* view, intptr_t context) override;
    bool IsInsideRect(ALayerView* view, const AScreenRect& rect) override;
    bool IsInPolygon(ALayerView* view, const APointList& polygon) override;

    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

    // Clears cache bits and marks the screen boxes of the adjacent elements stale.
    void ClearCache(uint16_t bits) const;
    // Moves on whenever any node keeps a screen position it worked out: nodes seen without one
    // hold none while it stands.
    static uint64_t PositionsKept() { return positionsKept_.load(std::memory_order_relaxed); }
    uint16_t GetCacheBits() const { return cacheBits_; }

    static constexpr int32_t kMarkerSize = 9;

private:
    AScreenPoint ComputeScreenPositionOn(ALayer* layer);
    bool ShowsLabelAs(bool names, bool numbers) const;
    bool HasIconIn(AGraphicMesh& mesh);
    void DrawLabel(ALayerView* view, RES_Obj widget);
    void DrawIcon(ALayerView* view, RES_Obj widget);
    void DrawMarker(ALayerView* view, RES_Obj widget);

    static std::atomic<uint64_t> positionsKept_;

    mutable uint16_t cacheBits_ = 0;
    AScreenPoint screenPosition_;
    mutable int32_t onBoundary_ = 0;
    String name_;
};
