#include "AContourFamily.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_set>

#include "AInterpolator.h"
#include "ALine.h"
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
    Materialize();
    contours_.DeleteAll();
    if (interpolator_ != nullptr)
        A_DELETE(interpolator_);
}

void AContourFamily::AddContour(AContour* contour)
{
    ++generation_;
    ++parentsVersion_;
    contour->SetSerial(NextContourNumber());
    bySerial_[contour->GetSerial()] = contour;
    contour->ClearParent();
    contour->prev_ = contour->next_ = contour->firstChild_ = contour->lastChild_ = nullptr;
    if (contactsValid_)
        EnsureIndex();
    if (contactsValid_ && indexValid_) {
        int64_t contacts = ContactsOf(contour);
        if (contacts == 0 && contactPairs_ == 0) {
            PlaceNew(contour);
            index_.Insert(contour);
            ++count_;
            orderStale_ = true;
            if (count_ > 2 * indexBase_ + 64)
                RebuildIndex();
            dirty_ = true;
            ConfirmMoved({contour});
            return;
        }
    }
    Materialize();
    contours_.InsertAt(contour, -1);
    ++count_;
    FullSort();
    dirty_ = true;
    ConfirmMoved({contour});
}

void AContourFamily::RemoveContour(AContour* contour)
{
    if (ContourWithSerial(contour->GetSerial()) != contour)
        return;
    ++generation_;
    bySerial_.erase(contour->GetSerial());
    ++parentsVersion_;
    if (contactsValid_ && contactPairs_ == 0)
        EnsureIndex();
    if (contactsValid_ && indexValid_ && contactPairs_ == 0) {
        index_.Remove(contour);
        DetachFast(contour);
        --count_;
        orderStale_ = true;
    } else {
        Materialize();
        contours_.RemoveAt(contours_.Find(contour));
        --count_;
        FullSort();
    }
    contour->ClearParent();
    contour->prev_ = contour->next_ = contour->firstChild_ = contour->lastChild_ = nullptr;
    contour->slot_ = -1;
    dirty_ = true;
}

int32_t AContourFamily::ContourCount() const
{
    return count_;
}

AContour* AContourFamily::ContourAt(int32_t i) const
{
    Materialize();
    return contours_.Item(i);
}

AContour* AContourFamily::GetContour(int32_t i) const
{
    return ContourAt(i);
}

AContour* AContourFamily::ContourWithSerial(uint32_t serial) const
{
    auto found = bySerial_.find(serial);
    return found == bySerial_.end() ? nullptr : found->second;
}

bool AContourFamily::NoContourCrossesSegment(const ALine& segment) const
{
    Materialize();
    for (int32_t i = 0; i < contours_.Count(); ++i)
        if (contours_.Item(i)->RelationToSegment(segment) == AContour::kSegmentContact)
            return false;
    return true;
}

// Only members whose rectangles meet the points' can cross or touch them.
bool AContourFamily::NoContourCrossesPolygon(const APointList& points) const
{
    return !AnyMemberAlong(points, [&](AContour* c) { return c->MeetsPolygon(points); });
}

void AContourFamily::CandidatesMeeting(const ARect& rect, std::vector<AContour*>& out) const
{
    EnsureIndex();
    const double rx = Reach(std::max(std::fabs(rect.GetX()), std::fabs(rect.GetMaxX())), 0);
    const double ry = Reach(std::max(std::fabs(rect.GetY()), std::fabs(rect.GetMaxY())), 0);
    index_.Query(rect.GetX() - rx, rect.GetY() - ry, rect.GetMaxX() + rx, rect.GetMaxY() + ry, out);
}

std::vector<APoint> AContourFamily::PathOf(const APointList& points, double& rx, double& ry) const
{
    EnsureIndex();
    const ARect rect = points.GetBounds();
    rx = Reach(std::max(std::fabs(rect.GetX()), std::fabs(rect.GetMaxX())), 0);
    ry = Reach(std::max(std::fabs(rect.GetY()), std::fabs(rect.GetMaxY())), 0);
    std::vector<APoint> path(static_cast<size_t>(points.Count()));
    for (int32_t i = 0; i < points.Count(); ++i)
        path[size_t(i)] = points.GetPoint(i);
    return path;
}

void AContourFamily::CandidatesAlong(const APointList& points, std::vector<AContour*>& out) const
{
    double rx = 0, ry = 0;
    const std::vector<APoint> path = PathOf(points, rx, ry);
    index_.QueryPath(path, rx, ry, out);
}

