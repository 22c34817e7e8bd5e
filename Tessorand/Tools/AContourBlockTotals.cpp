#include "AContourBlockTotals.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "AContourLayer.h"
#include "AContourSegmentIndex.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "APointList.h"

namespace {

int32_t KindOf(const AContour& contour)
{
    if (contour.IsOnePoint())
        return ABlockContourTotals::kOnePoint;
    return contour.IsClosed() ? ABlockContourTotals::kClosed : ABlockContourTotals::kOpen;
}

// The contour's override of the parameter, else the parameter computed for it
// in a copy of the caller's context.
GeneralValue ValueOf(ALayer& layer, AGraphicContourFamily& family, AGraphicContour* contour, AExpression* parameter,
                     const AEvalContext& caller)
{
    if (!family.IsNotOverridden(parameter, contour))
        return family.GetOverrideValue(parameter, contour, false);
    AEvalContext copy(caller);
    copy.SetCurrentContourLayer(&layer);
    copy.SetCurrentContour(contour);
    return parameter->Eval(copy);
}

AContourBlockTotals gTotals;

// The segment index kept with a family until its next change, with each contour's bounds.
struct KeptIndex {
    KeptIndex(uint64_t generation, std::vector<AContour*> all) : generation(generation), contours(std::move(all))
    {
        bounds.reserve(contours.size());
        for (size_t id = 0; id < contours.size(); ++id) {
            const APointList& points = contours[id]->Points();
            bounds.push_back(points.GetBounds());
            ids.emplace(contours[id], int32_t(id));
            for (int32_t k = 1; k < points.Count(); ++k) {
                const APoint d = points.GetPoint(k) - points.GetPoint(k - 1);
                longest = std::max({longest, std::fabs(d.x), std::fabs(d.y)});
            }
        }
    }
    uint64_t generation;
    std::vector<AContour*> contours;
    // The segment index, made for the first block that is not plain or is asked while another is
    // being totalled.
    std::unique_ptr<AContourSegmentIndex> segmentIndex;
    AContourSegmentIndex& Index()
    {
        if (segmentIndex == nullptr)
            segmentIndex = std::make_unique<AContourSegmentIndex>(contours, true);
        return *segmentIndex;
    }
    std::vector<ARect> bounds;
    std::unordered_map<const AContour*, int32_t> ids;
    // The largest extent of a segment; NaN or infinity when a coordinate is not finite.
    double longest = 0;
    // Every segment's rectangle (a one-vertex contour's point), grown by twice the reach of
    // the segment index, whose rectangles a block must meet to take a segment; those with
    // a coordinate that is not finite are taken by every block, as the index returns them
    // to every query. Made for the first plain block.
    struct Box {
        double x0, y0, x1, y1;
        uint64_t entry;
    };
    std::vector<Box> boxes;
    std::vector<uint64_t> always;
    // The boxes by horizontal strips of the boxes' extent; boxes over too many strips in tall.
    double stripBase = 0, stripHeight = 1;
    std::vector<std::vector<int32_t>> strips;
    std::vector<int32_t> tall;
    bool boxed = false;
    // The boxes meeting the grown extent of the last row of blocks, by their left sides, and
    // those of them reached by the blocks so far, which come from left to right as a grid's do.
    struct Band {
        bool valid = false;
        double y0 = 0, y1 = 0;
        std::vector<Box> byLeft;
        size_t next = 0;
        std::vector<Box> reached;
        double lastLeft = -INFINITY;
    } band;
    std::vector<uint32_t> bandMarks;
    uint32_t bandPass = 0;
    void MakeBoxes();
    void MakeBand(double y0, double y1, double grownBottom, double grownTop);
    // The entries of the segments whose boxes meet the block's grown rectangle, in no order.
    void BandSegments(const ARect& block, std::vector<uint64_t>& entries);
    // A block's segments (contour id high, end vertex low), candidates and ends, kept between
    // blocks; busy while a block uses them, since a contour's value may ask for another total.
    struct Scratch {
        std::vector<uint64_t> entries;
        std::vector<AContour*> candidates;
        std::vector<int32_t> ends;
    } scratch;
    bool busy = false;
};

// The segment index's reach around a coordinate.
double Reach(double v)
{
    return 1e-6 + 1e-9 * std::fabs(v);
}

void KeptIndex::MakeBoxes()
{
    boxed = true;
    auto add = [&](uint64_t entry, double x0, double y0, double x1, double y1, double rx, double ry) {
        const Box box{x0 - 2 * rx, y0 - 2 * ry, x1 + 2 * rx, y1 + 2 * ry, entry};
        if (std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.x1) && std::isfinite(box.y1))
            boxes.push_back(box);
        else
            always.push_back(entry);
    };
    // The grown rectangles of AContourSegmentIndex, twice as far.
    for (size_t id = 0; id < contours.size(); ++id) {
        const APointList& points = contours[id]->Points();
        const int32_t n = points.Count();
        const uint64_t high = uint64_t(uint32_t(id)) << 32;
        if (n == 1) {
            const APoint p = points.GetPoint(0);
            add(high, p.x, p.y, p.x, p.y, Reach(p.x), Reach(p.y));
        }
        for (int32_t k = 0; k + 1 < n; ++k) {
            const APoint a = points.GetPoint(k), b = points.GetPoint(k + 1);
            const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y), x1 = std::max(a.x, b.x),
                         y1 = std::max(a.y, b.y);
            const double size = std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)});
            const double reach = Reach(size) + 4e-6 * std::max(x1 - x0, y1 - y0);
            add(high | uint32_t(k + 1), x0, y0, x1, y1, reach, reach);
        }
    }
    double bottom = INFINITY, top = -INFINITY;
    for (const Box& box : boxes)
        bottom = std::min(bottom, box.y0), top = std::max(top, box.y1);
    bandMarks.assign(boxes.size(), 0);
    if (boxes.empty())
        return;
    // About as many strips as a side of the index's cells.
    const double strips0 = std::max(1.0, std::floor(std::sqrt(double(boxes.size()))));
    stripBase = bottom;
    stripHeight = top > bottom ? (top - bottom) / strips0 : 1;
    if (!(stripHeight > 0) || !std::isfinite(stripHeight))
        stripHeight = 1;
    strips.resize(size_t(strips0) + 1);
    constexpr double kMostStrips = 64;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const double s0 = std::floor((boxes[i].y0 - stripBase) / stripHeight);
        const double s1 = std::floor((boxes[i].y1 - stripBase) / stripHeight);
        if (!(s1 - s0 < kMostStrips)) {
            tall.push_back(int32_t(i));
            continue;
        }
        const size_t last = strips.size() - 1;
        for (size_t k = size_t(std::clamp(s0, 0.0, double(last))); k <= size_t(std::clamp(s1, 0.0, double(last))); ++k)
            strips[k].push_back(int32_t(i));
    }
}

