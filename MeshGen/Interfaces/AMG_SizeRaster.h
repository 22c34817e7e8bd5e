// The element-size raster: origin, cell size and extent, the graded sizes of the density
// contours and the cells outside the outline.
#pragma once

#include <cstdint>

int32_t AMG_BuildSizeRaster();
int32_t AMG_CopyDensityContours(int32_t* count, double* cellSize);
int32_t AMG_AllocateRaster();
int32_t AMG_RasterizeContours();
int32_t AMG_RasterizeContour(int32_t c);

inline int32_t AMG_CellIndex(int32_t column, int32_t row, int32_t stride)
{
    return row * stride + column;
}
// The cell of a point relative to the origin; false when it lies outside the raster.
bool AMG_CellOf(double x, double y, int32_t* column, int32_t* row);
