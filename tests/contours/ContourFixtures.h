// Small contours and a family with a table of values for the contour tests.
#pragma once

#include <initializer_list>
#include <map>
#include <vector>

#include "AContour.h"
#include "AContourFamily.h"
#include "AEvalContext.h"
#include "ATaggedPoint.h"

inline AContour* MakeContour(std::initializer_list<APoint> points)
{
    APointList list;
    for (const APoint& p : points)
        list.Append(p);
    return A_NEW AContour(list);
}

// Counter-clockwise, starting at the lower left corner.
inline AContour* MakeSquare(double x, double y, double size)
{
    return MakeContour({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}, {x, y}});
}

inline AContour* MakeWell(double x, double y)
{
    return A_NEW AContour(APoint(x, y));
}

// A family whose sample values come from a table keyed by contour.
class TableFamily : public AContourFamily {
public:
    std::map<const AContour*, double> values;
    int asked = 0;

    double SampleValue(uint64_t tag, AEvalContext&) override
    {
        ++asked;
        AContour* c = ContourWithSerial(ATaggedPoint::TagSerial(tag));
        auto found = values.find(c);
        return found == values.end() ? 0 : found->second;
    }
};

inline std::vector<AContour*> Members(const AContourFamily& family)
{
    std::vector<AContour*> out;
    for (int32_t i = 0; i < family.ContourCount(); ++i)
        out.push_back(family.ContourAt(i));
    return out;
}

inline AEvalContext ContextAt(double x, double y)
{
    AEvalContext context;
    context.SetPoint(APoint(x, y));
    return context;
}