void KeptIndex::MakeBand(double y0, double y1, double grownBottom, double grownTop)
{
    band.valid = true;
    band.y0 = y0;
    band.y1 = y1;
    band.byLeft.clear();
    band.reached.clear();
    band.next = 0;
    band.lastLeft = -INFINITY;
    if (++bandPass == 0) {
        std::fill(bandMarks.begin(), bandMarks.end(), 0);
        bandPass = 1;
    }
    auto take = [&](int32_t i) {
        const Box& box = boxes[size_t(i)];
        if (bandMarks[size_t(i)] != bandPass && box.y0 <= grownTop && box.y1 >= grownBottom) {
            bandMarks[size_t(i)] = bandPass;
            band.byLeft.push_back(box);
        }
    };
    for (int32_t i : tall)
        take(i);
    if (!strips.empty()) {
        const double last = double(strips.size() - 1);
        const double s0 = std::floor((grownBottom - stripBase) / stripHeight);
        const double s1 = std::floor((grownTop - stripBase) / stripHeight);
        if (s1 >= 0 && s0 <= last)
            for (size_t k = size_t(std::max(s0, 0.0)); k <= size_t(std::min(s1, last)); ++k)
                for (int32_t i : strips[k])
                    take(i);
    }
    std::sort(band.byLeft.begin(), band.byLeft.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
}

void KeptIndex::BandSegments(const ARect& block, std::vector<uint64_t>& entries)
{
    if (!boxed)
        MakeBoxes();
    // The rectangle grown as the segment index grows a query's.
    const double rx = Reach(std::max(std::fabs(block.GetX()), std::fabs(block.GetMaxX())));
    const double ry = Reach(std::max(std::fabs(block.GetY()), std::fabs(block.GetMaxY())));
    const double left = block.GetX() - 2 * rx, right = block.GetMaxX() + 2 * rx;
    if (!band.valid || band.y0 != block.GetY() || band.y1 != block.GetMaxY())
        MakeBand(block.GetY(), block.GetMaxY(), block.GetY() - 2 * ry, block.GetMaxY() + 2 * ry);
    if (!(left >= band.lastLeft)) {
        band.next = 0;
        band.reached.clear();
    }
    band.lastLeft = left;
    while (band.next < band.byLeft.size() && band.byLeft[band.next].x0 <= right)
        band.reached.push_back(band.byLeft[band.next++]);
    // Those ending left of this block end left of every later one.
    size_t kept = 0;
    for (const Box& box : band.reached) {
        if (box.x1 < left)
            continue;
        band.reached[kept++] = box;
        if (box.x0 <= right)
            entries.push_back(box.entry);
    }
    band.reached.resize(kept);
    entries.insert(entries.end(), always.begin(), always.end());
}

std::shared_ptr<KeptIndex> IndexOf(const AContourFamily& family)
{
    std::shared_ptr<void>& attachment = family.Attachment();
    auto kept = std::static_pointer_cast<KeptIndex>(attachment);
    if (kept == nullptr || kept->generation != family.GetGeneration()) {
        std::vector<AContour*> all;
        all.reserve(size_t(family.ContourCount()));
        for (int32_t i = 0; i < family.ContourCount(); ++i)
            all.push_back(family.ContourAt(i));
        kept = std::make_shared<KeptIndex>(family.GetGeneration(), std::move(all));
        attachment = kept;
    }
    return kept;
}

// A closed axis-parallel rectangle whose sides are long beside every segment's tolerance, so that
// a segment away from it, by the index's reach, neither meets it nor adds length inside it.
bool IsPlainBlock(const APointList& block, double longest)
{
    if (block.Count() != 5 || !block.IsClosed() || !std::isfinite(longest))
        return false;
    const ARect bounds = block.GetBounds();
    const double least = std::max(1e-5, 1e-5 * longest);
    if (!(bounds.GetWidth() >= least && bounds.GetHeight() >= least))
        return false;
    for (int32_t k = 0; k < 4; ++k) {
        const APoint a = block.GetPoint(k), b = block.GetPoint(k + 1);
        if ((a.x != b.x) == (a.y != b.y))
            return false;
    }
    return true;
}

// AContour::RelationToPolygon from only the segments near the block, ending at ends: the others
// cannot meet it, so it is the same whenever it is a crossing or the contour inside.
int NearRelation(const APointList& points, const ARect& bounds, const APointList& block, const ARect& blockBounds,
                 const std::vector<int32_t>& ends)
{
    if (!bounds.Intersects(blockBounds))
        return AContour::kApart;
    for (int32_t k : ends) {
        const int r = block.RelationToSegment(ALine(points.GetPoint(k - 1), points.GetPoint(k)));
        if (r == APointList::kSegmentMeets || r == APointList::kSegmentExtends || r == APointList::kSegmentCloses)
            return AContour::kCrossing;
    }
    if (block.IsClosed() && block.LocatePoint(points.GetPoint(0)) == APointList::kInside)
        return AContour::kInside;
    // Apart, or around the block: neither counts.
    return AContour::kApart;
}

} // namespace

