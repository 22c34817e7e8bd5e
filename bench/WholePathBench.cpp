// The whole path on the imported meshes; the steps and their peers are in WholePath.h.
#include "WholePath.h"

// 224 points a side: 99,458 elements; 761 a side: 1,155,200, the size of the Gmsh mesh. The second
// argument 0 imports the grid's text.
BENCHMARK(whole_path::BM_WholePath)->Args({224, 0})->Args({761, 0})->Iterations(1)->Unit(benchmark::kSecond);
