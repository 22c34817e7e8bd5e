// The family's and the interpolator's algorithms as plain loops over every
// contour and every sample: the oracle the fast versions are held against.
#pragma once

#include <cmath>
#include <vector>

#include "AContour.h"
#include "AContourFamily.h"
#include "AEvalContext.h"
#include "AInterpolator.h"

namespace literal {

// Works out how contours nest, finds the contour at or near a point, and interpolates a value from
// scattered samples, each by direct scans. SortByNesting sets the parent links and puts parents
// ahead of their children. InnermostContourAt needs both, as it goes down the tree in one forward
// pass, and FindContourNear hands it the tolerances that are zero or negative. ValueAt stands
// apart: it reads the interpolator's samples and asks the owner for their values.
inline void SortByNesting(std::vector<AContour*>& a)
{
    size_t n = a.size();
    for (AContour* c : a) {
        c->ClearParent();
        for (AContour* d : a)
            if (c->NestingTo(*d) == AContour::kThisInside &&
                (c->GetParent() == nullptr || d->NestingTo(*c->GetParent()) == AContour::kThisInside))
                c->SetParent(d);
    }
    size_t k = 0;
    for (size_t i = 0; i < n; ++i)
        if (a[i]->GetParent() == nullptr) {
            AContour* c = a[i];
            a.erase(a.begin() + i);
            a.insert(a.begin() + k++, c);
        }
    // The first k entries are placed. A child goes directly behind its parent, so a later sibling
    // lands ahead of an earlier one: R, A, B with A and B both directly inside R becomes R, B, A.
    while (k < n) {
        bool placed = false;
        for (size_t i = k; i < n; ++i) {
            AContour* c = a[i];
            for (size_t j = 0; j < k; ++j)
                if (a[j] == c->GetParent()) {
                    a.erase(a.begin() + i);
                    a.insert(a.begin() + j + 1, c);
                    ++k;
                    placed = true;
                    break;
                }
        }
        // No entry from k on has a placed parent, so the one at k becomes a root; k thus grows in
        // every round and the loop ends.
        if (!placed) {
            a[k]->ClearParent();
            ++k;
        }
    }
}

inline AContour* InnermostContourAt(const std::vector<AContour*>& a, const APoint& p, bool noFallback)
{
    if (a.empty())
        return nullptr;
    AContour point(p);
    AContour* current = nullptr;
    for (AContour* c : a)
        if (c->GetParent() == current && ((c->IsClosed() && c->NestingTo(point) != AContour::kNotNested) ||
                                          (c->IsOnePoint() && c->GetVertex(0).IsNear(p, 1e-6))))
            current = c;
    if (current != nullptr || noFallback)
        return current;
    // Only roots with more than one point compete here; on equal distances the earlier one stays.
    AContour* best = nullptr;
    double bestDistance = 0;
    for (AContour* c : a) {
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

inline AContour* FindContourNear(const std::vector<AContour*>& a, const APoint& p, double tolerance)
{
    // Zero accepts only a contour that holds the point; a negative tolerance lets the closest root
    // stand in.
    if (tolerance <= 0)
        return InnermostContourAt(a, p, tolerance == 0);
    double best = tolerance;
    AContour* nearest = nullptr;
    AContour* enclosing = nullptr;
    for (AContour* c : a) {
        double d = c->SignedDistance(p);
        // A one-point contour within tolerance replaces whatever was nearest, even something
        // closer; a later contour must then beat its distance.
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

// The band walk over the interpolator's samples; values from the owner.
inline double ValueAt(AInterpolator& in, AContourFamily& owner, const AEvalContext& context)
{
    APoint p = context.GetPoint();
    int32_t n = in.SampleCount();
    double r = in.GetRadius();
    // pos becomes the first sample ordered after p, so the samples must be sorted for the scans to
    // both sides.
    int32_t pos = 0;
    while (pos < n && !(ATaggedPoint{p.x, p.y, 0} < in.SampleAt(pos)))
        ++pos;
    if (n == 0)
        return 0;
    auto value = [&](int32_t i) {
        AEvalContext copy(context);
        return owner.SampleValue(in.SampleAt(i).tag, copy);
    };
    int count;
    double weights, weighted;
    do {
        count = 0;
        weights = weighted = 0;
        auto visit = [&](int32_t i) {
            double dx = p.x - in.SampleAt(i).x, dy = p.y - in.SampleAt(i).y;
            double d2 = dx * dx + dy * dy;
            if (d2 > r)
                return false;
            ++count;
            // A sample at the point itself gives its value directly, which avoids dividing by
            // zero.
            if (d2 < 1e-50)
                return true;
            weights += 1 / d2;
            // Weights are inverse squared distances: values 10 and 20 at squared distances 1 and 4
            // give (10 + 5) / 1.25 = 12.
            weighted += 1 / d2 * value(i);
            return false;
        };
        for (int32_t i = pos - 1; i >= 0 && p.x - in.SampleAt(i).x < r; --i)
            if (visit(i))
                return value(i);
        for (int32_t i = pos; i < n && in.SampleAt(i).x - p.x < r; ++i)
            if (visit(i))
                return value(i);
        // Each sample short of four widens r by a fifth: one found gives a factor of 1.6. The next
        // pass counts afresh.
        if (count < 4)
            r = r * (1 + 0.2 * (4 - count));
    } while (count < 4 && n >= 4);
    if (count >= 1)
        return weighted / weights;
    // Reached only with one to three samples, none of them in range: the nearest one's value is
    // taken.
    int32_t best = -1;
    double bestD2 = 1e10;
    for (int32_t i = 0; i < n; ++i) {
        double d2 = p.SquaredDistance(APoint(in.SampleAt(i).x, in.SampleAt(i).y));
        if (d2 < bestD2) {
            bestD2 = d2;
            best = i;
        }
    }
    return best < 0 ? 0 : value(best);
}

} // namespace literal