bool AContourBlockTotals::Compute(ALayer& layer, const APointList& block, int32_t filter, Total total,
                                  AExpression* parameter, const AEvalContext& caller, double* result)
{
    auto* contours = dynamic_cast<AContourLayer*>(&layer);
    AGraphicContourFamily* family = contours != nullptr ? contours->GetFamily() : nullptr;
    if (family == nullptr)
        return false;
    // Held for the block: a contour's value may change the family and so replace the index.
    const std::shared_ptr<KeptIndex> held = IndexOf(*family);
    KeptIndex& kept = *held;
    const ARect blockBounds = block.GetBounds();
    double sum = 0;
    auto add = [&](AContour* contour, int relation, auto&& length) {
        if (relation != AContour::kCrossing && relation != AContour::kInside)
            return;
        if (total == kCount) {
            sum += 1;
            return;
        }
        // An invalid value adds its number, 0.
        const double value =
            ValueOf(layer, *family, static_cast<AGraphicContour*>(contour), parameter, caller).GetReal();
        sum += total == kWeightedSum && KindOf(*contour) != kOnePoint ? value * length() : value;
    };
    if (!IsPlainBlock(block, kept.longest)) {
        std::vector<AContour*> candidates;
        kept.Index().Query(blockBounds, candidates);
        family->SortInFamilyOrder(candidates);
        for (AContour* contour : candidates)
            if ((filter & KindOf(*contour)) != 0)
                add(contour, contour->RelationToPolygon(block),
                    [&] { return block.LengthInsideQuad(contour->Points()); });
        *result = sum;
        return true;
    }
    // Each contour with a segment near the block, measured over those segments alone.
    KeptIndex::Scratch own;
    KeptIndex::Scratch& scratch = kept.busy ? own : kept.scratch;
    struct Busy {
        bool& flag;
        const bool was;
        ~Busy() { flag = was; }
    } busy{kept.busy, kept.busy};
    kept.busy = true;
    std::vector<uint64_t>& entries = scratch.entries;
    entries.clear();
    // A block asked while another is being totalled leaves the sweep of the row alone.
    if (&scratch == &kept.scratch)
        kept.BandSegments(blockBounds, entries);
    else
        kept.Index().QuerySegments(blockBounds, [&](int32_t id, int32_t vertex) {
            entries.push_back(uint64_t(uint32_t(id)) << 32 | uint32_t(vertex));
        });
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    std::vector<AContour*>& candidates = scratch.candidates;
    candidates.clear();
    for (size_t i = 0; i < entries.size(); ++i)
        if (i == 0 || entries[i] >> 32 != entries[i - 1] >> 32)
            candidates.push_back(kept.contours[size_t(entries[i] >> 32)]);
    family->SortInFamilyOrder(candidates);
    std::vector<int32_t>& ends = scratch.ends;
    for (AContour* contour : candidates) {
        if ((filter & KindOf(*contour)) == 0)
            continue;
        const uint64_t id = uint64_t(kept.ids.at(contour));
        const APointList& points = contour->Points();
        ends.clear();
        for (auto at = std::lower_bound(entries.begin(), entries.end(), id << 32);
             at != entries.end() && *at >> 32 == id; ++at)
            ends.push_back(int32_t(*at & 0xffffffffu));
        const int relation = points.Count() < 2 ? contour->RelationToPolygon(block)
                                                : NearRelation(points, kept.bounds[id], block, blockBounds, ends);
        add(contour, relation, [&] { return block.SegmentsLengthInsideQuad(points, ends.data(), ends.size()); });
    }
    *result = sum;
    return true;
}

void AContourBlockTotals::Install()
{
    ABlockContourTotals::Install(&gTotals);
}

void AContourBlockTotals::Uninstall()
{
    if (ABlockContourTotals::Installed() == &gTotals)
        ABlockContourTotals::Install(nullptr);
}