bool AContourFamily::AnyMemberAlong(const APointList& points, const std::function<bool(AContour*)>& test) const
{
    double rx = 0, ry = 0;
    const std::vector<APoint> path = PathOf(points, rx, ry);
    return index_.AnyAlongPath(path, rx, ry, test);
}

void AContourFamily::SortInFamilyOrder(std::vector<AContour*>& members) const
{
    Materialize();
    std::sort(members.begin(), members.end(), [](AContour* a, AContour* b) { return a->slot_ < b->slot_; });
}

bool AContourFamily::NoContourCrossesContour(const AContour& contour) const
{
    Materialize();
    for (int32_t i = 0; i < contours_.Count(); ++i)
        if (contour.MeetsContour(*contours_.Item(i)))
            return false;
    return true;
}

namespace {

// A contour's rectangle grown by the touching tolerance, so that two contours
// whose grown rectangles are apart neither cross nor touch.
ARect ReachRect(const AContour* c)
{
    ARect r = c->BoundingRect();
    double rx = Reach(std::max(std::fabs(r.GetX()), std::fabs(r.GetMaxX())), 0);
    double ry = Reach(std::max(std::fabs(r.GetY()), std::fabs(r.GetMaxY())), 0);
    return ARect(r.GetX() - rx, r.GetY() - ry, r.GetMaxX() + rx, r.GetMaxY() + ry);
}

bool RectsMeet(const ARect& a, const ARect& b)
{
    return !(a.GetMaxX() < b.GetX() || b.GetMaxX() < a.GetX() || a.GetMaxY() < b.GetY() || b.GetMaxY() < a.GetY());
}

bool PairCrosses(const AContour* earlier, const AContour* later)
{
    return earlier->MeetsContour(*later);
}

} // namespace

// The pairs whose grown rectangles overlap in x, found by a sweep; the
// answer is that of the loop over every pair.
bool AContourFamily::ContoursAreDisjoint() const
{
    Materialize();
    const int32_t n = contours_.Count();
    std::vector<ARect> rects(static_cast<size_t>(n));
    std::vector<int32_t> byLeft(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        rects[size_t(i)] = ReachRect(contours_.Item(i));
        byLeft[size_t(i)] = i;
    }
    std::sort(byLeft.begin(), byLeft.end(),
              [&](int32_t a, int32_t b) { return rects[size_t(a)].GetX() < rects[size_t(b)].GetX(); });
    for (size_t k = 0; k < byLeft.size(); ++k) {
        const int32_t i = byLeft[k];
        for (size_t l = k + 1; l < byLeft.size() && rects[size_t(byLeft[l])].GetX() <= rects[size_t(i)].GetMaxX();
             ++l) {
            const int32_t j = byLeft[l];
            if (!RectsMeet(rects[size_t(i)], rects[size_t(j)]))
                continue;
            const int32_t lo = std::min(i, j), hi = std::max(i, j);
            if (PairCrosses(contours_.Item(lo), contours_.Item(hi)))
                return false;
        }
    }
    return true;
}

bool AContourFamily::MovedContoursAreDisjoint(const std::vector<AContour*>& moved) const
{
    if (!knownDisjoint_)
        return ContoursAreDisjoint();
    return !AnyCrossingWith(moved);
}

bool AContourFamily::AnyCrossingWith(const std::vector<AContour*>& moved) const
{
    // Without a member near a moved one there is no pair to ask, in any order.
    if (indexValid_ && !AnyMemberNear(moved))
        return false;
    Materialize();
    std::vector<bool> isMoved(size_t(contours_.Count()), false);
    for (AContour* m : moved)
        isMoved[size_t(m->slot_)] = true;
    std::vector<AContour*> candidates;
    for (AContour* m : moved) {
        const ARect r = ReachRect(m);
        // The index holds the geometry it was built on: after a tentative
        // move only the scan of every member is sure.
        if (indexValid_) {
            candidates.clear();
            index_.Query(r.GetX(), r.GetY(), r.GetMaxX(), r.GetMaxY(), candidates);
        } else {
            candidates.assign(contours_.Data(), contours_.Data() + contours_.Count());
        }
        for (AContour* c : candidates) {
            // A pair of two moved contours is asked once, from the earlier one.
            if (c == m || (isMoved[size_t(c->slot_)] && c->slot_ < m->slot_) || !RectsMeet(r, ReachRect(c)))
                continue;
            if (m->slot_ < c->slot_ ? PairCrosses(m, c) : PairCrosses(c, m))
                return true;
        }
    }
    return false;
}

