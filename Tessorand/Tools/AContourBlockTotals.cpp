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
    KeptIndex(uint64_t generation, std::vector<AContour*> all)
        : generation(generation), contours(all), index(std::move(all), true)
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
    AContourSegmentIndex index;
    std::vector<ARect> bounds;
    std::unordered_map<const AContour*, int32_t> ids;
    // The largest extent of a segment; NaN or infinity when a coordinate is not finite.
    double longest = 0;
    // A block's segments (contour id high, end vertex low), candidates and ends, kept between
    // blocks; busy while a block uses them, since a contour's value may ask for another total.
    struct Scratch {
        std::vector<uint64_t> entries;
        std::vector<AContour*> candidates;
        std::vector<int32_t> ends;
    } scratch;
    bool busy = false;
};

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
        kept.index.Query(blockBounds, candidates);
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
    kept.index.QuerySegments(blockBounds, [&](int32_t id, int32_t vertex) {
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
