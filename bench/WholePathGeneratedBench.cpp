// The whole path on generated meshes; the steps and their peers are in WholePath.h.
#include "WholePath.h"

// The second argument 1 generates about as many triangles in a square domain as the grid of the
// first argument's side has: 107,008 and 1,074,950 elements.
BENCHMARK(whole_path::BM_WholePath)->Args({224, 1})->Args({708, 1})->Iterations(1)->Unit(benchmark::kSecond);
