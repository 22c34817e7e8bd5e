#include "AContourBlockTotals.h"

#include <memory>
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

// The segment index kept with a family until its next change.
struct KeptIndex {
    uint64_t generation;
    AContourSegmentIndex index;
};

AContourSegmentIndex& IndexOf(const AContourFamily& family)
{
    std::shared_ptr<void>& attachment = family.Attachment();
    auto kept = std::static_pointer_cast<KeptIndex>(attachment);
    if (kept == nullptr || kept->generation != family.GetGeneration()) {
        kept = std::make_shared<KeptIndex>(KeptIndex{family.GetGeneration(), AContourSegmentIndex(family)});
        attachment = kept;
    }
    return kept->index;
}

} // namespace

bool AContourBlockTotals::Compute(ALayer& layer, const APointList& block, int32_t filter, Total total,
                                  AExpression* parameter, const AEvalContext& caller, double* result)
{
    auto* contours = dynamic_cast<AContourLayer*>(&layer);
    AGraphicContourFamily* family = contours != nullptr ? contours->GetFamily() : nullptr;
    if (family == nullptr)
        return false;
    std::vector<AContour*> candidates;
    IndexOf(*family).Query(block.GetBounds(), candidates);
    family->SortInFamilyOrder(candidates);
    double sum = 0;
    for (AContour* contour : candidates) {
        const int32_t kind = KindOf(*contour);
        if ((filter & kind) == 0)
            continue;
        const int relation = contour->RelationToPolygon(block);
        if (relation != AContour::kCrossing && relation != AContour::kInside)
            continue;
        if (total == kCount) {
            sum += 1;
            continue;
        }
        // An invalid value adds its number, 0.
        const double value =
            ValueOf(layer, *family, static_cast<AGraphicContour*>(contour), parameter, caller).GetReal();
        sum += total == kWeightedSum && kind != kOnePoint ? value * block.LengthInsideQuad(contour->Points()) : value;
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
