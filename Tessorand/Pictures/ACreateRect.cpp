/*
 * Builds a rectangle as a closed polygon from two opposite corners.
 */
#include "ACreateRect.h"

#include "APictPolygon.h"
#include "APointList.h"

APictObject* ACreateRect::MakeObject(const APoint& p, const APoint& q)
{
    // The first corner is repeated to close the outline: (0,0) and (2,1) give (0,0), (0,1), (2,1),
    // (2,0), (0,0).
    APointList points(5);
    for (const APoint& corner : {p, APoint(p.x, q.y), q, APoint(q.x, p.y), p})
        points.Append(corner);
    return A_NEW APictPolygon(points);
}

String ACreateRect::GetName()
{
    return String("Create Rectangle");
}
