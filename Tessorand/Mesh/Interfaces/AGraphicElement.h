#pragma once

#include "AScreenPoint16.h"
// The triangle as the mesh layer shows, edits and stores it: a triangle that is
// a graphic item whose selection carries over to its nodes, with a name and a
// cached screen box. Stored under "gelt" with its nodes by reference.
#include <cstdint>

#include "AGraphicItem.h"
#include "AStreamable.h"
#include "GeneralValue.h"
#include "RES.h"
#include "ATriangle.h"
#include "String.h"

class AGraphicMesh;
class AGraphicNode;
class ALayer;
class ALayerView;

class AGraphicElement final : public ATriangle, public AGraphicItem, public AStreamable {
public:
    static constexpr uint32_t kNewFlags = kSelectable | kMovable | kVisible | kDrawable;
    enum : uint16_t { kScreenBoxValid = 1 };

    AGraphicElement();
    AGraphicElement(AGraphicNode* a, AGraphicNode* b, AGraphicNode* c);
    explicit AGraphicElement(const ATriangle& triangle);
    AGraphicElement(const AGraphicElement&) = delete;
    AGraphicElement& operator=(const AGraphicElement& other);
    // Announces its deletion to the tables that hold values for it.
    ~AGraphicElement() override;

    // -2 unselected, -1 selected ("selected" on an active layer only), the
    // colour class k of the colour value, k + 11 selected with one.
    virtual int32_t GetFillClass(ALayerView* view, int32_t dimmed);
    // The colours and pattern of the fill class on the widget.
    virtual void ApplyFillStyle(ALayerView* view, RES_Obj widget, int32_t dimmed);
    virtual AGraphicNode* GetGraphicNode(uint16_t index) const;
    virtual void SelectItem(ALayerView* view);
    virtual void DeselectItem(ALayerView* view);
    virtual void SetName(const String& name);
    virtual String GetName() const;
    // The name, the number, or the name and the number on two lines, as the
    // mesh layer's name and number flags ask.
    virtual String GetLabel(ALayerView* view);
    virtual bool ShowsLabel(ALayerView* view);
    virtual bool HasIcon(ALayerView* view);
    // Around the centroid: the label below an icon, or centred on it; the icon
    // above a label, or centred.
    virtual AScreenRect LabelRect(ALayerView* view);
    virtual AScreenRect IconRect(ALayerView* view);
    virtual AScreenRect ComputeScreenBounds(ALayerView* view);
    // Inside the bounds and on the triangle: the margin alone is no hit.
    virtual bool IsAtScreenPoint(ALayerView* view, const AScreenPoint& point);

    // Every node whose boundary answer reads this slot forgets it, before and
    // after the change, and the screen box goes stale.
    void SetNode(uint16_t index, AMeshNode* node) override;
    // As the triangle sets them, with the nodes' boundary answers forgotten once before and once
    // after the change rather than around each of the three nodes.
    void SetNodes(AMeshNode* a, AMeshNode* b, AMeshNode* c) override;

    void Select(ALayerView* view) override;
    // Marks this element for the refinement and queues its neighbours, which
    // are split into four when they are reached twice.
    void RegisterEdgeMidpoints(ARefineCommand& command) override;
    // Into four with mark 1, else halved from the first edge with a midpoint.
    void Split(ALayerView* view, ARefineCommand& command) override;
    void Deselect(ALayerView* view) override;
    // The screen box with a 4-pixel margin, united with the label and icon boxes.
    void GetBounds(ALayerView* view, AScreenRect* out) override;
    // Printing fills and outlines the triangle first; the label and icon follow
    // where they fit in half the bounds.
    void Draw(ALayerView* view, intptr_t context) override;
    // The size of the icon box Draw fits in the bounds: that of icon 1, none without it.
    static AScreenPoint16 IconBoxSize(ALayerView* view);
    // False when Draw is sure to draw nothing outside printing, given IconBoxSize: the element
    // shows no label, has no icon of its own and is too small for the icon box.
    bool MayDrawDecorations(ALayerView* view, const AScreenPoint16& iconBox);
    // What MayDrawDecorations asks of a view, asked once for a whole drawing.
    struct Decorations {
        bool meshLayer = false;
        bool names = false;
        bool numbers = false;
        bool icons = false;
        AGraphicMesh* items = nullptr;
        // False when no element of the items mesh has an icon.
        bool anyIcon = false;
        AScreenPoint16 iconBox;
    };
    static Decorations DecorationsOf(ALayerView* view, const AScreenPoint16& iconBox);
    // As MayDrawDecorations on the view the answers are of.
    bool MayDrawDecorations(ALayerView* view, const Decorations& shown);
    void GetHitBounds(ALayerView* view, AScreenRect* out) override;
    // The hit bounds as this class's GetHitBounds gives them; when they had to be computed, true
    // and the three corners' screen positions as they were asked of the nodes.
    // The layer is the view as a layer (null when it is none).
    bool HitBoundsAndCorners(ALayerView* view, ALayer* layer, AScreenRect* bounds, AScreenPoint (&corners)[3]);
    bool IsInsideRect(ALayerView* view, const AScreenRect& rect) override;
    bool IsInPolygon(ALayerView* view, const APointList& polygon) override;

    // A node reference that yields no node, or one node in two slots, fails the read.
    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

    void InvalidateScreenBox() { cacheBits_ = 0; }
    uint16_t GetCacheBits() const { return cacheBits_; }

private:
    // False without a colour scale shown and a colour expression.
    bool ComputeColorValue(ALayerView* view, GeneralValue* value);
    void DrawFilled(ALayerView* view, RES_Obj widget);
    void DrawLabel(ALayerView* view, RES_Obj widget, const AScreenRect& bounds);
    void DrawIcon(ALayerView* view, RES_Obj widget, const AScreenRect& bounds);
    void ForgetBoundaryOfNodes() const;
    static void ReadNodes(AStreamBase& stream, AGraphicNode* (&nodes)[3]);
    static void DeleteUnusedNodes(AGraphicNode* (&nodes)[3]);

    uint16_t cacheBits_ = 0;
    AScreenRect screenBox_;
    String name_;
};
