#include "AContourFamily.h"

#include <algorithm>
#include <cmath>

#include "AInterpolator.h"
#include "ATaggedPoint.h"

namespace {

const double kTolerance = 1e-6;
const double kNoSegment = 1e50;

// A box around a point that holds every contour that can contain it or lie
// within the tolerance of it.
double Reach(double v, double tolerance)
{
    return tolerance + kTolerance + 1e-9 * std::fabs(v);
}

bool IsFinite(const APoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

AContourFamily::AContourFamily() : contours_(8), interpolator_(A_NEW AInterpolator)
{
    if (interpolator_ != nullptr)
        interpolator_->SetOwner(this);
}

AContourFamily::~AContourFamily()
{
    contours_.DeleteAll();
    if (interpolator_ != nullptr)
        A_DELETE(interpolator_);
}

void AContourFamily::AddContour(AContour* contour)
{
    contour->SetSerial(NextContourNumber());
    contours_.InsertAt(contour, -1);
    bySerial_[contour->GetSerial()] = contour;
    SortByNesting();
    MarkDirty();
}

void AContourFamily::RemoveContour(AContour* contour)
{
    int32_t at = contours_.Find(contour);
    if (at < 0)
        return;
    contours_.RemoveAt(at);
    bySerial_.erase(contour->GetSerial());
    SortByNesting();
    MarkDirty();
}

int32_t AContourFamily::ContourCount() const
{
    return contours_.Count();
}

AContour* AContourFamily::ContourAt(int32_t i) const
{
    return contours_.Item(i);
}

AContour* AContourFamily::GetContour(int32_t i) const
{
    return contours_.Item(i);
}

AContour* AContourFamily::ContourWithSerial(uint32_t serial) const
{
    auto found = bySerial_.find(serial);
    return found == bySerial_.end() ? nullptr : found->second;
}

bool AContourFamily::NoContourCrossesSegment(const ALine& segment) const
{
    for (int32_t i = 0; i < contours_.Count(); ++i)
        if (contours_.Item(i)->RelationToSegment(segment) == AContour::kSegmentContact)
            return false;
    return true;
}

bool AContourFamily::NoContourCrossesPolygon(const APointList& points) const
{
    for (int32_t i = 0; i < contours_.Count(); ++i)
        if (contours_.Item(i)->RelationToPolygon(points) == AContour::kCrossing)
            return false;
    return true;
}

bool AContourFamily::NoContourCrossesContour(const AContour& contour) const
{
    for (int32_t i = 0; i < contours_.Count(); ++i)
        if (contour.RelationToContour(*contours_.Item(i)) == AContour::kCrossing)
            return false;
    return true;
}

bool AContourFamily::ContoursAreDisjoint() const
{
    for (int32_t i = 0; i < contours_.Count(); ++i)
        for (int32_t j = i + 1; j < contours_.Count(); ++j)
            if (contours_.Item(i)->RelationToContour(*contours_.Item(j)) == AContour::kCrossing)
                return false;
    return true;
}

void AContourFamily::MarkDirty()
{
    dirty_ = true;
    queryGridValid_ = false;
}

uint32_t AContourFamily::NextContourNumber()
{
    return serialCounter_++;
}

double AContourFamily::SampleValue(uint64_t, AEvalContext&)
{
    return 0;
}

double AContourFamily::ValueAt(const AEvalContext& context)
{
    if (interpolator_ == nullptr)
        return 0;
    if (dirty_)
        RebuildInterpolator();
    return interpolator_->ValueAt(context);
}

void AContourFamily::RebuildInterpolator()
{
    if (interpolator_ == nullptr) {
        dirty_ = false;
        return;
    }
    interpolator_->Clear();
    // Segments of length 0 would make the step 0; they still give their start.
    double spacing = kNoSegment;
    for (int32_t i = 0; i < contours_.Count(); ++i) {
        const APointList& points = contours_.Item(i)->Points();
        for (int32_t j = 0; j + 1 < points.Count(); ++j) {
            double length = points.GetPoint(j).Distance(points.GetPoint(j + 1));
            if (length > 0)
                spacing = std::min(spacing, length);
        }
    }
    interpolator_->SetSpacing(spacing);
    for (int32_t i = 0; i < contours_.Count(); ++i) {
        AContour* c = contours_.Item(i);
        const APointList& points = c->Points();
        int32_t n = points.Count();
        for (int32_t j = 0; j + 1 < n; ++j)
            interpolator_->AddSegmentSamples(points.GetPoint(j), points.GetPoint(j + 1),
                                             ATaggedPoint::MakeTag(c->GetSerial(), j),
                                             ATaggedPoint::MakeTag(c->GetSerial(), j + 1));
        if (n > 0 && !c->IsClosed())
            interpolator_->AddSample(points.GetPoint(n - 1), ATaggedPoint::MakeTag(c->GetSerial(), n - 1));
    }
    dirty_ = false;
}

void AContourFamily::NumberSlots()
{
    for (int32_t i = 0; i < contours_.Count(); ++i)
        contours_.Item(i)->slot_ = i;
}

const AContourGrid& AContourFamily::QueryGrid()
{
    if (!queryGridValid_) {
        queryGrid_.Build(contours_, false);
        NumberSlots();
        queryGridValid_ = true;
    }
    return queryGrid_;
}

void AContourFamily::Candidates(double x0, double y0, double x1, double y1, std::vector<int32_t>& out)
{
    if (std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)) {
        QueryGrid().Query(x0, y0, x1, y1, out);
        return;
    }
    out.clear();
    for (int32_t i = 0; i < contours_.Count(); ++i)
        out.push_back(i);
}

AContour* AContourFamily::InnermostContourAt(const APoint& p, bool noFallback)
{
    if (contours_.Count() == 0)
        return nullptr;
    std::vector<int32_t> candidates;
    Candidates(p.x - Reach(p.x, 0), p.y - Reach(p.y, 0), p.x + Reach(p.x, 0), p.y + Reach(p.y, 0), candidates);
    // The pass descends the nesting tree; a contour that cannot contain the
    // point never becomes the current one, so only candidates need a look.
    AContour* current = nullptr;
    for (int32_t i : candidates) {
        AContour* c = contours_.Item(i);
        if (c->GetParent() != current)
            continue;
        bool inside = c->IsClosed() && c->Points().LocatePoint(p) == APointList::kInside;
        if (inside || (c->IsOnePoint() && c->GetVertex(0).IsNear(p, kTolerance)))
            current = c;
    }
    if (current != nullptr || noFallback)
        return current;
    return Fallback(p);
}

AContour* AContourFamily::Fallback(const APoint& p)
{
    AContour* best = nullptr;
    double bestDistance = 0;
    for (int32_t i = 0; i < contours_.Count(); ++i) {
        AContour* c = contours_.Item(i);
        if (c->GetParent() != nullptr || c->IsOnePoint())
            continue;
        double d = c->SignedDistance(p);
        if (best == nullptr || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

AContour* AContourFamily::FindContourNear(const APoint& p, double tolerance)
{
    if (tolerance < 0)
        return InnermostContourAt(p, false);
    if (tolerance == 0)
        return InnermostContourAt(p, true);
    // A one-point contour may set the best distance up to the tolerance times
    // the square root of two, so the box reaches a little further.
    double reachX = Reach(p.x, 1.5 * tolerance), reachY = Reach(p.y, 1.5 * tolerance);
    std::vector<int32_t> candidates;
    Candidates(p.x - reachX, p.y - reachY, p.x + reachX, p.y + reachY, candidates);
    double best = tolerance;
    AContour* nearest = nullptr;
    AContour* enclosing = nullptr;
    for (int32_t i : candidates) {
        AContour* c = contours_.Item(i);
        double d = c->SignedDistance(p);
        if (c->IsOnePoint() && c->GetVertex(0).IsNear(p, tolerance)) {
            nearest = enclosing = c;
            best = d;
        } else if (std::fabs(d) < best) {
            nearest = c;
            best = std::fabs(d);
        }
        if (nearest == nullptr && d <= 0 && (enclosing == nullptr || c->NestingTo(*enclosing) == AContour::kThisInside))
            enclosing = c;
    }
    return nearest != nullptr ? nearest : enclosing;
}

void AContourFamily::SortByNesting()
{
    queryGridValid_ = false;
    ComputeParents();
    OrderByPlacement();
}

// Every contour's parent as the literal pair loop finds it: only closed
// contours whose rectangle holds the first vertex can be a parent, and they
// are tried in array order.
void AContourFamily::ComputeParents()
{
    closedGrid_.Build(contours_, true);
    std::vector<int32_t> candidates;
    for (int32_t i = 0; i < contours_.Count(); ++i) {
        AContour* c = contours_.Item(i);
        c->ClearParent();
        c->SetParent(ParentOf(c, candidates));
    }
}

AContour* AContourFamily::ParentOf(AContour* c, std::vector<int32_t>& candidates) const
{
    if (c->VertexCount() == 0)
        return nullptr;
    APoint p = c->GetVertex(0);
    if (IsFinite(p)) {
        closedGrid_.Query(p.x - Reach(p.x, 0), p.y - Reach(p.y, 0), p.x + Reach(p.x, 0), p.y + Reach(p.y, 0),
                          candidates);
    } else {
        candidates.clear();
        for (int32_t i = 0; i < contours_.Count(); ++i)
            candidates.push_back(i);
    }
    AContour* parent = nullptr;
    for (int32_t j : candidates) {
        AContour* d = contours_.Item(j);
        if (c->NestingTo(*d) != AContour::kThisInside)
            continue;
        if (parent == nullptr || d->NestingTo(*parent) == AContour::kThisInside)
            parent = d;
    }
    return parent;
}

// Steps 2 and 3 of the nesting sort without moving contours one by one. The
// result is a preorder of the parent forest: top-level contours in array
// order, each subtree behind its root, and children in reverse order of
// placement. Placing goes pass by pass and, within a pass, in array order: a
// child of a top-level contour is placed in the first pass, any other in its
// parent's pass when it follows its parent in the array, one pass later
// otherwise. Contours whose parent chain never reaches the top (a cycle, only
// possible between crossing contours) are placed when a pass places nothing:
// the first of them in array order loses its parent and joins the top level.
void AContourFamily::OrderByPlacement()
{
    int32_t n = contours_.Count();
    NumberSlots();
    std::vector<int32_t> parent(n), pass(n, -1), roots;
    std::vector<std::vector<int32_t>> children(n);
    for (int32_t i = 0; i < n; ++i) {
        AContour* p = contours_.Item(i)->GetParent();
        parent[i] = p != nullptr ? p->slot_ : -1;
        if (parent[i] < 0)
            roots.push_back(i);
        else
            children[parent[i]].push_back(i);
    }
    std::vector<int32_t> stack;
    auto placeTree = [&](int32_t root) {
        pass[root] = 0;
        stack.assign(1, root);
        while (!stack.empty()) {
            int32_t p = stack.back();
            stack.pop_back();
            for (int32_t c : children[p]) {
                if (pass[c] >= 0)
                    continue;
                pass[c] = parent[p] < 0 || pass[p] == 0 ? 1 : pass[p] + (c < p ? 1 : 0);
                stack.push_back(c);
            }
        }
    };
    size_t topLevel = roots.size();
    for (size_t r = 0; r < topLevel; ++r)
        placeTree(roots[r]);
    for (int32_t i = 0; i < n; ++i) {
        if (pass[i] >= 0)
            continue;
        contours_.Item(i)->ClearParent();
        parent[i] = -1;
        roots.push_back(i);
        placeTree(i);
    }
    // Siblings stand in reverse order of (pass, array position).
    for (int32_t i = 0; i < n; ++i) {
        std::vector<int32_t>& list = children[i];
        std::erase_if(list, [&](int32_t c) { return parent[c] != i; });
        std::sort(list.begin(), list.end(),
                  [&](int32_t a, int32_t b) { return pass[a] != pass[b] ? pass[a] > pass[b] : a > b; });
    }
    std::vector<AContour*> order;
    order.reserve(n);
    for (int32_t root : roots) {
        stack.assign(1, root);
        while (!stack.empty()) {
            int32_t p = stack.back();
            stack.pop_back();
            order.push_back(contours_.Item(p));
            for (auto c = children[p].rbegin(); c != children[p].rend(); ++c)
                stack.push_back(*c);
        }
    }
    for (int32_t i = 0; i < n; ++i)
        contours_.At(i) = order[i];
    NumberSlots();
}
