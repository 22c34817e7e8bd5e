#include "AMeshNode.h"

#include <cmath>
#include <vector>

#include "AElement.h"
#include "AMeshIndex.h"

namespace {

// The smoothing rule takes pi as this value, in the angles and their conversion.
constexpr double kPi = 3.1415926;
constexpr double kMinGap = 22.5;
// The elements around an inner node of a regular mesh.
constexpr uint32_t kElementsAround = 6;

double AngleDegrees(const APoint& from, const APoint& to)
{
    double a = std::atan2(to.y - from.y, to.x - from.x);
    if (a < 0)
        a += 2 * kPi;
    return a * 180 / kPi;
}

// The ring of neighbours sorted by angle around the node, closed by the first again.
struct Ring {
    std::vector<APoint> points;
    std::vector<double> angles;
};

void SortedRing(const APoint& centre, const YBlock<AMeshNode*>& neighbours, Ring& ring)
{
    int32_t n = neighbours.Count();
    ring.points.resize(n + 1);
    ring.angles.resize(n + 1);
    for (int32_t i = 0; i < n; ++i) {
        ring.points[i] = neighbours.Item(i)->GetPosition();
        ring.angles[i] = AngleDegrees(centre, ring.points[i]);
    }
    // Bubble sort: a neighbour moves only past a strictly larger angle.
    for (int32_t pass = 0; pass + 1 < n; ++pass) {
        for (int32_t i = 0; i + 1 < n - pass; ++i) {
            if (ring.angles[i] > ring.angles[i + 1]) {
                std::swap(ring.angles[i], ring.angles[i + 1]);
                std::swap(ring.points[i], ring.points[i + 1]);
            }
        }
    }
    ring.points[n] = ring.points[0];
    ring.angles[n] = ring.angles[0] + 360;
}

// The area-weighted centroid of the fan (centre, ring i, ring i + 1); false when every weight is 0.
bool FanCentroid(const APoint& centre, const Ring& ring, APoint& target)
{
    double sumW = 0;
    double sumX = 0;
    double sumY = 0;
    for (size_t i = 0; i + 1 < ring.points.size(); ++i) {
        const APoint& p = ring.points[i];
        const APoint& q = ring.points[i + 1];
        double w = std::fabs((p.x - centre.x) * (q.y - centre.y) - (q.x - centre.x) * (p.y - centre.y));
        sumW += w;
        sumX += w * (centre.x + p.x + q.x) / 3;
        sumY += w * (centre.y + p.y + q.y) / 3;
    }
    if (sumW == 0)
        return false;
    target = APoint(sumX / sumW, sumY / sumW);
    return true;
}

// Whether the ring seen from the target keeps its order and shrinks no small gap.
bool AcceptsMove(const APoint& target, const Ring& ring)
{
    size_t n = ring.points.size() - 1;
    // Kept from call to call: smoothing asks this for every node of a mesh.
    thread_local std::vector<double> b;
    b.resize(n + 1);
    for (size_t i = 0; i < n; ++i) {
        b[i] = AngleDegrees(target, ring.points[i]);
        if (std::fabs(b[i] - ring.angles[i]) > 180)
            b[i] += ring.angles[i] >= 180 ? 360 : -360;
    }
    b[n] = b[0] + 360;
    for (size_t i = 0; i < n; ++i) {
        double gap = b[i + 1] - b[i];
        if (!(b[i + 1] >= b[i]))
            return false;
        // Each element of the fan keeps a positive area: a gap of half a turn or more inverts one.
        const APoint& p = ring.points[i];
        const APoint& q = ring.points[i + 1];
        if (!((p.x - target.x) * (q.y - target.y) - (q.x - target.x) * (p.y - target.y) > 0))
            return false;
        if (gap < kMinGap && gap < ring.angles[i + 1] - ring.angles[i])
            return false;
    }
    return true;
}

} // namespace

AMeshNode::AMeshNode() = default;

AMeshNode::AMeshNode(const APoint& position) : position_(position), elements_(kElementsAround) {}

