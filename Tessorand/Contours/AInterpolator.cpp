/*
 * Computes a value at a point as the inverse-square-distance average of tagged samples around it.
 * Edits merely change the sample list and set flags; the next query sorts it, drops duplicates,
 * rebuilds the grid and contour numbers, and derives the starting radius. ValueAt then gathers
 * samples in passes of growing radius, through the grid where that is cheap and along the sorted x
 * order otherwise. Both walks feed the same Visit test in the same order, so they give the same
 * sums. Sample values come from the owner family, asked once per contour and query.
 */
#include "AInterpolator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

#include "AContourFamily.h"
#include "AEvalContext.h"

namespace {

// Compared with squared distances, so it reaches samples up to 1e5 away.
const double kNoRadius = 1e10;
const double kExactHit = 1e-50;
const int32_t kWantedSamples = 4;

} // namespace

AInterpolator::AInterpolator() = default;

AInterpolator::~AInterpolator() = default;

void AInterpolator::AddSample(const APoint& p, uint64_t tag)
{
    // Appended now and sorted once before the next use.
    samples_.InsertAt(ATaggedPoint{p.x, p.y, tag}, -1);
    sorted_ = false;
    radiusDirty_ = true;
}

void AInterpolator::AddSegmentSamples(const APoint& a, const APoint& b, uint64_t startTag, uint64_t endTag)
{
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double steps = std::sqrt(dx * dx + dy * dy) / spacing_;
    // A step that is not a number or not positive gives no interior sample.
    int32_t n = steps >= 1 ? (steps < INT32_MAX ? static_cast<int32_t>(steps) : INT32_MAX) : 0;
    AddSample(a, startTag);
    APoint p = a;
    for (int32_t k = 1; k <= n; ++k) {
        p.x += dx / (n + 1.0);
        p.y += dy / (n + 1.0);
        AddSample(p, k <= n / 2 ? startTag : endTag);
    }
}

void AInterpolator::RemoveSample(const APoint& p, uint64_t tag)
{
    Normalize();
    ATaggedPoint key{p.x, p.y, tag};
    ATaggedPoint* begin = samples_.Data();
    ATaggedPoint* end = begin + samples_.Count();
    ATaggedPoint* at = std::lower_bound(begin, end, key);
    // Point and tag must both match; without such a sample the list stays unchanged and sorted.
    if (at != end && *at == key) {
        samples_.RemoveAt(static_cast<int32_t>(at - begin));
        sorted_ = false; // the grid and contour numbers follow the indices
    }
    radiusDirty_ = true;
}

void AInterpolator::Clear()
{
    samples_.Clear();
    sorted_ = false;
    radiusDirty_ = true;
}

void AInterpolator::ReplaceSample(const APoint& oldPoint, uint64_t oldTag, const APoint& newPoint, uint64_t newTag)
{
    RemoveSample(oldPoint, oldTag);
    AddSample(newPoint, newTag);
}

void AInterpolator::Normalize()
{
    if (sorted_)
        return;
    ATaggedPoint* begin = samples_.Data();
    ATaggedPoint* end = begin + samples_.Count();
    std::sort(begin, end);
    // Sorting has made equal samples neighbours, so unique removes every duplicate, which would
    // otherwise count twice in the average.
    samples_.SetCount(static_cast<int32_t>(std::unique(begin, end) - begin));
    int32_t n = samples_.Count();
    grid_.Build(samples_.Data(), n);
    std::unordered_map<uint32_t, int32_t> numbers;
    sampleContour_.resize(n);
    for (int32_t i = 0; i < n; ++i) {
        // Contours get dense numbers in order of first appearance, so the per-contour cache can be
        // plain arrays. Tags with the same serial share a number.
        auto found = numbers.emplace(ATaggedPoint::TagSerial(samples_.At(i).tag), static_cast<int32_t>(numbers.size()));
        sampleContour_[i] = found.first->second;
    }
    contourValue_.assign(numbers.size(), 0.0);
    contourQuery_.assign(numbers.size(), 0);
    sorted_ = true;
}

int32_t AInterpolator::SampleCount()
{
    Normalize();
    return samples_.Count();
}

const ATaggedPoint& AInterpolator::SampleAt(int32_t i)
{
    Normalize();
    return samples_.At(i);
}

