#pragma once
// A numbered node of the triangular mesh that knows the elements meeting at
// it; from them it derives its neighbours and whether it lies on the boundary,
// and it can move itself to improve the shape of its triangles.
#include <cstdint>

#include "AObject.h"
#include "APoint.h"
#include "YBlock.h"

class AElement;

class AMeshNode : public AObject {
public:
    AMeshNode();
    explicit AMeshNode(const APoint& position);
    // Copies number, position, adjacent elements and fixed word; the elements
    // do not list the copy.
    AMeshNode(const AMeshNode& other);
    AMeshNode& operator=(const AMeshNode& other);
    ~AMeshNode() override;

    virtual void Moved();
    virtual int32_t GetNumber() const;
    virtual void SetNumber(int32_t number);
    virtual void SetPosition(const APoint& position);
    virtual void TakeElementsFrom(AMeshNode* other);
    virtual void AddElement(AElement* element);
    virtual void RemoveElement(AElement* element);
    virtual void SetFixed(int32_t fixed);
    virtual int32_t IsFixed() const;
    virtual APoint GetPosition() const;
    virtual int32_t ElementCount() const;
    virtual AElement* ElementAt(int32_t index) const;
    // The block GetNeighbours reads, for walks over many nodes.
    const YBlock<AElement*>& Elements() const { return elements_; }
    // Each neighbour once, in order of first appearance over the elements.
    virtual void GetNeighbours(YBlock<AMeshNode*>& neighbours) const;
    virtual bool IsOnBoundary() const;
    // Moves towards the area-weighted centroid of the ring of neighbours
    // unless their angular order would change or a small gap would shrink.
    virtual void Smooth();

private:
    int32_t number_ = -1;
    APoint position_;
    YBlock<AElement*> elements_;
    int32_t fixed_ = 0;
};