bool AContourFamily::AnyMemberNear(const std::vector<AContour*>& moved) const
{
    std::vector<AContour*> candidates;
    for (AContour* m : moved) {
        const ARect r = ReachRect(m);
        candidates.clear();
        index_.Query(r.GetX(), r.GetY(), r.GetMaxX(), r.GetMaxY(), candidates);
        for (AContour* c : candidates)
            if (c != m && RectsMeet(r, ReachRect(c)))
                return true;
    }
    return false;
}

void AContourFamily::PrepareLocalCheck()
{
    Materialize();
    EnsureIndex();
}

void AContourFamily::CandidatesAfterMove(const ARect& box, const std::vector<AContour*>& moved,
                                         std::vector<AContour*>& out) const
{
    out.clear();
    index_.Query(box.GetX(), box.GetY(), box.GetMaxX(), box.GetMaxY(), out);
    std::erase_if(out, [&](AContour* c) { return std::find(moved.begin(), moved.end(), c) != moved.end(); });
    out.insert(out.end(), moved.begin(), moved.end());
}

bool AContourFamily::MovedContoursCrossLocally(const std::vector<AContour*>& moved) const
{
    std::vector<AContour*> candidates;
    for (size_t k = 0; k < moved.size(); ++k) {
        AContour* m = moved[k];
        const ARect r = ReachRect(m);
        CandidatesAfterMove(r, moved, candidates);
        for (AContour* c : candidates) {
            // A pair of two moved contours is asked once, from the earlier one.
            const auto at = std::find(moved.begin(), moved.end(), c);
            if (c == m || (at != moved.end() && c->slot_ < m->slot_) || !RectsMeet(r, ReachRect(c)))
                continue;
            if (m->slot_ < c->slot_ ? PairCrosses(m, c) : PairCrosses(c, m))
                return true;
        }
    }
    return false;
}

AContour* AContourFamily::EnclosingAfterMove(const AContour* c, const std::vector<AContour*>& moved) const
{
    const APoint p = c->GetVertex(0);
    std::vector<AContour*> candidates;
    const double rx = Reach(p.x, 0), ry = Reach(p.y, 0);
    CandidatesAfterMove(ARect(p.x - rx, p.y - ry, p.x + rx, p.y + ry), moved, candidates);
    // Without contacts the enclosing contours nest, so the innermost does not
    // depend on the order of the candidates.
    AContour* parent = nullptr;
    for (AContour* d : candidates)
        if (d != c && d->IsClosed() && c->NestingTo(*d) == AContour::kThisInside &&
            (parent == nullptr || d->NestingTo(*parent) == AContour::kThisInside))
            parent = d;
    return parent;
}

bool AContourFamily::MoveKeepsParents(const std::vector<AContour*>& moved, const std::vector<ARect>& former) const
{
    auto keeps = [&](const AContour* c) {
        if (c->VertexCount() == 0)
            return c->GetParent() == nullptr;
        return IsFinite(c->GetVertex(0)) && EnclosingAfterMove(c, moved) == c->GetParent();
    };
    for (AContour* m : moved)
        if (!keeps(m))
            return false;
    // The reach of the full sort after a move: where the moved contours are and were.
    const std::vector<ARect> reach = MoveReach(moved, former);
    std::vector<AContour*> candidates;
    for (const ARect& box : reach) {
        CandidatesAfterMove(box, moved, candidates);
        for (AContour* c : candidates) {
            if (c->VertexCount() == 0 || std::find(moved.begin(), moved.end(), c) != moved.end())
                continue;
            const APoint p = c->GetVertex(0);
            const bool reached = p.x >= box.GetX() && p.x <= box.GetMaxX() && p.y >= box.GetY() && p.y <= box.GetMaxY();
            if (reached && !keeps(c))
                return false;
        }
    }
    return true;
}

void AContourFamily::MembersMoved(const std::vector<AContour*>& moved)
{
    ++generation_;
    dirty_ = true;
    contactsValid_ = false;
    if (!indexValid_)
        return;
    for (AContour* m : moved) {
        index_.Remove(m);
        index_.Insert(m);
    }
}

