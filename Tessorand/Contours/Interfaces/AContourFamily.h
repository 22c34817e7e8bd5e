// The ordered contours of one layer, parents first, each with its innermost
// enclosing contour as parent. Answers which contour lies at a point, whether
// geometry would cross a member, and owns the interpolator of the layer's
// values. The family owns its contours.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "AContour.h"
#include "AContourGrid.h"
#include "AObject.h"
#include "YBlock.h"

class AEvalContext;
class AInterpolator;

class AContourFamily : public AObject {
public:
    AContourFamily();
    AContourFamily(const AContourFamily&) = delete;
    AContourFamily& operator=(const AContourFamily&) = delete;
    ~AContourFamily() override;

    virtual void AddContour(AContour* contour);
    // Hands the contour back to the caller; nothing when it is not a member.
    virtual void RemoveContour(AContour* contour);
    virtual int32_t ContourCount() const;
    virtual AContour* ContourAt(int32_t i) const;
    virtual AContour* GetContour(int32_t i) const;
    virtual bool NoContourCrossesSegment(const ALine& segment) const;
    virtual bool NoContourCrossesPolygon(const APointList& points) const;
    // The contour must not be a member.
    virtual bool NoContourCrossesContour(const AContour& contour) const;
    // A negative tolerance: the innermost contour with the fallback; 0: without it.
    virtual AContour* FindContourNear(const APoint& p, double tolerance);
    virtual AContour* InnermostContourAt(const APoint& p, bool noFallback);
    virtual double ValueAt(const AEvalContext& context);
    virtual bool ContoursAreDisjoint() const;
    // Also tells the family that member geometry may have changed.
    virtual void MarkDirty();
    virtual void SortByNesting();
    // The value of the contour a vertex tag names; it must not depend on the
    // vertex. The plain family has no values.
    virtual double SampleValue(uint64_t tag, AEvalContext& context);
    virtual uint32_t NextContourNumber();
    virtual void RebuildInterpolator();

    // The member with this serial, or none.
    AContour* ContourWithSerial(uint32_t serial) const;
    AInterpolator* GetInterpolator() const { return interpolator_; }
    bool IsDirty() const { return dirty_; }

private:
    void ComputeParents();
    AContour* ParentOf(AContour* c, std::vector<int32_t>& candidates) const;
    void OrderByPlacement();
    void NumberSlots();
    const AContourGrid& QueryGrid();
    void Candidates(double x0, double y0, double x1, double y1, std::vector<int32_t>& out);
    AContour* Fallback(const APoint& p);

    YBlock<AContour*> contours_;
    AInterpolator* interpolator_;
    uint32_t serialCounter_ = 0;
    bool dirty_ = false;
    std::unordered_map<uint32_t, AContour*> bySerial_;
    // The grid of every contour for queries, and of the closed ones for nesting.
    AContourGrid queryGrid_;
    bool queryGridValid_ = false;
    AContourGrid closedGrid_;
};
