// The fast mode's indexed forms of the distance searches; same values as the full loops.
#pragma once

#include <cstdint>

double AMG_FastDistanceToBoundary(double px, double py);
double AMG_FastDistanceToContours(double px, double py, int32_t c, int32_t v);
// The nearest distance from interior point i to a point j > i, or -1 when there is none.
double AMG_NearestLaterInteriorPoint(int32_t i);
// Drops the indexes; the next fast query builds them from the arrays as they are then.
void AMG_ReleaseFastIndexes();