double AInterpolator::GetRadius()
{
    UpdateRadius();
    return radius_;
}

void AInterpolator::UpdateRadius()
{
    if (!radiusDirty_)
        return;
    Normalize();
    int32_t n = samples_.Count();
    double minY = 1e10;
    double maxY = -1e10;
    for (int32_t i = 0; i < n; ++i) {
        minY = std::min(minY, samples_.At(i).y);
        maxY = std::max(maxY, samples_.At(i).y);
    }
    if (n < 2) {
        radius_ = kNoRadius;
    } else {
        // The samples are sorted by x, so the first and last give the width; the height needs the
        // scan above.
        double width = samples_.At(n - 1).x - samples_.At(0).x;
        double height = maxY - minY;
        // For 18 samples spread over 6 by 8 this is 1 * 10 / 2 = 5. The result is compared with
        // squared distances, so such a query first takes samples within about 2.24.
        radius_ = std::sqrt(18.0 / n) * (std::sqrt(width * width + height * height) / 2);
        // Coincident samples give 0, which widening never grows: four of them
        // would make every query loop for ever.
        if (n >= kWantedSamples && !(radius_ > 0))
            radius_ = kNoRadius;
    }
    radiusDirty_ = false;
}

int32_t AInterpolator::UpperBound(const APoint& p) const
{
    // The position splits the samples into those left of p and those right of it, which keeps dx
    // from being negative in both directions of a walk.
    ATaggedPoint key{p.x, p.y, 0};
    const ATaggedPoint* begin = samples_.Data();
    const ATaggedPoint* end = begin + samples_.Count();
    return static_cast<int32_t>(std::upper_bound(begin, end, key) - begin);
}

double AInterpolator::ValueAt(const AEvalContext& context)
{
    APoint p = context.GetPoint();
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return 0;
    Normalize();
    UpdateRadius();
    int32_t n = samples_.Count();
    if (n == 0)
        return 0;
    // A new query number makes all cached contour values stale without clearing the array.
    ++query_;
    double r = radius_;
    int32_t pos = UpperBound(p);
    Sums sums;
    for (;;) {
        // Each pass starts from empty sums because the wider radius finds the earlier samples
        // again.
        sums = Sums();
        Pass(p, r, pos, sums, context);
        if (sums.hit)
            return sums.hitValue;
        // With fewer than four samples in total, widening could not reach the wanted count, so one
        // pass must do. An infinite radius also ends the loop, as it cannot grow.
        if (sums.count >= kWantedSamples || n < kWantedSamples || !std::isfinite(r))
            break;
        // The fewer samples found, the larger the step: none gives a factor of 1.8, three give
        // 1.2.
        r = r * (1 + 0.2 * (kWantedSamples - sums.count));
    }
    // Value 10 at squared distance 1 and value 20 at squared distance 4 give (10 + 5) / (1 + 0.25)
    // = 12.
    if (sums.count >= 1)
        return sums.weighted / sums.weights;
    return NearestValue(p, context);
}

void AInterpolator::Pass(const APoint& p, double r, int32_t pos, Sums& sums, const AEvalContext& context)
{
    if (!GridWalk(p, r, pos, sums, context))
        BandWalk(p, r, pos, sums, context);
}

// The samples of the band |dx| < r, leftwards from pos - 1, then rightwards from pos.
void AInterpolator::BandWalk(const APoint& p, double r, int32_t pos, Sums& sums, const AEvalContext& context)
{
    int32_t n = samples_.Count();
    for (int32_t i = pos - 1; i >= 0; --i) {
        double dx = p.x - samples_.At(i).x;
        if (!(dx < r))
            break;
        if (Visit(i, dx, p, r, sums, context))
            return;
    }
    for (int32_t i = pos; i < n; ++i) {
        double dx = samples_.At(i).x - p.x;
        if (!(dx < r))
            break;
        if (Visit(i, dx, p, r, sums, context))
            return;
    }
}

