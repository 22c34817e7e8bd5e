#pragma once
// The triangle, the only concrete element of the mesh model: three node
// slots kept counter-clockwise, with the diagonal swap that improves badly
// shaped pairs of triangles.
#include "AElement.h"

class ATriangle : public AElement {
public:
    ATriangle() = default;
    // Same number and nodes; joins the nodes' adjacent-element lists.
    ATriangle(const ATriangle& other);
    ATriangle& operator=(const ATriangle& other);
    // Leaves the adjacent-element lists of its nodes.
    ~ATriangle() override;

    uint16_t NodeCount() const override;
    AMeshNode* GetNode(uint16_t index) const override;
    void SetNode(uint16_t index, AMeshNode* node) override;
    void Moved(bool reorient) override;
    void MakeCounterClockwise() override;
    void SwapEdge() override;
    // Stores the nodes, joins their lists, then makes itself counter-clockwise.
    virtual void SetNodes(AMeshNode* a, AMeshNode* b, AMeshNode* c);

    // Cosine of 30 degrees: triangles whose smallest angle is larger keep their edges.
    static constexpr double kSwapCosine = 0.8660254037844385;

private:
    bool TrySwapAcross(uint16_t edge);

    AMeshNode* nodes_[3] = {nullptr, nullptr, nullptr};
};
