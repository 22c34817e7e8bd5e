#pragma once
// The triangle as the mesh layer shows, edits and stores it: a triangle that is
// a graphic item whose selection carries over to its nodes, with a name and a
// cached screen box. Stored under "gelt" with its nodes by reference.
#include <cstdint>

#include "AGraphicItem.h"
#include "AStreamable.h"
#include "ATriangle.h"
#include "String.h"

class AGraphicNode;
class ALayerView;

class AGraphicElement : public ATriangle, public AGraphicItem, public AStreamable {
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

    // -2 unselected, -1 selected ("selected" on an active layer only).
    virtual int32_t GetFillClass(ALayerView* view, int32_t dimmed);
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
    virtual AScreenRect ComputeScreenBounds(ALayerView* view);
    // Inside the bounds and on the triangle: the margin alone is no hit.
    virtual bool IsAtScreenPoint(ALayerView* view, const AScreenPoint& point);

    // Every node whose boundary answer reads this slot forgets it, before and
    // after the change, and the screen box goes stale.
    void SetNode(uint16_t index, AMeshNode* node) override;

    void Select(ALayerView* view) override;
    void Deselect(ALayerView* view) override;
    // The screen box with a 4-pixel margin.
    void GetBounds(ALayerView* view, AScreenRect* out) override;
    void GetHitBounds(ALayerView* view, AScreenRect* out) override;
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
    void ForgetBoundaryOfNodes() const;
    static void ReadNodes(AStreamBase& stream, AGraphicNode* (&nodes)[3]);
    static void DeleteUnusedNodes(AGraphicNode* (&nodes)[3]);

    uint16_t cacheBits_ = 0;
    AScreenRect screenBox_;
    String name_;
};
