/*
 * Supplies what mesh elements share whatever their number of corners: node links, geometry and
 * neighbour search. Everything is built on NodeCount, GetNode and SetNode. Links run both ways,
 * from the element's slots to its nodes and from each node's list back to the element, and some
 * methods change only one side. Corners are taken in slot order, with the last joined to the
 * first.
 */
#include "AElement.h"

#include <algorithm>
#include <cmath>

#include "AMeshNode.h"

// Takes over the number only. No slots are filled and no node learns of the new element, unlike in
// assignment.
AElement::AElement(const AElement& other) : AObject(other), number_(other.number_) {}

AElement& AElement::operator=(const AElement& other)
{
    if (&other == this)
        return *this;
    AObject::operator=(other);
    for (uint16_t i = 0; i < NodeCount(); ++i) {
        if (AMeshNode* old = GetNode(i))
            old->RemoveElement(this);
        // Slots beyond the source's count are emptied: a four-node element assigned from a
        // triangle ends with slot 3 null.
        AMeshNode* node = i < other.NodeCount() ? other.GetNode(i) : nullptr;
        SetNode(i, node);
        if (node)
            node->AddElement(this);
    }
    number_ = other.number_;
    return *this;
}

AElement::~AElement() = default;

void AElement::WillChangeNodes() {}

APointList AElement::GetPolygon() const
{
    uint16_t n = NodeCount();
    APointList polygon(n + 1);
    for (uint16_t i = 0; i < n; ++i)
        polygon.Append(GetNode(i)->GetPosition());
    // Repeats the first corner to close the outline, so a triangle gives 4 points.
    if (n > 0)
        polygon.Append(GetNode(0)->GetPosition());
    return polygon;
}

int32_t AElement::GetNumber() const
{
    return number_;
}

void AElement::SetNumber(int32_t number)
{
    number_ = number;
}

// Leaves the slots filled, so AttachToNodes can later restore the same links.
void AElement::DetachFromNodes()
{
    const uint16_t n = NodeCount();
    for (uint16_t i = 0; i < n; ++i)
        if (AMeshNode* node = GetNode(i))
            node->RemoveElement(this);
}

void AElement::AttachToNodes()
{
    const uint16_t n = NodeCount();
    for (uint16_t i = 0; i < n; ++i)
        if (AMeshNode* node = GetNode(i))
            node->AddElement(this);
}

// Empties the slots without telling the nodes. Where their lists must change too, DetachFromNodes
// has to come first, while the slots still say which nodes to visit.
void AElement::ClearNodes()
{
    for (uint16_t i = 0; i < NodeCount(); ++i)
        SetNode(i, nullptr);
}

void AElement::ReleaseNodes()
{
    for (uint16_t i = 0; i < NodeCount(); ++i) {
        AMeshNode* node = GetNode(i);
        if (!node)
            continue;
        SetNode(i, nullptr);
        // Deletes a node only when no element lists it any more. An element still in that list
        // counts as a user, so DetachFromNodes must run beforehand for this one's own nodes to go.
        if (node->ElementCount() == 0)
            A_DELETE(node);
    }
}

bool AElement::OverlapsPolygon(const APointList& polygon) const
{
    int r = GetPolygon().RelationToPolygon(polygon);
    return r == APointList::kPolygonCrosses || r == APointList::kPolygonInside || r == APointList::kPolygonAround;
}

bool AElement::OverlapsElement(const AElement* other) const
{
    return OverlapsPolygon(other->GetPolygon());
}

bool AElement::IntersectsSegment(const APoint& start, const APoint& end) const
{
    int r = GetPolygon().SegmentRelationToPolygon(ALine(start, end));
    return r == APointList::kSegmentCrossesPolygon || r == APointList::kSegmentInsidePolygon;
}

bool AElement::ContainsPoint(const APoint& p) const
{
    return GetPolygon().LocatePoint(p) != APointList::kOutside;
}

bool AElement::IsInsidePolygon(const APointList& polygon) const
{
    // The relation tells how the argument lies to this outline, so "around" means the given
    // polygon encloses the element.
    return GetPolygon().RelationToPolygon(polygon) == APointList::kPolygonAround;
}

void AElement::ReplaceNode(AMeshNode* oldNode, AMeshNode* newNode)
{
    // Replacing a node by itself would drop the element from the node's list.
    if (oldNode == newNode)
        return;
    // Changes one slot, the highest that matches. A null oldNode therefore fills the last empty
    // slot: with A, null, null, the new node lands in slot 2.
    for (int i = NodeCount() - 1; i >= 0; --i) {
        if (GetNode(static_cast<uint16_t>(i)) == oldNode) {
            SetNode(static_cast<uint16_t>(i), newNode);
            break;
        }
    }
    if (newNode)
        newNode->AddElement(this);
    if (oldNode)
        oldNode->RemoveElement(this);
}

