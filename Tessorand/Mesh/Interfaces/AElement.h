#pragma once
// The abstract finite element: a numbered polygon of mesh nodes that answers
// geometric questions about itself and keeps the adjacency between itself and
// its nodes consistent when its nodes change.
#include <cstdint>

#include "AObject.h"
#include "APoint.h"
#include "APointList.h"
#include "ARect.h"

class ALayerView;
class AMeshNode;
class ARefineCommand;

class AElement : public AObject {
public:
    AElement() = default;
    AElement(const AElement& other);
    // Leaves the old nodes' lists, joins the source's nodes' lists, copies the number.
    AElement& operator=(const AElement& other);
    ~AElement() override;

    virtual void WillChangeNodes();
    virtual uint16_t NodeCount() const = 0;
    virtual AMeshNode* GetNode(uint16_t index) const = 0;
    // Stores the node without touching any adjacency.
    virtual void SetNode(uint16_t index, AMeshNode* node) = 0;
    // The node positions in slot order, closed by the first again.
    virtual APointList GetPolygon() const;
    virtual int32_t GetNumber() const;
    virtual void SetNumber(int32_t number);
    virtual void DetachFromNodes();
    virtual void AttachToNodes();
    virtual void ClearNodes();
    // Empties the slots and deletes each node that no element lists any more.
    virtual void ReleaseNodes();
    virtual bool OverlapsPolygon(const APointList& polygon) const;
    virtual bool OverlapsElement(const AElement* other) const;
    virtual bool IntersectsSegment(const APoint& start, const APoint& end) const;
    // Inside, on a vertex or on an edge.
    virtual bool ContainsPoint(const APoint& p) const;
    virtual bool IsInsidePolygon(const APointList& polygon) const;
    virtual void ReplaceNode(AMeshNode* oldNode, AMeshNode* newNode);
    // Signed: positive counter-clockwise.
    virtual double Area() const;
    virtual APoint Centroid() const;
    // The cosine of the smallest interior angle, never below 0.
    virtual double MaxCornerCosine() const;
    virtual bool IsOnBoundary() const;
    virtual double CornerCosine(uint16_t index) const;
    // The element across the edge from node index to the next node, or none.
    virtual AElement* NeighbourAcross(uint16_t index) const;
    virtual void Moved(bool reorient);
    virtual void MakeCounterClockwise() = 0;
    virtual void SwapEdge();
    virtual ARect BoundingRect() const;

    // The refinement's marking and splitting; an element that cannot be split ignores both.
    virtual void RegisterEdgeMidpoints(ARefineCommand& command);
    virtual void Split(ALayerView* view, ARefineCommand& command);

    // Whether the node is in one of the slots.
    bool HasNode(const AMeshNode* node) const;

private:
    int32_t number_ = -1;
};
