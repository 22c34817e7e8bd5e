// The value of a contour family anywhere in the plane: the inverse-squared-
// distance mean of samples taken along the contours, within a radius that is
// widened until four samples take part. Samples hold positions and tags only;
// their values are asked back from the owning family.
#pragma once

#include <cstdint>
#include <vector>

#include "AObject.h"
#include "APoint.h"
#include "ASampleGrid.h"
#include "ATaggedPoint.h"
#include "YBlock.h"

class AContourFamily;
class AEvalContext;

class AInterpolator : public AObject {
public:
    AInterpolator();
    ~AInterpolator() override;

    virtual void AddSample(const APoint& p, uint64_t tag);
    virtual void AddSegmentSamples(const APoint& a, const APoint& b, uint64_t startTag, uint64_t endTag);
    virtual void RemoveSample(const APoint& p, uint64_t tag);
    virtual void Clear();
    virtual void ReplaceSample(const APoint& oldPoint, uint64_t oldTag, const APoint& newPoint, uint64_t newTag);
    virtual void UpdateRadius();
    virtual double ValueAt(const AEvalContext& context);
    // Asks the owner; a family's sample value depends on the contour only, so a
    // query asks once per contour.
    virtual double SampleValue(uint64_t tag, const AEvalContext& context);
    virtual void SetOwner(AContourFamily* owner);
    virtual void SetSpacing(double spacing);

    int32_t SampleCount();
    const ATaggedPoint& SampleAt(int32_t i);
    double GetRadius();
    double GetSpacing() const { return spacing_; }

private:
    struct Sums {
        int32_t count = 0;
        double weights = 0;
        double weighted = 0;
        bool hit = false;
        double hitValue = 0;
    };

    // Sorts the samples added since the last query, dropping equal records.
    void Normalize();
    void Pass(const APoint& p, double r, int32_t pos, Sums& sums, const AEvalContext& context);
    void BandWalk(const APoint& p, double r, int32_t pos, Sums& sums, const AEvalContext& context);
    bool GridWalk(const APoint& p, double r, int32_t pos, Sums& sums, const AEvalContext& context);
    // Adds sample i when it takes part; true when it answers the query at once.
    bool Visit(int32_t i, double dx, const APoint& p, double r, Sums& sums, const AEvalContext& context);
    double CachedValue(int32_t i, const AEvalContext& context);
    double NearestValue(const APoint& p, const AEvalContext& context);
    // The first sample strictly nearer than the bound, -1 when none.
    int32_t NearestSample(const APoint& p, double bound) const;
    int32_t UpperBound(const APoint& p) const;

    YBlock<ATaggedPoint> samples_;
    bool sorted_ = true;
    bool radiusDirty_ = true;
    double radius_ = 0;
    AContourFamily* owner_ = nullptr;
    double spacing_ = 0;

    ASampleGrid grid_;
    // Per sample, a dense number of its contour; per contour, the value of
    // the current query and the query it belongs to.
    std::vector<int32_t> sampleContour_;
    std::vector<double> contourValue_;
    std::vector<uint64_t> contourQuery_;
    uint64_t query_ = 0;
    std::vector<int32_t> found_;
};
