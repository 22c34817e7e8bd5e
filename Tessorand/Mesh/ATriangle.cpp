/*
 * Keeps a triangle's three node slots in step with the element lists its nodes hold, and improves
 * thin triangles by swapping an edge with a neighbour. SetNode writes only the slot, so SetNodes
 * attaches once all three are filled and then fixes the orientation. SwapEdge offers each edge to
 * TrySwapAcross, which changes both triangles in place and puts them back if the result is no
 * better.
 */
#include "ATriangle.h"

#include <algorithm>

#include "AMeshIndex.h"
#include "AMeshNode.h"

ATriangle::ATriangle(const ATriangle& other) : AElement(other)
{
    for (uint16_t i = 0; i < 3; ++i)
        nodes_[i] = other.nodes_[i];
    AttachToNodes();
}

ATriangle& ATriangle::operator=(const ATriangle& other)
{
    AElement::operator=(other);
    return *this;
}

ATriangle::~ATriangle()
{
    // Must happen here: once the base destructor runs, virtual calls no longer reach this class's
    // slots.
    DetachFromNodes();
}

uint16_t ATriangle::NodeCount() const
{
    return 3;
}

AMeshNode* ATriangle::GetNode(uint16_t index) const
{
    return nodes_[index];
}

void ATriangle::SetNode(uint16_t index, AMeshNode* node)
{
    nodes_[index] = node;
    // A mesh numbers every element it takes in: one still unnumbered is in no mesh's index.
    if (GetNumber() != -1)
        AMeshIndex::NoteGeometryChange();
}

void ATriangle::Moved(bool reorient)
{
    if (reorient)
        MakeCounterClockwise();
    AElement::Moved(reorient);
}

void ATriangle::MakeCounterClockwise()
{
    // Exchanging two corners flips the sign: (0,0), (0,1), (1,0) has area -0.5, and (0,1), (0,0),
    // (1,0) has +0.5.
    if (Area() < 0) {
        std::swap(nodes_[0], nodes_[1]);
        // A triangle being built for a check stays out of every index: the indexes stay current.
        if (GetNumber() != -1)
            AMeshIndex::NoteGeometryChange();
    }
}

void ATriangle::SetNodes(AMeshNode* a, AMeshNode* b, AMeshNode* c)
{
    AElement::WillChangeNodes();
    SetNode(0, a);
    SetNode(1, b);
    SetNode(2, c);
    AttachToNodes();
    MakeCounterClockwise();
}

void ATriangle::SwapEdge()
{
    // The cosine grows as the smallest angle shrinks, so a low value means the triangle is not
    // thin.
    if (MaxCornerCosine() < kSwapCosine)
        return;
    for (uint16_t edge = 0; edge < 3; ++edge)
        if (TrySwapAcross(edge))
            return;
}

bool ATriangle::TrySwapAcross(uint16_t edge)
{
    AElement* other = NeighbourAcross(edge);
    if (!other || other->NodeCount() != 3)
        return false;
    AMeshNode* shared[2] = {nullptr, nullptr};
    AMeshNode* far = nullptr;
    for (AMeshNode* node : nodes_) {
        if (!other->HasNode(node))
            far = node;
        else if (!shared[0])
            shared[0] = node;
        else
            shared[1] = node;
    }
    AMeshNode* otherFar = nullptr;
    for (uint16_t i = 0; i < 3; ++i)
        if (!HasNode(other->GetNode(i)))
            otherFar = other->GetNode(i);
    // A missing second shared node means the two have no whole edge in common.
    if (!far || !otherFar || !shared[1])
        return false;
    // An edge between two fixed nodes stays.
    if (shared[0]->IsFixed() && shared[1]->IsFixed())
        return false;
    // Only a strictly convex pair may swap: otherwise the new pair overlaps or loses its area.
    auto side = [](const AMeshNode* a, const AMeshNode* b, const AMeshNode* c) {
        const APoint p = a->GetPosition(), q = b->GetPosition(), r = c->GetPosition();
        return (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y);
    };
    // A zero product, from three nodes in line, is rejected too.
    if (!(side(far, otherFar, shared[0]) * side(far, otherFar, shared[1]) < 0) ||
        !(side(shared[0], shared[1], far) * side(shared[0], shared[1], otherFar) < 0))
        return false;
    double before = std::max(MaxCornerCosine(), other->MaxCornerCosine());
    // Afterwards both triangles hold far and otherFar, and each keeps one of the shared nodes.
    ReplaceNode(shared[0], otherFar);
    MakeCounterClockwise();
    other->ReplaceNode(shared[1], far);
    other->MakeCounterClockwise();
    if (!OverlapsElement(other) && std::max(MaxCornerCosine(), other->MaxCornerCosine()) <= before)
        return true;
    // Undone by node rather than by slot, because the reorientation may have exchanged slots.
    ReplaceNode(otherFar, shared[0]);
    other->ReplaceNode(far, shared[1]);
    MakeCounterClockwise();
    other->MakeCounterClockwise();
    return false;
}