// The same samples in the same order, found through the grid: a sample takes
// part only when d² <= r, so only the box of half-width sqrt(r) can hold them.
bool AInterpolator::GridWalk(const APoint& p, double r, int32_t pos, Sums& sums, const AEvalContext& context)
{
    if (!grid_.IsUsable() || !(r > 0) || !std::isfinite(r))
        return false;
    // The small margins here and below keep rounding from losing a sample on the border; Visit
    // still applies the exact test to whatever the box returns.
    double reach = std::sqrt(r) * (1 + 1e-9);
    // For r below 1 the square root exceeds r, and the band |dx| < r is then the tighter limit.
    double halfX = std::min(r, reach) + 1e-12 * std::fabs(p.x);
    double halfY = reach + 1e-12 * std::fabs(p.y);
    double x0 = p.x - halfX, x1 = p.x + halfX, y0 = p.y - halfY, y1 = p.y + halfY;
    // A box over too many cells costs more than it saves, so BandWalk takes over. With 3200
    // samples the limit is 200 cells.
    if (grid_.CellsIn(x0, y0, x1, y1) > std::max<int64_t>(64, samples_.Count() / 16))
        return false;
    found_.clear();
    grid_.Collect(x0, y0, x1, y1, found_);
    // Leftwards first (descending indices below pos), then rightwards.
    auto walkOrder = [pos](int32_t a, int32_t b) {
        bool leftA = a < pos, leftB = b < pos;
        if (leftA != leftB)
            return leftA;
        return leftA ? a > b : a < b;
    };
    // The grid returns samples cell by cell. Restoring the band's order keeps the floating-point
    // sums and the first exact hit identical to BandWalk's.
    std::sort(found_.begin(), found_.end(), walkOrder);
    for (int32_t i : found_) {
        const ATaggedPoint& s = samples_.At(i);
        double dx = i < pos ? p.x - s.x : s.x - p.x;
        if (dx < r && Visit(i, dx, p, r, sums, context))
            return true;
    }
    // True means the walk was carried out, even if it found nothing; false would make Pass run
    // BandWalk as well and count samples twice.
    return true;
}

bool AInterpolator::Visit(int32_t i, double dx, const APoint& p, double r, Sums& sums, const AEvalContext& context)
{
    double dy = p.y - samples_.At(i).y;
    double d2 = dx * dx + dy * dy;
    // Written as a negation so that a distance that is not a number is rejected too.
    if (!(d2 <= r))
        return false;
    ++sums.count;
    // A sample practically at the point gives its own value, which also avoids dividing by zero.
    // Returning true stops the walk.
    if (d2 < kExactHit) {
        sums.hit = true;
        sums.hitValue = CachedValue(i, context);
        return true;
    }
    double w = 1 / d2;
    sums.weights += w;
    sums.weighted += w * CachedValue(i, context);
    return false;
}

double AInterpolator::CachedValue(int32_t i, const AEvalContext& context)
{
    int32_t c = sampleContour_[i];
    // Samples of one contour share a value, so the tag of whichever is visited first serves for
    // them all.
    if (contourQuery_[c] != query_) {
        contourValue_[c] = SampleValue(samples_.At(i).tag, context);
        contourQuery_[c] = query_;
    }
    return contourValue_[c];
}

// With no sample inside the radius: the nearest within a squared distance of
// 1e10, else the nearest at all; the first of equally near ones.
double AInterpolator::NearestValue(const APoint& p, const AEvalContext& context)
{
    int32_t best = NearestSample(p, kNoRadius);
    if (best < 0)
        best = NearestSample(p, HUGE_VAL);
    return best < 0 ? 0 : CachedValue(best, context);
}

int32_t AInterpolator::NearestSample(const APoint& p, double bound) const
{
    int32_t best = -1;
    for (int32_t i = 0; i < samples_.Count(); ++i) {
        double dx = p.x - samples_.At(i).x;
        double dy = p.y - samples_.At(i).y;
        double d2 = dx * dx + dy * dy;
        // The strict comparison keeps the lowest index among equally near samples.
        if (d2 < bound) {
            bound = d2;
            best = i;
        }
    }
    return best;
}

double AInterpolator::SampleValue(uint64_t tag, const AEvalContext& context)
{
    if (owner_ == nullptr)
        return 0;
    // The owner takes a context it may change, so it gets a copy and the caller's stays untouched.
    AEvalContext copy(context);
    return owner_->SampleValue(tag, copy);
}

void AInterpolator::SetOwner(AContourFamily* owner)
{
    owner_ = owner;
}

void AInterpolator::SetSpacing(double spacing)
{
    spacing_ = spacing;
}
