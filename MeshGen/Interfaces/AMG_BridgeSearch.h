// The fast bridge search: candidates in ascending order of (squared distance, contour, chain
// position, vertex), the first valid one taken; the same bridge as the full search.
#pragma once

#include "AMG_Boundary.h"

AMG_Bridge AMG_FastFindBridge();