bool AContourFamily::CheckCrossings()
{
    knownDisjoint_ = ContoursAreDisjoint();
    return knownDisjoint_;
}

void AContourFamily::ConfirmMoved(const std::vector<AContour*>& moved)
{
    if (knownDisjoint_)
        knownDisjoint_ = !AnyCrossingWith(moved);
}

void AContourFamily::MarkDirty()
{
    ++parentsVersion_;
    dirty_ = true;
    indexValid_ = false;
    ++generation_;
    contactsValid_ = false;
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
    Materialize();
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

void AContourFamily::NumberSlots() const
{
    for (int32_t i = 0; i < contours_.Count(); ++i)
        contours_.Item(i)->slot_ = i;
}

void AContourFamily::EnsureIndex() const
{
    if (indexValid_)
        return;
    Materialize();
    std::vector<AContour*> all(contours_.Data(), contours_.Data() + contours_.Count());
    index_.Reset(all);
    for (AContour* c : all)
        index_.Insert(c);
    indexBase_ = count_;
    indexValid_ = true;
}

void AContourFamily::RebuildIndex()
{
    indexValid_ = false;
    ++generation_;
    EnsureIndex();
}

// The contours that can contain the point or lie within the reach of it, in array order.
void AContourFamily::Candidates(const APoint& p, double reach, std::vector<AContour*>& out) const
{
    Materialize();
    EnsureIndex();
    double rx = Reach(p.x, reach), ry = Reach(p.y, reach);
    index_.Query(p.x - rx, p.y - ry, p.x + rx, p.y + ry, out);
    std::sort(out.begin(), out.end(), [](AContour* a, AContour* b) { return a->slot_ < b->slot_; });
}

AContour* AContourFamily::InnermostContourAt(const APoint& p, bool noFallback)
{
    if (count_ == 0)
        return nullptr;
    std::vector<AContour*> candidates;
    Candidates(p, 0, candidates);
    // The pass descends the nesting tree; a contour that cannot contain the
    // point never becomes the current one, so only candidates need a look.
    AContour* current = nullptr;
    for (AContour* c : candidates) {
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

// A family of many wells asks for the fallback at every point: the candidates are gathered
// once per change, not scanned from every member.
void AContourFamily::RefreshFallbackCandidates() const
{
    if (fallbackGeneration_ != generation_ || fallbackParentsVersion_ != parentsVersion_ || orderStale_) {
        fallbackCandidates_.clear();
        fallbackIds_.clear();
        fallbackIndex_.reset();
        fallbackScans_ = 0;
        fallbackIndexable_ = true;
        fallbackHasLast_ = false;
        for (int32_t i = 0; i < contours_.Count(); ++i) {
            AContour* c = contours_.Item(i);
            if (c->GetParent() == nullptr && !c->IsOnePoint()) {
                fallbackIds_.emplace(c, int32_t(fallbackCandidates_.size()));
                fallbackCandidates_.push_back(c);
                // Only finite points give distances that the segment index can bound.
                const ARect bounds = c->Points().GetBounds();
                fallbackIndexable_ = fallbackIndexable_ && c->VertexCount() > 0 && std::isfinite(bounds.GetX()) &&
                                     std::isfinite(bounds.GetY()) && std::isfinite(bounds.GetMaxX()) &&
                                     std::isfinite(bounds.GetMaxY());
            }
        }
        fallbackGeneration_ = orderStale_ ? ~uint64_t(0) : generation_;
        fallbackParentsVersion_ = parentsVersion_;
    }
}

bool AContourFamily::HasFallbackCandidate() const
{
    Materialize();
    RefreshFallbackCandidates();
    return !fallbackCandidates_.empty();
}

AContour* AContourFamily::Fallback(const APoint& p) const
{
    RefreshFallbackCandidates();
    // A few points after a change are measured against every candidate; from then on, as a
    // grid's blocks ask, through an index of the candidates' segments.
    constexpr int32_t kScansBeforeIndex = 8;
    if (!fallbackIndexable_ || fallbackScans_ < kScansBeforeIndex) {
        ++fallbackScans_;
        AContour* best = nullptr;
        double bestDistance = 0;
        for (AContour* c : fallbackCandidates_) {
            double d = c->SignedDistance(p);
            if (best == nullptr || d < bestDistance) {
                best = c;
                bestDistance = d;
            }
        }
        return best;
    }
    if (fallbackIndex_ == nullptr) {
        fallbackIndex_ = std::make_unique<AContourSegmentIndex>(fallbackCandidates_, true);
        fallbackMeasured_.assign(fallbackCandidates_.size(), 0);
        fallbackNearest_.assign(fallbackCandidates_.size(), 0);
        fallbackPass_ = 0;
    }
    // A candidate measured whole in this query is marked whole; one with the squared distances
    // of only some of its segments, their smallest in fallbackNearest_, is marked partial.
    if (fallbackPass_ >= UINT32_MAX - 2) {
        std::fill(fallbackMeasured_.begin(), fallbackMeasured_.end(), 0);
        fallbackPass_ = 0;
    }
    const uint32_t whole = ++fallbackPass_;
    const uint32_t partial = ++fallbackPass_;
    std::vector<int32_t> touched;
    // Only a closed candidate around the point has a negative distance; its rectangle holds the
    // point, and it is measured whole. Every other distance is the one to its nearest segment,
    // which lies in a square around the point as large as that distance.
    std::vector<AContour*> around;
    Candidates(p, 0, around);
    std::vector<int32_t> wholes;
    for (AContour* c : around)
        if (c->IsClosed())
            if (auto found = fallbackIds_.find(c); found != fallbackIds_.end() &&
                                                   fallbackMeasured_[size_t(found->second)] != whole) {
                fallbackMeasured_[size_t(found->second)] = whole;
                wholes.push_back(found->second);
            }
    auto segment = [&](int32_t id, int32_t vertex) {
        uint32_t& mark = fallbackMeasured_[size_t(id)];
        if (mark == whole)
            return;
        const APointList& points = fallbackCandidates_[size_t(id)]->Points();
        // The terms of APointList::SquaredDistanceTo, each computed as it computes it.
        double d = vertex == 0 ? p.SquaredDistance(points.GetPoint(0))
                               : ALine(points.GetPoint(vertex - 1), points.GetPoint(vertex)).SquaredDistanceToSegment(p);
        if (vertex == 1)
            d = std::min(d, p.SquaredDistance(points.GetPoint(0)));
        double& nearest = fallbackNearest_[size_t(id)];
        if (mark != partial) {
            mark = partial;
            nearest = d;
            touched.push_back(id);
        } else {
            nearest = std::min(nearest, d);
        }
    };
    int32_t best = -1;
    double bestDistance = 0;
    auto consider = [&](int32_t id, double d) {
        if (best < 0 || d < bestDistance || (d == bestDistance && id < best)) {
            best = id;
            bestDistance = d;
        }
    };
    for (int32_t id : wholes)
        consider(id, fallbackCandidates_[size_t(id)]->SignedDistance(p));
    // The nearest candidate over the segments seen so far, the wholes included.
    auto nearestSeen = [&](int32_t& nearest, double& nearestDistance) {
        nearest = best;
        nearestDistance = bestDistance;
        for (int32_t id : touched) {
            const double d = std::sqrt(fallbackNearest_[size_t(id)]);
            if (nearest < 0 || d < nearestDistance || (d == nearestDistance && id < nearest)) {
                nearest = id;
                nearestDistance = d;
            }
        }
    };
    bool answered = false;
    if (fallbackHasLast_ && wholes.empty()) {
        // A computed distance lies below the true one by at most the segment foot's tolerance
        // and rounding; every candidate within the slack of the square's reach is measured whole
        // there, so the nearest seen is the nearest when it lies that far inside the square.
        const double slack = 4e-6 + 1e-9 * (std::fabs(p.x) + std::fabs(p.y));
        const double bound = fallbackLastDistance_ + fallbackLastPoint_.Distance(p);
        const double r = 1.01 * bound + 2 * slack;
        if (std::isfinite(r) && r <= 64 * fallbackIndex_->CellSize()) {
            const bool all = fallbackIndex_->QuerySegments(ARect(p.x - r, p.y - r, p.x + r, p.y + r), segment);
            int32_t nearest = -1;
            double nearestDistance = 0;
            nearestSeen(nearest, nearestDistance);
            if (all || (nearest >= 0 && nearestDistance + slack <= r)) {
                best = nearest;
                answered = true;
            }
        }
    }
    for (double r = fallbackIndex_->CellSize(); !answered; r *= 2) {
        const bool all = fallbackIndex_->QuerySegments(ARect(p.x - r, p.y - r, p.x + r, p.y + r), segment);
        // A candidate's smallest distance over the segments seen is its distance once it is
        // within half the square: its nearest segment is among them, and rounding keeps a margin.
        int32_t nearest = -1;
        double nearestDistance = 0;
        nearestSeen(nearest, nearestDistance);
        if (all || (nearest >= 0 && nearestDistance <= 0.5 * r)) {
            best = nearest;
            answered = true;
        }
    }
    fallbackHasLast_ = false;
    if (best >= 0) {
        const double d = wholes.empty() ? std::sqrt(fallbackNearest_[size_t(best)]) : 0;
        if (wholes.empty() && std::isfinite(d)) {
            fallbackHasLast_ = true;
            fallbackLastPoint_ = p;
            fallbackLastDistance_ = d;
        }
    }
    return best >= 0 ? fallbackCandidates_[size_t(best)] : nullptr;
}

AContour* AContourFamily::FindContourNear(const APoint& p, double tolerance)
{
    if (tolerance < 0)
        return InnermostContourAt(p, false);
    if (tolerance == 0)
        return InnermostContourAt(p, true);
    // A one-point contour may set the best distance up to the tolerance times
    // the square root of two, so the box reaches a little further.
    std::vector<AContour*> candidates;
    Candidates(p, 1.5 * tolerance, candidates);
    double best = tolerance;
    AContour* nearest = nullptr;
    AContour* enclosing = nullptr;
    for (AContour* c : candidates) {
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

AContourFamily::Arrangement AContourFamily::SaveArrangement() const
{
    Materialize();
    Arrangement saved;
    for (int32_t i = 0; i < contours_.Count(); ++i) {
        saved.order.push_back(contours_.Item(i));
        saved.parents.push_back(contours_.Item(i)->GetParent());
    }
    return saved;
}

void AContourFamily::RestoreArrangement(const Arrangement& arrangement)
{
    ++parentsVersion_;
    Materialize();
    for (size_t i = 0; i < arrangement.order.size(); ++i) {
        AContour* c = arrangement.order[i];
        contours_.At(int32_t(i)) = c;
        c->parent_ = arrangement.parents[i];
        c->slot_ = int32_t(i);
    }
    RebuildForest();
    RebuildIndex();
    contactPairs_ = knownDisjoint_ ? 0 : AllContacts();
    contactsValid_ = true;
    dirty_ = true;
}

bool AContourFamily::TakeStoredOrder(const std::vector<AContour*>& order)
{
    Materialize();
    if (int32_t(order.size()) != contours_.Count())
        return false;
    std::unordered_set<AContour*> seen;
    std::vector<AContour*> ancestors;
    Arrangement arrangement;
    for (AContour* c : order) {
        if (c == nullptr || ContourWithSerial(c->GetSerial()) != c || !seen.insert(c).second)
            return false;
        AContour* parent = c->GetParent();
        while (!ancestors.empty() && ancestors.back() != parent)
            ancestors.pop_back();
        if (parent != nullptr && ancestors.empty())
            return false;
        ancestors.push_back(c);
        arrangement.order.push_back(c);
        arrangement.parents.push_back(parent);
    }
    RestoreArrangement(arrangement);
    return true;
}

void AContourFamily::SortByNesting()
{
    Materialize();
    FullSort();
}

void AContourFamily::SortByNestingWithoutCrossings()
{
    sortWithoutContacts_ = true;
    SortByNesting();
    sortWithoutContacts_ = false;
}

void AContourFamily::SortByNestingAfterMove(const std::vector<AContour*>& moved, const std::vector<ARect>& former)
{
    ++parentsVersion_;
    Materialize();
    ComputeParentsNear(moved, former);
    OrderByPlacement();
    RebuildForest();
    // Only the moved contours changed their rectangles.
    if (indexValid_)
        for (AContour* m : moved) {
            index_.Remove(m);
            index_.Insert(m);
        }
    ++generation_;
    contactPairs_ = 0;
    contactsValid_ = true;
}

std::vector<ARect> AContourFamily::MoveReach(const std::vector<AContour*>& moved,
                                             const std::vector<ARect>& former) const
{
    std::vector<ARect> reach;
    for (size_t k = 0; k < moved.size(); ++k) {
        reach.push_back(ReachRect(moved[k]));
        const ARect& r = former[k];
        const double rx = Reach(std::max(std::fabs(r.GetX()), std::fabs(r.GetMaxX())), 0);
        const double ry = Reach(std::max(std::fabs(r.GetY()), std::fabs(r.GetMaxY())), 0);
        reach.push_back(ARect(r.GetX() - rx, r.GetY() - ry, r.GetMaxX() + rx, r.GetMaxY() + ry));
    }
    return reach;
}

void AContourFamily::ComputeParentsNear(const std::vector<AContour*>& moved, const std::vector<ARect>& former)
{
    const std::vector<ARect> reach = MoveReach(moved, former);
    std::vector<int32_t> closed;
    std::vector<ARect> closedRects;
    for (int32_t i = 0; i < contours_.Count(); ++i)
        if (contours_.Item(i)->IsClosed()) {
            closed.push_back(i);
            closedRects.push_back(ReachRect(contours_.Item(i)));
        }
    auto inside = [](const ARect& r, const APoint& p) {
        return p.x >= r.GetX() && p.x <= r.GetMaxX() && p.y >= r.GetY() && p.y <= r.GetMaxY();
    };
    std::vector<int32_t> candidates;
    for (int32_t i = 0; i < contours_.Count(); ++i) {
        AContour* c = contours_.Item(i);
        if (c->VertexCount() == 0)
            continue;
        const APoint p = c->GetVertex(0);
        bool reached = std::find(moved.begin(), moved.end(), c) != moved.end();
        for (size_t k = 0; k < reach.size() && !reached; ++k)
            reached = inside(reach[k], p);
        if (!reached)
            continue;
        candidates.clear();
        for (size_t k = 0; k < closed.size(); ++k)
            if (inside(closedRects[k], p))
                candidates.push_back(closed[k]);
        AContour* parent = nullptr;
        for (int32_t j : candidates) {
            AContour* d = contours_.Item(j);
            if (c->NestingTo(*d) != AContour::kThisInside)
                continue;
            if (parent == nullptr || d->NestingTo(*parent) == AContour::kThisInside)
                parent = d;
        }
        c->ClearParent();
        c->SetParent(parent);
    }
}

void AContourFamily::FullSort()
{
    ++parentsVersion_;
    ComputeParents();
    OrderByPlacement();
    RebuildForest();
    RebuildIndex();
    contactPairs_ = sortWithoutContacts_ ? 0 : AllContacts();
    contactsValid_ = true;
}

// Every contour's parent as the loop over all pairs finds it: only closed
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

void AContourFamily::InsertBefore(AContour* parent, AContour* before, AContour* c)
{
    c->prev_ = before != nullptr ? before->prev_ : Tail(parent);
    c->next_ = before;
    (c->prev_ != nullptr ? c->prev_->next_ : Head(parent)) = c;
    (before != nullptr ? before->prev_ : Tail(parent)) = c;
}

void AContourFamily::Unlink(AContour* parent, AContour* c)
{
    (c->prev_ != nullptr ? c->prev_->next_ : Head(parent)) = c->next_;
    (c->next_ != nullptr ? c->next_->prev_ : Tail(parent)) = c->prev_;
    c->prev_ = c->next_ = nullptr;
}

// The links follow the array: top-level contours and every group of children
// in array order, without reversal.
void AContourFamily::RebuildForest()
{
    topFirst_ = topLast_ = nullptr;
    flipped_ = false;
    for (int32_t i = 0; i < contours_.Count(); ++i) {
        AContour* c = contours_.Item(i);
        c->prev_ = c->next_ = c->firstChild_ = c->lastChild_ = nullptr;
    }
    for (int32_t i = 0; i < contours_.Count(); ++i) {
        AContour* c = contours_.Item(i);
        InsertBefore(c->GetParent(), nullptr, c);
    }
    orderStale_ = false;
}

void AContourFamily::Materialize() const
{
    if (!orderStale_)
        return;
    contours_.SetCount(count_);
    int32_t at = 0;
    std::vector<AContour*> stack;
    for (AContour* root = topFirst_; root != nullptr; root = root->next_) {
        stack.assign(1, root);
        while (!stack.empty()) {
            AContour* c = stack.back();
            stack.pop_back();
            contours_.At(at++) = c;
            // Pushed last to first, so the first in the current order comes out first.
            if (flipped_)
                for (AContour* k = c->firstChild_; k != nullptr; k = k->next_)
                    stack.push_back(k);
            else
                for (AContour* k = c->lastChild_; k != nullptr; k = k->prev_)
                    stack.push_back(k);
        }
    }
    orderStale_ = false;
    NumberSlots();
}

AContour* AContourFamily::EnclosingOf(AContour* c) const
{
    if (c->VertexCount() == 0)
        return nullptr;
    APoint p = c->GetVertex(0);
    std::vector<AContour*> candidates;
    double rx = Reach(p.x, 0), ry = Reach(p.y, 0);
    index_.Query(p.x - rx, p.y - ry, p.x + rx, p.y + ry, candidates);
    // Without contacts the enclosing contours nest, so the innermost does not
    // depend on the order of the candidates.
    AContour* parent = nullptr;
    for (AContour* d : candidates)
        if (d != c && d->IsClosed() && c->NestingTo(*d) == AContour::kThisInside &&
            (parent == nullptr || d->NestingTo(*parent) == AContour::kThisInside))
            parent = d;
    return parent;
}

// Only closed contours are parents, so only contacts between two closed
// contours make the nesting depend on the array order.
int64_t AContourFamily::ContactsOf(AContour* c) const
{
    if (!c->IsClosed())
        return 0;
    ARect r = c->BoundingRect();
    std::vector<AContour*> candidates;
    double rx = Reach(std::max(std::fabs(r.GetX()), std::fabs(r.GetMaxX())), 0);
    double ry = Reach(std::max(std::fabs(r.GetY()), std::fabs(r.GetMaxY())), 0);
    index_.Query(r.GetX() - rx, r.GetY() - ry, r.GetMaxX() + rx, r.GetMaxY() + ry, candidates);
    int64_t contacts = 0;
    for (AContour* d : candidates)
        if (d != c && d->IsClosed() && c->MeetsContour(*d))
            ++contacts;
    return contacts;
}

int64_t AContourFamily::AllContacts() const
{
    int64_t twice = 0;
    for (int32_t i = 0; i < contours_.Count(); ++i)
        twice += ContactsOf(contours_.Item(i));
    return twice / 2;
}

void AContourFamily::PlaceNew(AContour* x)
{
    AContour* parent = EnclosingOf(x);
    x->SetParent(parent);
    flipped_ = !flipped_;
    // The newest contour stands first among its siblings, last at the top level.
    AContour* before = parent == nullptr || flipped_ ? nullptr : Head(parent);
    InsertBefore(parent, before, x);
    if (x->IsClosed())
        Adopt(x, parent);
}

// The siblings that lie inside the new contour become its children, in the
// reverse of their order before this sort.
void AContourFamily::Adopt(AContour* x, AContour* parent)
{
    ARect r = x->BoundingRect();
    std::vector<AContour*> found;
    index_.Query(r.GetX(), r.GetY(), r.GetMaxX(), r.GetMaxY(), found);
    std::erase_if(found, [&](AContour* c) {
        return c == x || c->GetParent() != parent || c->NestingTo(*x) != AContour::kThisInside;
    });
    if (found.empty())
        return;
    std::sort(found.begin(), found.end());
    auto adopted = [&](AContour* c) { return std::binary_search(found.begin(), found.end(), c); };
    // Their order before the sort: the group's links read with the old parity.
    std::vector<AContour*> prior;
    bool forward = parent == nullptr || flipped_;
    for (AContour* c = forward ? Head(parent) : Tail(parent); c != nullptr;) {
        AContour* following = forward ? c->next_ : c->prev_;
        if (c != x && adopted(c)) {
            Unlink(parent, c);
            prior.push_back(c);
        }
        c = following;
    }
    if (!flipped_)
        std::reverse(prior.begin(), prior.end());
    for (AContour* c : prior) {
        c->SetParent(x);
        InsertBefore(x, nullptr, c);
    }
}

// The children of the removed contour take its place among its siblings.
void AContourFamily::DetachFast(AContour* x)
{
    AContour* parent = x->GetParent();
    std::vector<AContour*> children;
    for (AContour* c = x->firstChild_; c != nullptr; c = c->next_)
        children.push_back(c);
    // At the top level the order is the array order: the children's order before this sort.
    if (parent == nullptr && flipped_)
        std::reverse(children.begin(), children.end());
    for (AContour* c : children) {
        c->SetParent(parent);
        InsertBefore(parent, x, c);
    }
    x->firstChild_ = x->lastChild_ = nullptr;
    Unlink(parent, x);
    flipped_ = !flipped_;
}