AMeshNode::AMeshNode(const AMeshNode& other)
    : AObject(other),
      number_(other.number_),
      position_(other.position_),
      elements_(other.elements_),
      fixed_(other.fixed_)
{}

AMeshNode& AMeshNode::operator=(const AMeshNode& other)
{
    AObject::operator=(other);
    number_ = other.number_;
    position_ = other.position_;
    elements_ = other.elements_;
    fixed_ = other.fixed_;
    AMeshIndex::NoteGeometryChange();
    return *this;
}

AMeshNode::~AMeshNode() = default;

void AMeshNode::Moved() {}

int32_t AMeshNode::GetNumber() const
{
    return number_;
}

void AMeshNode::SetNumber(int32_t number)
{
    number_ = number;
}

void AMeshNode::SetPosition(const APoint& position)
{
    position_ = position;
    AMeshIndex::NoteGeometryChange();
}

void AMeshNode::TakeElementsFrom(AMeshNode* other)
{
    if (other == this)
        return;
    YBlock<AElement*> taken(other->elements_);
    for (int32_t i = 0; i < taken.Count(); ++i)
        taken.Item(i)->ReplaceNode(other, this);
}

void AMeshNode::AddElement(AElement* element)
{
    // Room for the six elements around an inner node at once, as a node made at a position has.
    if (elements_.Capacity() == 0)
        elements_.SetCapacity(kElementsAround);
    elements_.AddUnique(element);
}

void AMeshNode::RemoveElement(AElement* element)
{
    int32_t i = elements_.Find(element);
    if (i >= 0)
        elements_.RemoveAt(i);
}

void AMeshNode::SetFixed(int32_t fixed)
{
    fixed_ = fixed;
}

int32_t AMeshNode::IsFixed() const
{
    return fixed_;
}

APoint AMeshNode::GetPosition() const
{
    return position_;
}

int32_t AMeshNode::ElementCount() const
{
    return elements_.Count();
}

AElement* AMeshNode::ElementAt(int32_t index) const
{
    return elements_.Item(index);
}

void AMeshNode::GetNeighbours(YBlock<AMeshNode*>& neighbours) const
{
    neighbours.SetCount(0);
    neighbours.Reserve(2 * elements_.Count());
    for (int32_t e = 0; e < elements_.Count(); ++e) {
        const AElement* element = elements_.Item(e);
        for (uint16_t k = 0; k < element->NodeCount(); ++k) {
            AMeshNode* node = element->GetNode(k);
            if (node && node != this)
                neighbours.AddUnique(node);
        }
    }
}

bool AMeshNode::IsOnBoundary() const
{
    // A node on the boundary has a neighbour that an odd number of its elements share.
    AMeshNode* few[32];
    std::vector<AMeshNode*> many;
    AMeshNode** odd = few;
    if (2 * elements_.Count() + 1 > 32) {
        many.resize(2 * elements_.Count() + 1);
        odd = many.data();
    }
    int32_t count = 0;
    for (int32_t e = elements_.Count() - 1; e >= 0; --e) {
        const AElement* element = elements_.Item(e);
        for (uint16_t k = 0; k < element->NodeCount(); ++k) {
            AMeshNode* node = element->GetNode(k);
            if (node == this)
                continue;
            int32_t i = 0;
            while (i < count && odd[i] != node)
                ++i;
            if (i < count)
                odd[i] = odd[--count];
            else
                odd[count++] = node;
        }
    }
    return count > 0;
}

void AMeshNode::Smooth()
{
    if (fixed_ != 0 || IsOnBoundary())
        return;
    // Kept from node to node: a pass over a mesh would allocate them for each.
    thread_local YBlock<AMeshNode*> neighbours;
    thread_local Ring ring;
    GetNeighbours(neighbours);
    if (neighbours.Count() == 0)
        return;
    SortedRing(position_, neighbours, ring);
    APoint target;
    if (FanCentroid(position_, ring, target) && AcceptsMove(target, ring))
        SetPosition(target);
}