double AElement::Area() const
{
    // Taken about the first corner: products of coordinates far from the origin (a UTM grid)
    // would lose a small element's area, and its sign with it.
    const uint16_t n = NodeCount();
    if (n < 3)
        return 0;
    const APoint o = GetNode(0)->GetPosition();
    double twice = 0;
    // Adds up a fan of triangles from corner 0. For (0, 0), (4, 0), (4, 3) the single term is 4 *
    // 3 - 4 * 0 = 12, so the area is 6. Listing the corners the other way round gives -6.
    for (uint16_t i = 1; i + 1 < n; ++i) {
        const APoint p = GetNode(i)->GetPosition(), q = GetNode(i + 1)->GetPosition();
        twice += (p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y);
    }
    return twice / 2;
}

// The mean of the corners, not weighted by area: (0, 0), (6, 0), (0, 3) give (2, 1). Without nodes
// the sum is returned as it stands, avoiding a division by zero.
APoint AElement::Centroid() const
{
    uint16_t n = NodeCount();
    APoint sum;
    for (uint16_t i = 0; i < n; ++i)
        sum += GetNode(i)->GetPosition();
    return n > 0 ? APoint(sum.x / n, sum.y / n) : sum;
}

double AElement::MaxCornerCosine() const
{
    // CornerCosine's values, with each corner's position read once.
    constexpr uint16_t kFew = 8;
    const uint16_t n = NodeCount();
    // Zero is a low enough start for triangles and quadrilaterals, whose smallest angle is at most
    // 90 degrees.
    double largest = 0;
    // More corners than the local array holds are handled one at a time instead.
    if (n > kFew) {
        for (uint16_t i = 0; i < n; ++i)
            largest = std::max(largest, CornerCosine(i));
        return largest;
    }
    APoint corners[kFew];
    for (uint16_t i = 0; i < n; ++i)
        corners[i] = GetNode(i)->GetPosition();
    for (uint16_t i = 0; i < n; ++i) {
        const APoint& p = corners[i];
        const APoint& q = corners[(i + 1) % n];
        const APoint& r = corners[(n + i - 1) % n];
        double a = p.SquaredDistance(q);
        double b = p.SquaredDistance(r);
        double c = q.SquaredDistance(r);
        // A side of zero length makes this 0 / 0, which is NaN. With largest as the first
        // argument, std::max then keeps largest, so the argument order matters.
        largest = std::max(largest, (a + b - c) / (2 * std::sqrt(a * b)));
    }
    return largest;
}

// One boundary node is enough, so an element touching the boundary at a single corner counts.
bool AElement::IsOnBoundary() const
{
    for (uint16_t i = 0; i < NodeCount(); ++i)
        if (GetNode(i)->IsOnBoundary())
            return true;
    return false;
}

double AElement::CornerCosine(uint16_t index) const
{
    uint16_t n = NodeCount();
    APoint p = GetNode(index)->GetPosition();
    APoint q = GetNode(static_cast<uint16_t>((index + 1) % n))->GetPosition();
    // Adding n before subtracting keeps the index from going negative at corner 0.
    APoint r = GetNode(static_cast<uint16_t>((n + index - 1) % n))->GetPosition();
    double a = p.SquaredDistance(q);
    double b = p.SquaredDistance(r);
    double c = q.SquaredDistance(r);
    // Law of cosines on squared lengths: adjacent sides 3 and 4 with 5 opposite give (9 + 16 - 25)
    // / 24 = 0, a right angle.
    return (a + b - c) / (2 * std::sqrt(a * b));
}

// Searches the list of the side's first node for another element that also has the second, so it
// relies on the nodes' lists being current. The first match wins, and null means nothing lies
// across.
AElement* AElement::NeighbourAcross(uint16_t index) const
{
    uint16_t n = NodeCount();
    AMeshNode* from = GetNode(index);
    AMeshNode* to = GetNode(static_cast<uint16_t>((index + 1) % n));
    for (int32_t i = 0; i < from->ElementCount(); ++i) {
        AElement* other = from->ElementAt(i);
        if (other != this && other->HasNode(to))
            return other;
    }
    return nullptr;
}

void AElement::Moved(bool) {}

void AElement::SwapEdge() {}

void AElement::RegisterEdgeMidpoints(ARefineCommand&) {}

void AElement::Split(ALayerView*, ARefineCommand&) {}

ARect AElement::BoundingRect() const
{
    // Built from the extremes: growing a rectangle at the origin would drop that corner.
    uint16_t n = NodeCount();
    if (n == 0)
        return ARect();
    APoint lo = GetNode(0)->GetPosition();
    APoint hi = lo;
    for (uint16_t i = 1; i < n; ++i) {
        APoint p = GetNode(i)->GetPosition();
        lo = APoint(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = APoint(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    return ARect(lo, hi);
}

// Passing null asks whether any slot is empty.
bool AElement::HasNode(const AMeshNode* node) const
{
    for (uint16_t i = 0; i < NodeCount(); ++i)
        if (GetNode(i) == node)
            return true;
    return false;
}
