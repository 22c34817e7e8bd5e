/*
 * Turns one generator input into contour objects and parallel blocks. The constructor does all the
 * work, and the blocks borrow pointers to contours that the struct owns, so it must outlive their
 * use.
 */
#pragma once

// A generator input as the contours and wells the automatic mesh entry takes from a
// document's layers.

#include "AGraphicContour.h"
#include "AMG_Input.h"
#include "APoint.h"
#include "APointList.h"
#include "YBlock.h"

#include <memory>
#include <vector>

struct MeshEntryContours {
    std::vector<std::unique_ptr<AGraphicContour>> owned;
    YBlock<AGraphicContour*> boundary, density;
    YBlock<double> densities, sizes;
    YBlock<APoint> wells;

    explicit MeshEntryContours(const AMG_Input& input)
    {
        for (const AMG_InputContour& c : input.boundaryContours) {
            // A growing vector moves the unique_ptr but not the contour, so the raw pointers
            // already handed out stay valid.
            owned.push_back(Contour(c));
            boundary.InsertAt(owned.back().get(), -1);
        }
        // Density k belongs to contour k, so the input needs at least as many densities as density
        // contours; sizes and wells pair up likewise.
        for (size_t k = 0; k < input.densityContours.size(); ++k) {
            owned.push_back(Contour(input.densityContours[k]));
            density.InsertAt(owned.back().get(), -1);
            densities.InsertAt(input.densities[k], -1);
        }
        for (size_t k = 0; k < input.interiorPoints.size(); ++k) {
            wells.InsertAt(APoint(input.interiorPoints[k].x, input.interiorPoints[k].y), -1);
            sizes.InsertAt(input.interiorSizes[k], -1);
        }
    }

    static std::unique_ptr<AGraphicContour> Contour(const AMG_InputContour& points)
    {
        APointList list;
        for (const AMG_InputPoint& p : points)
            list.Insert(APoint(p.x, p.y), -1);
        return std::make_unique<AGraphicContour>(list);
    }
};
